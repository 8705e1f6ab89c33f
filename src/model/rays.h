// The numbers of the ray picture at one angle of incidence: where the refracted light goes, the
// shares of the power that each ray carries, and how deep the light reaches into medium 2. The
// exact model of two media (model/media.h), without the chart's rule that counts a refraction
// sine above 0.9999 as total reflection: the picture and `reflectance-export angles --angle`
// show these, and the chart keeps its own numbers.
#pragma once

#include <string>

#include "model/media.h"
#include "model/stack.h"

namespace model {

// Which light a ray picture shows: unpolarised, s or p alone, or s and p side by side.
enum class RayPolarisation { unpolarised, s, p, both };
inline constexpr int ray_polarisation_count = 4;

// "unpolarised", "s", "p" or "both", as the command line and the page name them; true when the
// text is one of them.
bool parse_ray_polarisation(const std::string& text, RayPolarisation& polarisation);
const char* ray_polarisation_name(RayPolarisation polarisation);

struct RayValues {
    // No refracted ray: clear media past the critical angle (n1 sin(theta_i) >= n2).
    bool total;
    // Medium 2 absorbs (k2 > 0): the refracted light dies out within `depth`.
    bool absorbed;
    // The refracted light's direction from the normal, in degrees: atan(n1 sin(theta_i) /
    // Re(N2 cos(theta_t))), Snell's angle for clear media; negative when `total`.
    double refraction;
    // Reflectances |r|^2 of s and p light and of unpolarised light (their mean); 1 exactly past
    // the critical angle.
    double rs, rp, r;
    // What is not reflected, 1 - R: refracted, or for a metal absorbed.
    double ts, tp, t;
    // The field's penetration depth in wavelengths, delta / lambda = 1 / (2 pi Im(N2 cos(theta_t))),
    // where the intensity falls as exp(-2 z / delta): past the critical angle (the evanescent
    // wave; infinite at the critical angle itself) and in a metal; negative where the light
    // travels on undamped.
    double depth;
};

// At `degrees` from 0 to 90 of incidence.
RayValues ray_values(const Media& media, double degrees);

// The light's way through one medium of a stack below the light's: its direction from the
// normal in degrees, atan(n1 sin(theta_i) / Re(q)), Snell's angle n1 sin(theta_i) = n sin(theta)
// in a clear medium; or, in a clear medium past its critical angle (n1 sin(theta_i) >= n), no
// ray but the evanescent wave, whose intensity falls as exp(-4 pi Im(q) z / lambda).
struct MediumRay {
    bool evanescent;
    double angle;  // negative when evanescent
    double decay;  // Im(q): 0 in a clear medium that the light crosses
};

// A glass's data carry a k of 1e-8: below this a medium counts as clear.
inline constexpr double clear_k = 1e-6;

// The stack's media below the light's at `degrees` of incidence: each layer from the light's
// side, then the substrate, then (with a back face) the medium beyond it.
std::vector<MediumRay> stack_rays(const Indices& indices, double degrees);

}  // namespace model
