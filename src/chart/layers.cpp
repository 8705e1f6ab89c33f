// The order of the layers over the chart: the marks, a fit's curves, the points over them, then
// the probe's line over all.
#include "chart/layers.h"

void draw_layers()
{
    if (marks_shown)
        draw_marks();
    if (fit_curve != nullptr)
        draw_fit_curve();
    if (point_rows != nullptr && point_count > 0)
        draw_points();
    if (probe_shown)
        draw_probe();
}
