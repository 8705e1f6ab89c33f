// The program includes freeglut's header; emscripten's GLUT has the same calls under glut.h.
#pragma once
#include <GL/glut.h>
