// Entry point: the program's own options, start values, the window, the console help, and the
// GLUT event loop.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "gl/geometry.h"
#include "gl/keys.h"
#include "app/options.h"
#include "model/state.h"
#include "gl/window.h"
#include "gl/xwindow.h"
#include "chart/chart.h"

namespace {

const char title[] = "Reflection Coefficient of Light";

}  // namespace

int main(int argc, char** argv)
{
    // Before glutInit, which ends the program when there is no display to open.
    const int answered = answer_own_options(argc, argv);
    if (answered >= 0)
        return answered;

    set_start_state();

    // Requested before glutInit, so a geometry given to GLUT on the command line wins.
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(drawing_width, drawing_height);
    complete_geometry(&argc, argv, drawing_width, drawing_height);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_SINGLE);
    glutCreateWindow(title);
    fit_window_to_gl(title);
    set_window_class();
    end_with_window();

    std::puts(title);
    std::puts("[up/down]: change index of refraction");
    std::puts("[ESC]:     close the window");
    // On a pipe or a file standard output is fully buffered, and a program that is killed would
    // never show these lines.
    std::fflush(stdout);

    init();

    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialkey);

    glutMainLoop();
    std::exit(0);
}
