// One-time GL set-up and the pixel-exact projection.
#include "gl/window.h"

#include <GL/gl.h>

#include "model/state.h"

void init()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Only in force until the first reshape, which loads the identity before its own mapping.
    glOrtho(0, drawing_width, drawing_height, 0, -1, 1);
}

void resize(int width, int height)
{
    glViewport(0, 0, width, height);
    glLoadIdentity();
    // Edges at -0.5 put every integer coordinate on a pixel centre, y downward, one unit a pixel.
    glOrtho(-0.5, width - 0.5, height - 0.5, -0.5, -1, 1);
}
