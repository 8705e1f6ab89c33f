// freeglut leaves WM_CLASS unset, so without this the desktop cannot match the window to
// reflectance.desktop and shows it as an unknown program with a generic icon.
#include "app/window_class.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

void set_window_class()
{
    // freeglut makes its GLX context current on the X window itself, so the drawable is the window.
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
