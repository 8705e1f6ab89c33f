// Readouts: the normal-incidence reflectance from the curves' closed form, Brewster's angle as
// the zero of the model's p coefficient, and the critical angle of total reflection.
#include "chart/readouts.h"

#include <cmath>
#include <cstdio>

#include "app/state.h"
#include "chart/samples.h"
#include "optics/fresnel.h"

namespace {

const double degrees_per_radian = 180.0 / 3.14159265358979;

bool p_negative()
{
    return rp < 0;
}

bool p_negative_at(double angle)
{
    th = angle;
    fresnel();
    return p_negative();
}

// The p coefficient changes sign where it passes zero; the curves' samples bracket the change
// and halving the bracket pins it down far below the two decimals shown.
double p_zero()
{
    sample_model(1);
    const bool negative_first = p_negative();
    double lo = th, hi = th;
    for (int m = 2; m <= curve_samples; ++m) {
        sample_model(m);
        hi = th;
        if (p_negative() != negative_first)
            break;
        lo = hi;
    }
    for (int k = 0; k < 60; ++k) {
        const double mid = (lo + hi) / 2;
        if (p_negative_at(mid) == negative_first)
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
    const double r0 = normal_coefficient();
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

void angle_lines(const Readouts& r, char* out)
{
    char brewster[16], critical[16];
    readout_text(r.brewster, brewster);
    readout_text(r.critical, critical);
    if (r.critical >= 0)
        std::snprintf(out, 80, "Brewster's angle: %s deg\ncritical angle: %s deg\n", brewster, critical);
    else
        std::snprintf(out, 80, "Brewster's angle: %s deg\n", brewster);
}
