// The model: Snell's law for the refraction angle, then the Fresnel coefficients.
#include "optics/fresnel.h"

#include <cmath>

#include "app/state.h"

namespace {

// Deliberately the 15-digit decimal, not the closest double to pi. The chart's pixels would not
// change with the closer value, but the export's CSV, which writes every reflectance to the last
// bit, would in almost every row.
const double pi = 3.14159265358979;
const double total_reflection_sine = 0.9999;

}  // namespace

void fresnel()
{
    const double ti = (pi * th) / 180.0;
    const double s = (mn == 1) ? std::sin(ti) / en : std::sin(ti) * en;
    if (s > total_reflection_sine) {
        rs = 1.0;
        rp = 1.0;
        return;
    }
    const double c = std::sqrt(1.0 - s * s);
    const double tt = std::atan(s / c);
    rs = -std::sin(ti - tt) / std::sin(ti + tt);
    rp = -std::tan(ti - tt) / std::tan(ti + tt);
}
