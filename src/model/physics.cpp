// Snell's law and the Fresnel coefficients, and the curves' closed forms at their ends.
#include "model/physics.h"

#include <cmath>

namespace model {

// Computes the reflection of s and p light at one boundary and the angles that mark it.
// reflectances() calls fresnel_at() strictly between 0 and 90 degrees and supplies both ends
// itself, squaring the caller's r0 at 0.
Amplitudes fresnel_at(double n, int direction, double degrees)
{
    const double ti = (pi * degrees) / 180.0;
    const double s = (direction == 1) ? std::sin(ti) / n : std::sin(ti) * n;
    // Returning here also keeps the root below away from zero: at s = 0.9999, c is still about
    // 0.0141.
    if (s > total_reflection_sine)
        return {1.0, 1.0};
    const double c = std::sqrt(1.0 - s * s);
    const double tt = std::atan(s / c);
    return {-std::sin(ti - tt) / std::sin(ti + tt), -std::tan(ti - tt) / std::tan(ti + tt)};
}

double normal_coefficient_at(double n)
{
    return (n - 1) / (n + 1);
}

void reflectances(double n, int direction, double angle, double r0, double& s, double& p)
{
    if (angle == 0) {
        s = p = r0 * r0;
    } else if (angle < 90) {
        const Amplitudes a = fresnel_at(n, direction, angle);
        s = a.rs * a.rs;
        p = a.rp * a.rp;
    } else {
        s = p = 1;  // every curve ends at reflectance 1
    }
}

SpecialAngles special_angles(double n1, double n2)
{
    constexpr double radians_per_degree = nearest_pi / 180.0;
    // -1 stays where an angle does not exist. From 1.5 into 1 Brewster's angle is 33.69 and the
    // critical angle 41.81 degrees; from 1 into 1.5 only Brewster's is set, 56.31.
    SpecialAngles a{-1, -1};
    if (n1 != n2) {
        a.brewster = std::atan(n2 / n1) / radians_per_degree;
        if (n1 > n2)
            a.critical = std::asin(n2 / n1) / radians_per_degree;
    }
    return a;
}

}  // namespace model
