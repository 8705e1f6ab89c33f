// The window's X class (WM_CLASS), by which a desktop ties the window to its launcher.
#pragma once

#ifdef __EMSCRIPTEN__
// A page's canvas has no window class.
inline void set_window_class() {}
#else
// Names the current GLUT window's class "reflectance" (instance) and "Reflectance" (class), the
// StartupWMClass of the desktop entry. Does nothing unless the current GL drawable is an X window.
void set_window_class();
#endif
