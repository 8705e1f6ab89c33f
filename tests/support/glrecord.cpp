// Recording definitions of the GL entry points; each appends one Call.
#include "support/glrecord.h"

#include <GL/gl.h>

#include <cstring>

namespace glrecord {
namespace {

// The vector is a function-local static, built at the first call, so recording works even if a GL
// function runs during static initialisation.
std::vector<Call>& log()
{
    static std::vector<Call> recorded;
    return recorded;
}

// The reference points into the vector, and a later push_back may move its elements. Callers
// therefore fill in the arguments at once and never hold it across another add().
Call& add(Op op)
{
    // Zeroed, so that arguments a call does not have read as 0 rather than as leftover memory.
    Call c{};
    c.op = op;
    log().push_back(c);
    return log().back();
}

// Widening a float to double is exact but does not restore the decimal: 0.1f is recorded as the
// double value of 0.1f, which differs from 0.1.
void add_rgba(Op op, GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    Call& c = add(op);
    c.d[0] = static_cast<double>(r);
    c.d[1] = static_cast<double>(g);
    c.d[2] = static_cast<double>(b);
    c.d[3] = static_cast<double>(a);
}

}  // namespace

// This is the live log, not a copy: later GL calls extend it and clear() empties it.
const std::vector<Call>& calls()
{
    return log();
}

void clear()
{
    log().clear();
}

// Judges the whole log, so anything recorded before the points, such as a colour, makes the group
// ill-formed unless clear() came in between.
PointGroup point_group()
{
    const auto& c = log();
    PointGroup g;
    g.called = !c.empty();
    if (!g.called)
        return g;
    // The size test comes first because the indexing after it relies on it. Three calls are
    // enough: size, begin and end with no vertex form a valid, empty group.
    g.well_formed = c.size() >= 3 && c[0].op == op_point_size && c[0].d[0] == 1.0 &&
                    c[1].op == op_begin && c[1].i[0] == static_cast<int>(GL_POINTS) &&
                    c.back().op == op_end;
    // Leaves out the last call, already checked as the end: with 5 calls, k takes 2 and 3.
    for (size_t k = 2; k + 1 < c.size(); ++k) {
        if (c[k].op != op_vertex)
            g.well_formed = false;
        // A call that is not a vertex adds a pair too, so the points count only while well_formed
        // holds.
        g.points.emplace_back(c[k].i[0], c[k].i[1]);
    }
    return g;
}

}  // namespace glrecord

using glrecord::add;
using glrecord::add_rgba;

extern "C" {

void glClear(GLbitfield mask)
{
    add(glrecord::op_clear).i[0] = static_cast<int>(mask);
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    add_rgba(glrecord::op_clear_color, r, g, b, a);
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    add_rgba(glrecord::op_color, r, g, b, a);
}

void glPointSize(GLfloat size)
{
    add(glrecord::op_point_size).d[0] = static_cast<double>(size);
}

void glBegin(GLenum mode)
{
    add(glrecord::op_begin).i[0] = static_cast<int>(mode);
}

void glVertex2i(GLint x, GLint y)
{
    auto& c = add(glrecord::op_vertex);
    c.i[0] = x;
    c.i[1] = y;
}

void glEnd()
{
    add(glrecord::op_end);
}

void glRasterPos2i(GLint x, GLint y)
{
    auto& c = add(glrecord::op_raster_pos);
    c.i[0] = x;
    c.i[1] = y;
}

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
              GLfloat ymove, const GLubyte* bitmap)
{
    auto& c = add(glrecord::op_bitmap);
    c.i[0] = width;
    c.i[1] = height;
    c.d[0] = static_cast<double>(xorig);
    c.d[1] = static_cast<double>(yorig);
    c.d[2] = static_cast<double>(xmove);
    c.d[3] = static_cast<double>(ymove);
    // Copies a fixed number of bytes whatever the width and height, so the image must be at least
    // that long. The copy stays valid after the caller reuses its buffer.
    std::memcpy(c.bitmap, bitmap, sizeof c.bitmap);
}

void glFlush()
{
    add(glrecord::op_flush);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    auto& c = add(glrecord::op_viewport);
    c.i[0] = x;
    c.i[1] = y;
    c.i[2] = width;
    c.i[3] = height;
}

void glLoadIdentity()
{
    add(glrecord::op_load_identity);
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_val,
             GLdouble far_val)
{
    auto& c = add(glrecord::op_ortho);
    c.d[0] = left;
    c.d[1] = right;
    c.d[2] = bottom;
    c.d[3] = top;
    c.d[4] = near_val;
    c.d[5] = far_val;
}

}  // extern "C"
