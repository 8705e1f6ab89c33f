// The curves' sample angles and the closed form at 0 degrees.
#include "model/samples.h"

#include "model/fresnel.h"
#include "model/physics.h"
#include "model/state.h"

namespace {

constexpr double sample_step = 0.2;  // degrees
static_assert(sample_step == sample_step_tenths / 10.0, "the step in degrees and in tenths agree");

}  // namespace

double normal_coefficient()
{
    return model::normal_coefficient_at(en);
}

double sample_angle(int m)
{
    return m * sample_step;
}

void sample_model(int m)
{
    th = sample_angle(m);
    fresnel();
}
