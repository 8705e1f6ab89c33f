// Entry point: the program's own options, start values, the window, the console help, and the
// GLUT event loop.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gl/geometry.h"
#include "gl/keys.h"
#include "jtext/quoted.h"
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

    // In a line of its own, instead of freeglut's bare "failed to open display ''", and before
    // the console lines, which are for a window that opened.
    const char* const display_name = display_named(argc, argv);
    if (!display_opens(display_name)) {
        const char* const shown = display_name != nullptr ? display_name : std::getenv("DISPLAY");
        const std::string why = shown == nullptr || *shown == '\0'
                                    ? std::string("no X display (DISPLAY is not set)")
                                    : "cannot open the X display " + jtext::quoted(shown);
        std::fprintf(stderr, "reflectance: %s, so the window cannot open; reflectance-export png draws "
                             "the chart into a file without one\n", why.c_str());
        return 1;
    }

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
