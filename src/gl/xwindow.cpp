// The real window's guards against limits and events that GLUT does not handle.
#include "gl/xwindow.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlibint.h>  // XESetWireToEvent
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "gl/geometry.h"
#include "gl/window.h"

namespace {

// GL_MAX_VIEWPORT_DIMS of the window's context, read once it exists.
GLint max_size[2] = {largest_window_side, largest_window_side};

int within(int value, int limit)
{
    return value > limit ? limit : value;
}

Window watched;
Bool (*convert_event)(Display*, XEvent*, xEvent*);

// Xlib converts every event off the wire through this before GLUT sees it. GLUT would drop the
// DestroyNotify of its own window; ending here is the only way to act on it. The console lines
// are out already; _exit, since this runs inside Xlib's event reading with the display locked.
Bool convert_watching_destroy(Display* display, XEvent* event, xEvent* wire)
{
    const Bool keep = convert_event(display, event, wire);
    if (event->type == DestroyNotify && event->xdestroywindow.window == watched) {
        std::fflush(stdout);
        _exit(0);
    }
    return keep;
}

void after_create(const char* title)
{
    fit_window_to_gl(title);
    set_window_class();
    end_with_window();
}

}  // namespace

const char* display_named(int argc, char** argv)
{
    const char* name = nullptr;
    for (int k = 1; k + 1 < argc; ++k) {
        if (std::strcmp(argv[k], "-display") == 0)
            name = argv[++k];
        else if (std::strcmp(argv[k], "-geometry") == 0)
            ++k;
    }
    return name;
}

bool display_opens(const char* name)
{
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

void fit_window_to_gl(const char* title)
{
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, max_size);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    if (width <= max_size[0] && height <= max_size[1])
        return;
    // Resizing it instead would come too late: GLUT draws the first frame at the size the
    // window was created with.
    glutDestroyWindow(glutGetWindow());
    glutInitWindowSize(within(width, max_size[0]), within(height, max_size[1]));
    glutCreateWindow(title);
}

void reshape(int width, int height)
{
    if (width > max_size[0] || height > max_size[1]) {
        width = within(width, max_size[0]);
        height = within(height, max_size[1]);
        glutReshapeWindow(width, height);
    }
    resize(width, height);
}

// freeglut makes its GLX context current on the X window itself, so the drawable is the window.
void set_window_class()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == None)
        return;
    char name[] = "reflectance";
    char cls[] = "Reflectance";
    XClassHint hint;
    hint.res_name = name;
    hint.res_class = cls;
    XSetClassHint(display, window, &hint);
    XFlush(display);
}

void end_with_window()
{
    Display* display = glXGetCurrentDisplay();
    watched = glXGetCurrentDrawable();
    if (display != nullptr && watched != None)
        convert_event = XESetWireToEvent(display, DestroyNotify, convert_watching_destroy);
}

const WindowGuards x_window_guards = {complete_geometry, after_create, reshape};
