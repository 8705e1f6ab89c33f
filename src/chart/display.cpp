// The display pass: its order and colours, the derived positions, the tick marks and the frame.
#include "chart/chart.h"
#include "chart/layers.h"

#include <GL/gl.h>

#include "chart/palette.h"
#include "model/state.h"
#include "chart/plotter.h"

int pixel(double v)
{
    // The chart's own rounding, add 0.5 and truncate (its positions are all positive).
    return static_cast<int>(v + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

void use_colour(const CurveColour& c)
{
    glColor4f(c.r, c.g, c.b, 1.0f);
}

void use_curve_colour(Curve curve)
{
    use_colour(curve_colours[curve]);
}

int chart_right()
{
    return pixel(ixc + 90 * xscale);
}

int chart_top()
{
    return pixel(iyc - yscale);
}

int angle_tick_x(int i)
{
    return pixel(ixc + (i * 10) * xscale);
}

int reflectance_tick_y(int k)
{
    return pixel(iyc - (k * 0.1) * yscale);
}

namespace {

// The marks at 30 and 60 degrees and at reflectance 0.5 are longer.
int angle_tick_length(int i)
{
    return (i % 3 == 0) ? 8 : 5;
}

int reflectance_tick_length(int k)
{
    return (k == 5) ? 8 : 5;
}

}  // namespace

void draw_angle_ticks()
{
    const int yt = chart_top();
    for (int i = 1; i <= angle_ticks; ++i)
        gline(angle_tick_x(i), iyc - angle_tick_length(i), angle_tick_x(i), iyc);
    for (int i = 1; i <= angle_ticks; ++i)
        gline(angle_tick_x(i), yt, angle_tick_x(i), yt + angle_tick_length(i));
}

void draw_value_ticks(int count, int (*y)(int), int (*length)(int))
{
    const int xr = chart_right();
    for (int k = 1; k <= count; ++k)
        gline(ixc, y(k), ixc + length(k), y(k));
    for (int k = 1; k <= count; ++k)
        gline(xr - length(k), y(k), xr, y(k));
}

// Tick marks point into the chart from each side of the frame, bottom, top, left, right. There
// are none at the frame's own sides.
void draw_ticks()
{
    draw_angle_ticks();
    draw_value_ticks(reflectance_ticks, reflectance_tick_y, reflectance_tick_length);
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

    use_colour(light_grey);
    draw_header();

    use_colour(grey);
    draw_ticks();
    draw_frame();
    draw_axis_labels();

    // Each legend caption right before its curve, in the curve's colour; p ends on top.
    use_curve_colour(curve_average);
    draw_legend(curve_average);
    draw_curve(curve_average);

    use_curve_colour(curve_s);
    draw_legend(curve_s);
    draw_curve(curve_s);

    use_curve_colour(curve_p);
    draw_legend(curve_p);
    draw_curve(curve_p);

    // What a reader asked to see over the chart; nothing, and no GL call, unless asked.
    draw_layers();

    // Single-buffered window: flush, no swap.
    glFlush();
}
