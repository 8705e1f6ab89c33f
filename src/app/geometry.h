// The -geometry option as the user means it, before GLUT reads the command line.
#pragma once

// GLUT's X11 back end takes a -geometry without both a width and a height as a window of size
// zero, which the X server refuses, so the program dies before it shows anything. This gives
// such a geometry the missing width or height from the requested size, and removes one that
// does not parse at all (the requested position and size then stand), so that a position
// alone, ordinary X usage, moves the window. Of several -geometry options only the last counts,
// as in GLUT; the earlier ones are removed. Everything else on the command line stays as it is.
// `argv` keeps its terminating null; a completed geometry lives in static storage.
void complete_geometry(int* argc, char** argv, int width, int height);
