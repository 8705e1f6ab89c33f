// Real pixels without a window: an OSMesa context that holds the drawing area, with the
// program's own one-time set-up and projection applied.
#pragma once

#include <vector>

#include "chart/chart.h"

namespace offscreen {

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// Makes the OSMesa context current on a new width x height image, with the program's own
// init() and resize(width, height). The image starts grey so that a test sees whether the
// drawing cleared it.
void open(int width = 800, int height = 600);

// Completes all drawing and returns the pixel in column x, row y counted from the top.
Rgb at(int x, int y);

// Completes all drawing and returns every pixel, row by row from the top.
std::vector<Rgb> pixels();

int width();
int height();

// One display pass of the program state on a new 800 x 600 image, and its pixels.
inline std::vector<Rgb> pass()
{
    open();
    display();
    return pixels();
}

}  // namespace offscreen
