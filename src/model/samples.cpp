// The curves' sample angles and the closed form at 0 degrees.
#include "model/samples.h"

#include "model/fresnel.h"
#include "model/physics.h"
#include "model/state.h"

namespace {

// Places the vertices of a curve and runs the model at them. sample_model() hands its angle over
// in the program state's th, so each call overwrites it. The assertions tie the step's two forms
// and the sample count together: 450 * 2 = 900 tenths.
constexpr double sample_step = 0.2;  // degrees
static_assert(sample_step == sample_step_tenths / 10.0, "the step in degrees and in tenths agree");
static_assert((curve_samples + 1) * sample_step_tenths == 900, "the samples end one step short of 90 degrees");

}  // namespace

double normal_coefficient()
{
    return model::normal_coefficient_at(en);
}

double sample_angle(int m)
{
    return m * sample_step;
}

double vertex_angle(int m)
{
    return m == 0 ? 0.0 : m == last_vertex ? 90.0 : sample_angle(m);
}

int vertex_tenths(int m)
{
    return m == last_vertex ? 900 : m * sample_step_tenths;
}

void sample_model(int m)
{
    th = sample_angle(m);
    fresnel();
}
