// The probe's line over the chart: where a reader has picked an angle of incidence.
#include "chart/layers.h"

#include <GL/gl.h>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/plotter.h"

bool probe_shown = false;
double probe_angle = 0;

void draw_probe_column(int x)
{
    // Amber, a colour of none of the curves, the frame or the captions.
    glColor4f(1.0f, 0.75f, 0.0f, 1.0f);
    gline(x, iyc, x, chart_top());
}

void draw_probe()
{
    draw_probe_column(pixel(ixc + xscale * probe_angle));
}

