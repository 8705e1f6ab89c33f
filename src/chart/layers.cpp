// The order of the layers over the chart: the points, then the probe's line over them.
#include "chart/layers.h"

void draw_layers()
{
    if (point_rows != nullptr && point_count > 0)
        draw_points();
    if (probe_shown)
        draw_probe();
}
