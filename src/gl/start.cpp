// The window's start-up: start values, window, console help, callbacks, GLUT's loop.
#include "gl/start.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "gl/keys.h"
#include "gl/window.h"
#include "model/state.h"

namespace {

const char title[] = "Reflection Coefficient of Light";

}  // namespace

void run_window(int argc, char** argv, void (*pass)(), const WindowGuards& guards)
{
    set_start_state();

    // Requested before glutInit, so a geometry given to GLUT on the command line wins.
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(drawing_width, drawing_height);
    if (guards.before_init != nullptr)
        guards.before_init(&argc, argv, drawing_width, drawing_height);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_SINGLE);
    glutCreateWindow(title);
    if (guards.after_create != nullptr)
        guards.after_create(title);

    std::puts(title);
    std::puts("[up/down]: change index of refraction");
    std::puts("[ESC]:     close the window");
    // On a pipe or a file standard output is fully buffered, and a program that is killed would
    // never show these lines.
    std::fflush(stdout);

    init();

    glutDisplayFunc(pass);
    glutReshapeFunc(guards.reshape != nullptr ? guards.reshape : resize);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialkey);

    glutMainLoop();
    std::exit(0);
}
