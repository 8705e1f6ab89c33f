// The display pass: its order and colours, the derived positions, the tick marks and the frame.
#include "chart/chart.h"

#include <GL/gl.h>

#include "app/state.h"
#include "chart/plotter.h"

int pixel(double v)
{
    // The chart's own rounding, add 0.5 and truncate (its positions are all positive).
    return static_cast<int>(v + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

int chart_right()
{
    return pixel(ixc + 90 * xscale);
}

int chart_top()
{
    return pixel(iyc - yscale);
}

// Tick marks point into the chart from each side of the frame; the marks at 30, 60 degrees and
// at reflectance 0.5 are longer. There are none at the frame's own sides.
void draw_ticks()
{
    const int xr = chart_right();
    const int yt = chart_top();
    for (int i = 1; i <= 8; ++i) {
        const int x = pixel(ixc + (i * 10) * xscale);
        const int len = (i % 3 == 0) ? 8 : 5;
        gline(x, iyc - len, x, iyc);
    }
    for (int i = 1; i <= 8; ++i) {
        const int x = pixel(ixc + (i * 10) * xscale);
        const int len = (i % 3 == 0) ? 8 : 5;
        gline(x, yt, x, yt + len);
    }
    for (int k = 1; k <= 9; ++k) {
        const int y = pixel(iyc - (k * 0.1) * yscale);
        const int len = (k == 5) ? 8 : 5;
        gline(ixc, y, ixc + len, y);
    }
    for (int k = 1; k <= 9; ++k) {
        const int y = pixel(iyc - (k * 0.1) * yscale);
        const int len = (k == 5) ? 8 : 5;
        gline(xr - len, y, xr, y);
    }
}

void draw_frame()
{
    const int xr = chart_right();
    const int yt = chart_top();
    gline(ixc, iyc, xr, iyc);
    gline(ixc, yt, xr, yt);
    gline(ixc, iyc, ixc, yt);
    gline(xr, iyc, xr, yt);
}

void display()
{
    glClear(GL_COLOR_BUFFER_BIT);

    glColor4f(0.8f, 0.8f, 0.8f, 1.0f);
    draw_header();

    glColor4f(0.7f, 0.7f, 0.7f, 1.0f);
    draw_ticks();
    draw_frame();
    draw_axis_labels();

    // Each legend caption right before its curve, in the curve's colour; p ends on top.
    glColor4f(0.6f, 0.1f, 0.6f, 1.0f);
    draw_legend(curve_average);
    draw_curve(curve_average);

    glColor4f(0.0f, 0.5f, 1.0f, 1.0f);
    draw_legend(curve_s);
    draw_curve(curve_s);

    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    draw_legend(curve_p);
    draw_curve(curve_p);

    // Single-buffered window: flush, no swap.
    glFlush();
}
