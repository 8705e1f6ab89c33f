// What the real window needs beyond GLUT's own handling: a display that opens, the size the GL
// can draw, the X class by which a desktop ties it to its launcher, and an end when it is
// destroyed from outside.
#pragma once

#include "gl/start.h"

// glutInit ends the program with freeglut's bare "failed to open display" when the X display
// does not open. The display it opens: the value of the last -display on the command line, read
// as GLUT reads it (a -geometry takes the argument after it), or nullptr for $DISPLAY.
const char* display_named(int argc, char** argv);

// Whether the display of that name (nullptr: $DISPLAY) opens; it is closed again at once.
bool display_opens(const char* name);

// Call right after glutCreateWindow, before anything is drawn. A window larger than the GL's
// maximum viewport crashes Mesa's software renderer on its first frame; such a window is
// replaced by one of the largest size the GL can draw, with the same title and position.
void fit_window_to_gl(const char* title);

// The reshape callback of the real window: a window made larger from outside is brought back
// within the GL's maximum viewport before it is drawn; then `resize` as for any other size.
void reshape(int width, int height);

// freeglut leaves WM_CLASS unset, so a desktop could not match the window to reflectance.desktop
// and would show it as an unknown program. Names the current window's class "reflectance"
// (instance) and "Reflectance" (class), the StartupWMClass of the desktop entry.
void set_window_class();

// GLUT ignores the destruction of its window by another client (xdotool windowclose, xkill),
// and would wait for events for ever. From this call on, the process then ends with status 0,
// as it does when the window is closed through the window manager.
void end_with_window();

// The guards above for run_window: -geometry completed (gl/geometry.h), the window fitted to the
// GL, its class and its end when destroyed from outside, and the reshape above.
extern const WindowGuards x_window_guards;
