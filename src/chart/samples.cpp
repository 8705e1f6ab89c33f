// The curves' sample angles and the closed form at 0 degrees.
#include "chart/samples.h"

#include "app/state.h"
#include "optics/fresnel.h"

namespace {

const double sample_step = 0.2;  // degrees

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
