// Readouts: the normal-incidence reflectance from its closed form, Brewster's angle as the zero
// of the model's p coefficient, and the critical angle of total reflection.
#include "optics/readouts.h"

#include <cmath>
#include <cstdio>

#include "app/state.h"
#include "optics/fresnel.h"

namespace {

const double degrees_per_radian = 180.0 / 3.14159265358979;
const double sample_step = 0.2;  // degrees, as the chart samples
const int samples = 449;

double p_coefficient(double angle)
{
    th = angle;
    fresnel();
    return rp;
}

// The p coefficient changes sign where it passes zero; the chart's samples bracket the change
// and halving the bracket pins it down far below the two decimals shown.
double p_zero()
{
    double lo = sample_step;
    const bool negative_at_lo = p_coefficient(lo) < 0;
    double hi = lo;
    for (int m = 2; m <= samples; ++m) {
        hi = m * sample_step;
        if ((p_coefficient(hi) < 0) != negative_at_lo)
            break;
        lo = hi;
    }
    for (int k = 0; k < 60; ++k) {
        const double mid = (lo + hi) / 2;
        if ((p_coefficient(mid) < 0) == negative_at_lo)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace

Readouts readouts()
{
    Readouts r{};
    const double r0 = (en - 1) / (en + 1);
    r.reflectance_percent = 100 * r0 * r0;
    r.brewster = p_zero();
    // The model already counts a refraction sine above 0.9999 as total reflection; the figure
    // shown is the physical limit, where the sine reaches 1.
    r.critical = mn == 1 ? -1.0 : std::asin(1 / en) * degrees_per_radian;
    return r;
}

void readout_text(double value, char* out)
{
    std::snprintf(out, 16, "%.2f", value);
}
