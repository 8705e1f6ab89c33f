// Entry point: start values, the window, the console help, and the GLUT event loop.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "app/keys.h"
#include "app/state.h"
#include "app/window.h"
#include "app/window_class.h"
#include "chart/chart.h"

int main(int argc, char** argv)
{
    set_start_state();

    // Requested before glutInit, so a geometry given to GLUT on the command line wins.
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(800, 600);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_SINGLE);
    glutCreateWindow("Reflection Coefficient of Light");
    set_window_class();

    std::puts("Reflection Coefficient of Light");
    std::puts("[up/down]: change index of refraction");
    std::puts("[ESC]:     close the window");

    init();

    glutDisplayFunc(display);
    glutReshapeFunc(resize);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialkey);

    glutMainLoop();
    std::exit(0);
}
