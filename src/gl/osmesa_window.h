// The window drawn into memory: one OSMesa context that gets the one-time set-up and the
// projection that GLUT's window gets, for the export and for the tests and benchmarks that need
// real pixels without a display.
#pragma once

namespace osmesa_window {

// Makes the process's OSMesa context (created on first use) current on rgba, width x height
// pixels of 4 bytes, row 0 the top row as in the window; then init() and resize(width, height)
// as GLUT calls them. The contents of rgba stay until something draws. Returns nullptr, or what
// failed.
const char* open(unsigned char* rgba, int width, int height);

// Releases and destroys the context; the next open() creates a new one.
void close();

}  // namespace osmesa_window
