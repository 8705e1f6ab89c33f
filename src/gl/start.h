// The window's start-up, the same in the window program and the page: the start values, GLUT's
// window, the console lines, the callbacks and GLUT's event loop.
#pragma once

// What a window needs beyond GLUT's own handling, which differs where it runs: the X window has
// its guards (x_window_guards, gl/xwindow.h); the page's canvas needs none. A null member does
// nothing, and a null reshape is the projection's resize alone.
struct WindowGuards {
    // Before glutInit, with the command line that GLUT is to read and the size requested.
    void (*before_init)(int* argc, char** argv, int width, int height);
    // Right after glutCreateWindow, before anything is drawn.
    void (*after_create)(const char* title);
    // GLUT's reshape callback.
    void (*reshape)(int width, int height);
};

// Opens the window with `pass` as its display callback and runs GLUT's loop, which ends the
// program; `argv` goes to GLUT.
[[noreturn]] void run_window(int argc, char** argv, void (*pass)(), const WindowGuards& guards);
