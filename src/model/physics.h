// The physics of the chart as pure functions of the index of refraction n, the direction and the
// angle of incidence: what the fit, the readouts and the page evaluate at an n of their own,
// without touching the program state. The window's fresnel() is a call of fresnel_at().
//
// The Fresnel equations themselves are boundary_terms(), for any two media (model/media.h) and
// the fit alike; fresnel_at() is their case of air and a clear medium in the form the window has
// always drawn (Snell's angle, then sines and tangents of sums and differences), kept for the
// last bits of the export's CSV. tests/chart/test_curves.cpp proves that both draw the same
// pixels in every state of the window.
#pragma once

namespace model {

// Deliberately the 15-digit decimal, not the closest double to pi. The chart's pixels would not
// change with the closer value, but the export's CSV, which writes every reflectance to the last
// bit, would in almost every row.
inline constexpr double pi = 3.14159265358979;

// The double nearest to pi, for the physics of any two media (model/media.h), which has no bytes
// of its own to keep and whose phases must reach exactly 180 degrees.
inline constexpr double nearest_pi = 3.14159265358979323846;

// Past this refraction sine the model counts total reflection (rs = rp = 1).
inline constexpr double total_reflection_sine = 0.9999;

// The Fresnel equations in their algebraic form, for a far side of real or complex index n2
// (T is double or std::complex<double>): from the cosine of incidence and q = n2 cos(theta_t),
// the two sides of each quotient
//   r_s = (n1 ci - q) / (n1 ci + q),  r_p = (n2^2 ci - n1 q) / (n2^2 ci + n1 q),
// that is r_p with cos(theta_t) = q / n2 multiplied through by n2. The caller divides: a
// complex quotient each, or, for a real pair, one division for both.
template <typename T>
struct BoundaryTerms {
    T s_above, s_below;  // r_s = s_above / s_below
    T p_above, p_below;  // r_p = p_above / p_below
};

template <typename T>
inline BoundaryTerms<T> boundary_terms(double n1, T n2, double cosine, T q)
{
    const T ni = n1 * cosine, n2c = n2 * n2 * cosine, n1q = n1 * q;
    return {ni - q, ni + q, n2c - n1q, n2c + n1q};
}

// Amplitude reflection coefficients of s and p light.
struct Amplitudes {
    double rs;
    double rp;
};

// At `degrees` (0 < degrees <= 90) for n: direction 1 from air into the medium, any other from
// the medium into air, where a refraction sine above 0.9999 counts as total reflection
// (rs = rp = 1). Snell's law for the refraction angle, then the Fresnel coefficients.
Amplitudes fresnel_at(double n, int direction, double degrees);

// The amplitude coefficient at normal incidence, (n - 1) / (n + 1): the same for both
// polarisations and both directions. fresnel_at() itself divides zero by zero there.
double normal_coefficient_at(double n);

// The reflectances of s and p light at any angle from 0 to 90 degrees, as the chart's curves
// have them: r0 squared at 0 (r0 from normal_coefficient_at(), passed in so that a caller of many
// angles works it out once), 1 at 90, fresnel_at() between.
void reflectances(double n, int direction, double angle, double r0, double& s, double& p);

// The angles that mark the curves of clear media, n1 on the light's side and n2 beyond, in
// degrees: Brewster's angle, atan(n2 / n1), where r_p passes zero, and the critical angle,
// asin(n2 / n1), past which all the light returns; each negative where the media have none (no
// boundary, or n1 < n2). Both the chart's readouts and any two media (model/media.h) take them
// from here.
struct SpecialAngles {
    double brewster;
    double critical;
};
SpecialAngles special_angles(double n1, double n2);

}  // namespace model
