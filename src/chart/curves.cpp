// The three reflectance curves: 451 vertices each, the ends at 0 and 90 degrees from closed
// forms, the 449 samples between from the model.
#include "chart/chart.h"

#include "app/state.h"
#include "chart/plotter.h"
#include "optics/fresnel.h"

namespace {

const int samples = 449;
const double sample_step = 0.2;  // degrees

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
    // At normal incidence the model divides zero by zero; r0 is the same for both
    // polarisations and both directions.
    const double r0 = (en - 1) / (en + 1);
    int px = ixc;
    int py = pixel(iyc - (yscale * r0) * r0);

    for (int m = 1; m <= samples; ++m) {
        th = m * sample_step;  // formed anew, not summed, so no rounding accumulates
        fresnel();
        const int x = pixel(ixc + xscale * th);
        const int y = sample_y(curve);
        gline(px, py, x, y);
        px = x;
        py = y;
    }
    gline(px, py, chart_right(), chart_top());
}
