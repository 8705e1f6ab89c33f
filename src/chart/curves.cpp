// The three reflectance curves, each joining its 451 vertices (model/samples.h) with gline.
#include "chart/chart.h"

#include "model/state.h"
#include "chart/plotter.h"
#include "model/samples.h"

namespace {

// Pixel y of the curve's reflectance for the coefficients the model left in rs and rp.
int sample_y(Curve curve)
{
    switch (curve) {
    case curve_average:
        return pixel(iyc - ((rs * rs + rp * rp) * yscale) * 0.5);
    case curve_s:
        return pixel(iyc - (yscale * rs) * rs);
    case curve_p:
        break;
    }
    return pixel(iyc - (yscale * rp) * rp);
}

}  // namespace

void draw_curve(Curve curve)
{
    const double r0 = normal_coefficient();
    int px = ixc;
    int py = pixel(iyc - (yscale * r0) * r0);

    for (int m = 1; m <= curve_samples; ++m) {
        sample_model(m);
        const int x = pixel(ixc + xscale * th);
        const int y = sample_y(curve);
        gline(px, py, x, y);
        px = x;
        py = y;
    }
    gline(px, py, chart_right(), chart_top());
}
