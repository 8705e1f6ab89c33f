// The ray picture's numbers from the complex coefficients of two media.
#include "model/rays.h"

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "model/physics.h"

namespace model {

namespace {

// Works out the rays for two media in ray_values() and for each medium of a stack in stack_rays(),
// both from the index component along the boundary, which is the same in every medium. The names
// here are indexed by the value of RayPolarisation, so their order must match the enum's in both
// directions of the conversion.
const char* const polarisation_names[ray_polarisation_count] = {"unpolarised", "s", "p", "both"};

}  // namespace

bool parse_ray_polarisation(const std::string& text, RayPolarisation& polarisation)
{
    for (int k = 0; k < ray_polarisation_count; ++k)
        if (text == polarisation_names[k]) {
            polarisation = static_cast<RayPolarisation>(k);
            return true;
        }
    return false;
}

const char* ray_polarisation_name(RayPolarisation polarisation)
{
    return polarisation_names[static_cast<int>(polarisation)];
}

RayValues ray_values(const Media& media, double degrees)
{
    constexpr double radians_per_degree = nearest_pi / 180.0;
    const std::complex<double> q = refracted_normal(media, degrees);
    const double along = degrees == 90 ? media.n1 : media.n1 * std::sin(degrees * radians_per_degree);

    RayValues v{};
    v.absorbed = media.k2 > 0;
    // Equal indices are excluded because at 90 degrees along equals n2 there, although no boundary
    // exists to reflect the light.
    v.total = !v.absorbed && along >= media.n2 && media.n1 != media.n2;
    const Coefficients c = coefficients_at(media, degrees);
    v.rs = v.total ? 1.0 : std::norm(c.rs);
    v.rp = v.total ? 1.0 : std::norm(c.rp);
    v.r = (v.rs + v.rp) / 2;
    v.ts = 1 - v.rs;
    v.tp = 1 - v.rp;
    v.t = 1 - v.r;
    v.refraction = v.total ? -1.0 : std::atan2(along, q.real()) / radians_per_degree;
    // From 1.5 into 1 at 60 degrees, Im q is sqrt(1.6875 - 1) = 0.829 and the depth 0.192
    // wavelengths. At the critical angle Im q is 0, hence the infinity instead of a division by
    // zero.
    if (v.total || v.absorbed)
        v.depth = q.imag() > 0 ? 1 / (2 * nearest_pi * q.imag()) : std::numeric_limits<double>::infinity();
    else
        v.depth = -1;
    return v;
}

std::vector<MediumRay> stack_rays(const Indices& indices, double degrees)
{
    constexpr double radians_per_degree = nearest_pi / 180.0;
    const double along = degrees == 90 ? indices.n1 : indices.n1 * std::sin(degrees * radians_per_degree);
    std::vector<std::complex<double>> media = indices.layers;
    media.push_back(indices.substrate);
    // A negative beyond means that there is no back face. Layers of zero thickness keep their
    // entry here, though stack_at() skips them, so the first rays match indices.layers one to one.
    if (indices.beyond >= 0)
        media.emplace_back(indices.beyond, 0.0);
    std::vector<MediumRay> rays;
    for (const std::complex<double>& n : media) {
        std::complex<double> q = std::sqrt(n * n - along * along);
        // Of the two roots, the one with Im q >= 0 describes a wave that dies away with depth.
        if (q.imag() < 0)
            q = -q;
        MediumRay ray{};
        ray.evanescent = n.imag() < clear_k && along >= n.real() && along > 0;
        ray.angle = ray.evanescent ? -1.0 : std::atan2(along, q.real()) / radians_per_degree;
        // Exactly 0 for a crossed clear medium, so that a tiny k in its data does not show as
        // damping.
        ray.decay = n.imag() < clear_k && !ray.evanescent ? 0.0 : q.imag();
        rays.push_back(ray);
    }
    return rays;
}

}  // namespace model
