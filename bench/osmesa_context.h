// An offscreen OSMesa context of the drawing area's size, set up as the program sets up its
// window: init() and then resize(800, 600).
#pragma once

namespace bench {

// Creates the context on first use and makes it current; aborts if OSMesa cannot.
void open_osmesa();

// One pixel of the image, column x and row y from the top, after all drawing has completed;
// 0xRRGGBB.
unsigned pixel_at(int x, int y);

// Completes all drawing and sets every byte of the image to 0, behind the GL's back.
void wipe_image();

}  // namespace bench
