// The Fresnel equations in their textbook form, written apart from the program's model, for the
// tests that check the model's numbers against them.
#pragma once

#include <cmath>

namespace textbook {

// The reflectance of s and p light going from index n1 into n2 at `angle` degrees, or 1 for both
// past the critical angle.
inline void reflectance(double n1, double n2, double angle, double& s, double& p)
{
    const double i = angle * 3.14159265358979323846 / 180;
    const double sin_t = n1 / n2 * std::sin(i);
    if (sin_t >= 1) {
        s = p = 1;
        return;
    }
    const double cos_i = std::cos(i), cos_t = std::sqrt(1 - sin_t * sin_t);
    const double rs = (n1 * cos_i - n2 * cos_t) / (n1 * cos_i + n2 * cos_t);
    const double rp = (n2 * cos_i - n1 * cos_t) / (n2 * cos_i + n1 * cos_t);
    s = rs * rs;
    p = rp * rp;
}

}  // namespace textbook
