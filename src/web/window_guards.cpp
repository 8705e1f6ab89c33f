// The window's guards in the browser: the canvas is the window, always 800 x 600, with no
// command line and no other client that could destroy it, so there is nothing to guard.
#include "gl/geometry.h"
#include "gl/window.h"
#include "gl/xwindow.h"

void complete_geometry(int*, char**, int, int) {}

const char* display_named(int, char**)
{
    return nullptr;
}

bool display_opens(const char*)
{
    return true;
}

void fit_window_to_gl(const char*) {}

void reshape(int width, int height)
{
    resize(width, height);
}

void set_window_class() {}

void end_with_window() {}
