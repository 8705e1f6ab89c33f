// Readouts: the normal-incidence reflectance from the curves' closed form, Brewster's angle as
// the zero of the model's p coefficient, and the critical angle of total reflection.
#include "model/readouts.h"

#include <cmath>
#include <cstdio>

#include "model/physics.h"
#include "model/samples.h"
#include "model/state.h"

namespace {

const double degrees_per_radian = 180.0 / model::pi;

bool p_negative_at(double n, int direction, double angle)
{
    return model::fresnel_at(n, direction, angle).rp < 0;
}

// The p coefficient changes sign where it passes zero; the curves' samples bracket the change
// and halving the bracket pins it down far below the two decimals shown.
double p_zero(double n, int direction)
{
    const bool negative_first = p_negative_at(n, direction, sample_angle(1));
    double lo = sample_angle(1), hi = lo;
    for (int m = 2; m <= curve_samples; ++m) {
        hi = sample_angle(m);
        if (p_negative_at(n, direction, hi) != negative_first)
            break;
        lo = hi;
    }
    for (int k = 0; k < 60; ++k) {
        const double mid = (lo + hi) / 2;
        if (p_negative_at(n, direction, mid) == negative_first)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace

Readouts readouts_at(double n, int direction)
{
    Readouts r{};
    const double r0 = model::normal_coefficient_at(n);
    r.reflectance_percent = 100 * r0 * r0;
    r.brewster = p_zero(n, direction);
    // The model already counts a refraction sine above 0.9999 as total reflection; the figure
    // shown is the physical limit, where the sine reaches 1.
    r.critical = direction == 1 ? -1.0 : std::asin(1 / n) * degrees_per_radian;
    return r;
}

Readouts readouts()
{
    return readouts_at(en, mn);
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
