// Counting definitions of the GL entry points that the program and its set-up call.
#include "glnull.h"

#include <GL/gl.h>

namespace glnull {

// Static storage starts every count at 0, even before the first reset(). The increments are plain,
// so GL calls from several threads at once would race.
long calls[op_count];

void reset()
{
    for (long& c : calls)
        c = 0;
}

}  // namespace glnull

using glnull::calls;

extern "C" {

void glClear(GLbitfield)
{
    ++calls[glnull::op_clear];
}

void glColor4f(GLfloat, GLfloat, GLfloat, GLfloat)
{
    ++calls[glnull::op_color];
}

void glPointSize(GLfloat)
{
    ++calls[glnull::op_point_size];
}

void glBegin(GLenum)
{
    ++calls[glnull::op_begin];
}

// The coordinates are dropped; one call is one point, whatever its position.
void glVertex2i(GLint, GLint)
{
    ++calls[glnull::op_vertex];
}

void glEnd()
{
    ++calls[glnull::op_end];
}

void glRasterPos2i(GLint, GLint)
{
    ++calls[glnull::op_raster_pos];
}

// Counts without reading the bitmap, so a glyph's size and bits make no difference here.
void glBitmap(GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte*)
{
    ++calls[glnull::op_bitmap];
}

void glFlush()
{
    ++calls[glnull::op_flush];
}

// From here on the calls share op_other and cannot be told apart.
void glClearColor(GLclampf, GLclampf, GLclampf, GLclampf)
{
    ++calls[glnull::op_other];
}

void glViewport(GLint, GLint, GLsizei, GLsizei)
{
    ++calls[glnull::op_other];
}

void glLoadIdentity()
{
    ++calls[glnull::op_other];
}

void glOrtho(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble)
{
    ++calls[glnull::op_other];
}

}  // extern "C"
