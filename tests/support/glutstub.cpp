/*
 * Defines two GLUT functions that only record their calls in globals.
 */
#include "support/glutstub.h"

#include <GL/freeglut.h>

namespace glutstub {
int redisplays = 0;
void (*display_callback)() = nullptr;
}

extern "C" void glutPostRedisplay()
{
    ++glutstub::redisplays;
}

extern "C" void glutDisplayFunc(void (*callback)())
{
    // A later call replaces it; nothing here runs it.
    glutstub::display_callback = callback;
}
