// Readouts: the normal-incidence reflectance from the curves' closed form, and Brewster's and
// the critical angle of air and the medium as model::special_angles() gives them.
#include "model/readouts.h"

#include <cstdio>

#include "model/physics.h"
#include "model/state.h"

Readouts readouts_at(double n, int direction)
{
    Readouts r{};
    const double r0 = model::normal_coefficient_at(n);
    r.reflectance_percent = 100 * r0 * r0;
    // The window's model counts a refraction sine above 0.9999 as total reflection; the figure
    // shown is the physical limit, where the sine reaches 1.
    const model::SpecialAngles a = direction == 1 ? model::special_angles(1, n) : model::special_angles(n, 1);
    r.brewster = a.brewster;
    r.critical = a.critical;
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
