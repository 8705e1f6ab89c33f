/*
 * Each redisplay request only raises a shared counter; nothing is drawn.
 */
#include "support/glutstub.h"

#include <GL/freeglut.h>

namespace glutstub {
int redisplays = 0;
}

extern "C" void glutPostRedisplay()
{
    ++glutstub::redisplays;
}
