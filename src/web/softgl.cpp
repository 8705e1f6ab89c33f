// The GL calls of the display pass, drawn into an 800 x 600 frame in memory that glFlush hands
// to the page's canvas. Only what the pass uses exists: points of size 1, bitmaps at a raster
// position, a 2-D orthographic mapping. The rules follow GL's: a point lands on the pixel that
// holds its window position; the raster colour is the colour current at glRasterPos2i; a raster
// position outside the view volume is invalid and its bitmaps draw nothing.
#include "web/softgl.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

namespace softgl {

unsigned char frame[frame_height][frame_width][4];

namespace {

// The current matrix, reduced to what glOrtho and glLoadIdentity can make of x and y.
double sx = 1, tx = 0, sy = 1, ty = 0;
int vp_x = 0, vp_y = 0, vp_w = frame_width, vp_h = frame_height;

unsigned char clear_rgba[4] = {0, 0, 0, 0};
unsigned char colour[4] = {255, 255, 255, 255};
bool in_points = false;

bool raster_valid = true;
double raster_x = 0, raster_y = 0;  // window coordinates, y upward as in GL
unsigned char raster_colour[4] = {255, 255, 255, 255};

// GL's conversion of a colour component to an 8-bit channel: clamp, scale, round to nearest.
unsigned char channel(float c)
{
    if (!(c > 0.0f))
        return 0;
    if (c >= 1.0f)
        return 255;
    return static_cast<unsigned char>(std::lround(static_cast<double>(c) * 255.0));
}

void set_rgba(unsigned char* dst, float r, float g, float b, float a)
{
    dst[0] = channel(r);
    dst[1] = channel(g);
    dst[2] = channel(b);
    dst[3] = channel(a);
}

// Object coordinates to normalised device coordinates.
void to_ndc(double x, double y, double& nx, double& ny)
{
    nx = sx * x + tx;
    ny = sy * y + ty;
}

bool inside_view_volume(double nx, double ny)
{
    return nx >= -1 && nx <= 1 && ny >= -1 && ny <= 1;
}

double window_x(double nx)
{
    return (nx + 1) * vp_w / 2 + vp_x;
}

double window_y(double ny)
{
    return (ny + 1) * vp_h / 2 + vp_y;
}

// Window pixel (column, row counted upward) into the frame, whose rows run downward.
void put_pixel(long wx, long wy, const unsigned char* rgba)
{
    if (wx < 0 || wx >= frame_width || wy < 0 || wy >= frame_height)
        return;
    std::memcpy(frame[frame_height - 1 - wy][wx], rgba, 4);
}

}  // namespace

}  // namespace softgl

using namespace softgl;

extern "C" {

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    set_rgba(clear_rgba, r, g, b, a);
}

void glClear(GLbitfield mask)
{
    if ((mask & GL_COLOR_BUFFER_BIT) == 0)
        return;
    // One row pixel by pixel, the others as copies of it.
    for (int x = 0; x < frame_width; ++x)
        std::memcpy(frame[0][x], clear_rgba, 4);
    for (int y = 1; y < frame_height; ++y)
        std::memcpy(frame[y], frame[0], sizeof frame[0]);
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    set_rgba(colour, r, g, b, a);
}

// Only size 1 is ever asked for.
void glPointSize(GLfloat) {}

void glBegin(GLenum mode)
{
    in_points = mode == GL_POINTS;
}

void glEnd()
{
    in_points = false;
}

void glVertex2i(GLint x, GLint y)
{
    if (!in_points)
        return;
    double nx = 0, ny = 0;
    to_ndc(x, y, nx, ny);
    if (!inside_view_volume(nx, ny))
        return;
    put_pixel(std::lround(std::floor(window_x(nx))), std::lround(std::floor(window_y(ny))), colour);
}

void glRasterPos2i(GLint x, GLint y)
{
    double nx = 0, ny = 0;
    to_ndc(x, y, nx, ny);
    raster_valid = inside_view_volume(nx, ny);
    raster_x = window_x(nx);
    raster_y = window_y(ny);
    std::memcpy(raster_colour, colour, 4);
}

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
              GLfloat ymove, const GLubyte* bitmap)
{
    if (!raster_valid)
        return;
    // Rows bottom first, most significant bit leftmost, each row padded to 4 bytes (the default
    // unpack alignment).
    const int stride = ((width + 7) / 8 + 3) / 4 * 4;
    const long x0 = std::lround(std::floor(raster_x - static_cast<double>(xorig)));
    const long y0 = std::lround(std::floor(raster_y - static_cast<double>(yorig)));
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            if (bitmap[r * stride + c / 8] & (0x80 >> (c % 8)))
                put_pixel(x0 + c, y0 + r, raster_colour);
    raster_x += static_cast<double>(xmove);
    raster_y += static_cast<double>(ymove);
}

void glFlush()
{
    web_present(&frame[0][0][0], frame_width, frame_height);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    vp_x = x;
    vp_y = y;
    vp_w = width;
    vp_h = height;
}

void glLoadIdentity()
{
    sx = 1;
    tx = 0;
    sy = 1;
    ty = 0;
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble, GLdouble)
{
    // Current matrix times the orthographic one, for x and y; z plays no part in 2-D drawing.
    const double ox = 2 / (right - left), otx = -(right + left) / (right - left);
    const double oy = 2 / (top - bottom), oty = -(top + bottom) / (top - bottom);
    tx = sx * otx + tx;
    sx = sx * ox;
    ty = sy * oty + ty;
    sy = sy * oy;
}

}  // extern "C"
