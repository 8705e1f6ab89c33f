// The curves' sample angles and the closed form at 0 degrees.
#include "chart/samples.h"

#include "app/state.h"
#include "optics/fresnel.h"

namespace {

constexpr double sample_step = 0.2;  // degrees
static_assert(sample_step == sample_step_tenths / 10.0, "the step in degrees and in tenths agree");

}  // namespace

double normal_coefficient()
{
    return (en - 1) / (en + 1);
}

void sample_model(int m)
{
    th = m * sample_step;  // formed anew, not summed, so no rounding accumulates
    fresnel();
}

void reflectances_at(double angle, double r0, double& s, double& p)
{
    if (angle == 0) {
        s = p = r0 * r0;
    } else if (angle < 90) {
        th = angle;
        fresnel();
        s = rs * rs;
        p = rp * rp;
    } else {
        s = p = 1;  // every curve ends at reflectance 1
    }
}
