// Integer line rasteriser (Bresenham kind) with per-pixel clipping to the drawing area.
// The walk always covers the whole line and only the sending is filtered, so clipping never
// shifts a pixel; ties go toward the start endpoint, which is chosen independently of the
// argument order, so swapping the endpoints sends the same points in the same order.
#include "chart/plotter.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>

#include "model/state.h"

namespace {

const int xmax = drawing_width - 1;
const int ymax = drawing_height - 1;

bool inside(int x, int y)
{
    return x >= 0 && x <= xmax && y >= 0 && y <= ymax;
}

void send(int x, int y)
{
    if (inside(x, y))
        glVertex2i(x, y);
}

// The working values are 16-bit and exact only when every coordinate and each span fits them.
// Beyond that a walk could take up to 2^32 steps and its points would not lie on the line, so
// such a line sends no point: the group it opens stays empty.
bool exact_range(int x0, int y0, int x1, int y1)
{
    const auto fits = [](int v) { return v >= INT16_MIN && v <= INT16_MAX; };
    if (!fits(x0) || !fits(y0) || !fits(x1) || !fits(y1))
        return false;
    return std::abs(x1 - x0) <= INT16_MAX && std::abs(y1 - y0) <= INT16_MAX;
}

std::int16_t narrow(int v)
{
    return static_cast<std::int16_t>(v);
}

std::int16_t span(std::int16_t lo, std::int16_t hi)
{
    return static_cast<std::int16_t>(hi - lo);
}

// One point per step of the major axis (a), moving the minor axis (b) when the error term
// goes negative. Endpoints are (a0, b0) -> (a1, b1) with a0 <= a1; `swap` sends (b, a).
void walk(int a0, int b0, int a1, int b1, std::int16_t da, std::int16_t db, bool swap)
{
    const int bstep = (b1 > b0) ? 1 : -1;
    auto err = static_cast<std::int16_t>(da >> 1);
    int a = a0;
    int b = b0;
    swap ? send(b, a) : send(a, b);
    while (a != a1) {
        ++a;
        err = static_cast<std::int16_t>(err - db);
        if (err < 0) {
            err = static_cast<std::int16_t>(err + da);
            b += bstep;
        }
        swap ? send(b, a) : send(a, b);
    }
}

}  // namespace

void gline(int x0, int y0, int x1, int y1)
{
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 > xmax && x1 > xmax) ||
        (y0 > ymax && y1 > ymax))
        return;

    glPointSize(1.0f);
    glBegin(GL_POINTS);
    if (!exact_range(x0, y0, x1, y1)) {
        glEnd();
        return;
    }

    const std::int16_t xlo = narrow(x0 < x1 ? x0 : x1);
    const std::int16_t xhi = narrow(x0 < x1 ? x1 : x0);
    const std::int16_t ylo = narrow(y0 < y1 ? y0 : y1);
    const std::int16_t yhi = narrow(y0 < y1 ? y1 : y0);
    const std::int16_t dx = span(xlo, xhi);
    const std::int16_t dy = span(ylo, yhi);

    if (dx == 0) {
        const int first = ylo > 0 ? ylo : 0;
        const int last = yhi < ymax ? yhi : ymax;
        for (int y = first; y <= last; ++y)
            glVertex2i(x0, y);
    } else if (dy == 0) {
        const int first = xlo > 0 ? xlo : 0;
        const int last = xhi < xmax ? xhi : xmax;
        for (int x = first; x <= last; ++x)
            glVertex2i(x, y0);
    } else if (dx > dy) {
        if (x0 <= x1)
            walk(x0, y0, x1, y1, dx, dy, false);
        else
            walk(x1, y1, x0, y0, dx, dy, false);
    } else {
        if (y0 <= y1)
            walk(y0, x0, y1, x1, dy, dx, true);
        else
            walk(y1, x1, y0, x0, dy, dx, true);
    }

    glEnd();
}
