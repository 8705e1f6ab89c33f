// For the benchmark only: the other way to run the display pass in a browser, on emscripten's
// legacy GL emulation over WebGL, which has no glRasterPos2i or glBitmap. These two supply them
// as points, with GL's rules: the raster colour taken at glRasterPos2i, a glyph whose raster
// position lies outside the window dropped whole.
#include <GL/gl.h>

namespace {

bool raster_valid = false;
int raster_x = 0, raster_y = 0;
GLfloat raster_colour[4] = {1, 1, 1, 1};
GLint viewport[4] = {0, 0, 800, 600};

}  // namespace

extern "C" {

void glRasterPos2i(GLint x, GLint y)
{
    // The program's projection puts integer coordinates on pixel centres of the viewport.
    glGetIntegerv(GL_VIEWPORT, viewport);
    raster_valid = x >= 0 && x < viewport[2] && y >= 0 && y < viewport[3];
    raster_x = x;
    raster_y = y;
    glGetFloatv(GL_CURRENT_COLOR, raster_colour);
}

void glBitmap(GLsizei width, GLsizei height, GLfloat, GLfloat, GLfloat xmove, GLfloat,
              const GLubyte* bitmap)
{
    if (raster_valid) {
        GLfloat current[4];
        glGetFloatv(GL_CURRENT_COLOR, current);
        glColor4f(raster_colour[0], raster_colour[1], raster_colour[2], raster_colour[3]);
        const int stride = ((width + 7) / 8 + 3) / 4 * 4;
        glBegin(GL_POINTS);
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                if (bitmap[r * stride + c / 8] & (0x80 >> (c % 8)))
                    glVertex2i(raster_x + c, raster_y - r);  // rows bottom first, y downward
        glEnd();
        glColor4f(current[0], current[1], current[2], current[3]);
    }
    raster_x += static_cast<int>(xmove);
}

}  // extern "C"
