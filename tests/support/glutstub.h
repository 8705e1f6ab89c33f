// A stand-in for glutPostRedisplay that counts the redisplay requests.
#pragma once

namespace glutstub {
extern int redisplays;
}
