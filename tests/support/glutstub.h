// Stand-ins for glutPostRedisplay, which counts the redisplay requests, and glutDisplayFunc, which
// keeps the callback it is given.
#pragma once

namespace glutstub {
extern int redisplays;
extern void (*display_callback)();
}
