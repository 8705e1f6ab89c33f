// Measured points over the chart, each a small square in its curve's colour.
#include "chart/layers.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/palette.h"
#include "chart/plotter.h"

const PointRow* point_rows = nullptr;
int point_count = 0;

namespace {

// A 5 x 5 square centred on the chart's pixel for (angle, value), if that pixel lies within the
// plot.
void draw_point(double angle, double value)
{
    if (!(value >= 0 && value <= 1) || !(angle >= 0 && angle <= 90))
        return;
    const int x = pixel(ixc + xscale * angle);
    const int y = pixel(iyc - yscale * value);
    if (x < ixc || x > chart_right() || y < chart_top() || y > iyc)
        return;
    for (int dy = -2; dy <= 2; ++dy)
        gline(x - 2, y + dy, x + 2, y + dy);
}

// A reading where a fit puts it, or as read without one.
void draw_reading(double angle, double value)
{
    if (fit_curve == nullptr)
        draw_point(angle, value);
    else
        draw_point(std::min(90.0, std::fabs(angle + fit_curve->theta0)),
                   (value - fit_curve->offset) / fit_curve->scale);
}

}  // namespace

void draw_points()
{
    // The curves' colours, the average's first and p's last, as the curves are drawn.
    use_curve_colour(curve_average);
    for (int k = 0; k < point_count; ++k)
        draw_reading(point_rows[k].angle, point_rows[k].average);
    use_curve_colour(curve_s);
    for (int k = 0; k < point_count; ++k)
        draw_reading(point_rows[k].angle, point_rows[k].s);
    use_curve_colour(curve_p);
    for (int k = 0; k < point_count; ++k)
        draw_reading(point_rows[k].angle, point_rows[k].p);
}
