// The reflectance of one thin film at normal incidence, from the two interfaces' coefficients
// summed over the round trips: the tests' own reference for the stack and its fits.
#pragma once

#include <complex>

namespace thin_film {

// Air, a layer of 1.38 and d nm on 1.52, at normal incidence, at `nm`.
inline double airy(double d, double nm)
{
    const double pi = 3.14159265358979323846;
    const double n = 1.38, ns = 1.52;
    const double r01 = (1 - n) / (1 + n), r12 = (n - ns) / (n + ns);
    const std::complex<double> z = std::polar(1.0, 4 * pi * n * d / nm);
    return std::norm((r01 + r12 * z) / (1.0 + r01 * r12 * z));
}

}  // namespace thin_film
