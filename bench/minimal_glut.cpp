// The floor of start to first frame: a GLUT program that asks for the same window as the
// program (position, size, single-buffered RGBA, title) and clears it, in red, so that
// bench/first_frame sees its frame on the same pixel as the chart's. Nothing of the project's.
#include <GL/freeglut.h>

#include <cstdlib>

namespace {

void clear_window()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
}

void quit(unsigned char, int, int)
{
    std::exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(800, 600);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_SINGLE);
    glutCreateWindow("Reflection Coefficient of Light");
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glutDisplayFunc(clear_window);
    glutKeyboardFunc(quit);
    glutMainLoop();
    return 0;
}
