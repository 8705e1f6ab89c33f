// The order of the layers over the chart: the marks, the points over them, then the probe's
// line over all.
#include "chart/layers.h"

void draw_layers()
{
    if (marks_shown)
        draw_marks();
    if (point_rows != nullptr && point_count > 0)
        draw_points();
    if (probe_shown)
        draw_probe();
}
