// The -geometry option as the user means it, before GLUT reads the command line.
#pragma once

// GLUT's X11 back end takes a -geometry without both a width and a height as a window of size
// zero, which the X server refuses, so the program dies before it shows anything. This gives
// such a geometry the missing width or height from the requested size, and removes one that
// does not parse at all (the requested position and size then stand), so that a position
// alone, ordinary X usage, moves the window. A width or height of zero, a negative one, or one
// beyond an int (which Xlib's parser wraps, 4294967296 to zero) counts as not given. Of several
// -geometry options only the last counts, as in GLUT; the earlier ones are removed. Everything else on the command line stays as it is.
// A width or height beyond largest_window_side is cut to it: the window is then created at a size
// the GL can draw from the start (fit_window_to_gl handles a GL whose limit is lower still).
// `argv` keeps its terminating null; a completed geometry lives in static storage.
void complete_geometry(int* argc, char** argv, int width, int height);

// GL_MAX_VIEWPORT_DIMS of Mesa's software renderer. A larger window shows no more of the
// 800 x 600 chart, and one of 2^32 bytes or more (32767 x 32766 pixels) crashes the renderer.
const int largest_window_side = 16384;
