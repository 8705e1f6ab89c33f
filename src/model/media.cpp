// The Fresnel coefficients of two media in complex arithmetic, the angles that mark them, and
// the indices as a user gives them.
#include "model/media.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/decimal.h"
#include "model/folding.h"
#include "model/n_rule.h"
#include "model/physics.h"

namespace model {

namespace {

using complex = std::complex<double>;

constexpr double radians_per_degree = nearest_pi / 180.0;

double degrees_of(double radians)
{
    return radians / radians_per_degree;
}

// R_p at `degrees`, for the search of its minimum.
double p_reflectance(const Media& media, double degrees)
{
    return std::norm(coefficients_at(media, degrees).rp);
}

// The principal angle of an absorbing medium: R_p falls from normal incidence to one minimum and
// climbs to 1 at grazing incidence. A scan every 0.5 degrees brackets the minimum, and a golden
// section search closes in on it until the bracket stops shrinking.
double principal_angle(const Media& media)
{
    // Index of the lowest sample so far, in half degrees. The strict comparison below keeps the
    // first of equal samples.
    int best = 0;
    double lowest = p_reflectance(media, 0);
    for (int k = 1; k <= 180; ++k) {
        const double r = p_reflectance(media, k * 0.5);
        if (r < lowest)
            lowest = r, best = k;
    }
    // The minimum lies within one step of the best sample: best = 150 gives the bracket 74.5 to
    // 75.5. At either end of the scan the bracket stops at 0 or 90.
    double a = best > 0 ? (best - 1) * 0.5 : 0.0, b = best < 180 ? (best + 1) * 0.5 : 90.0;
    // With this ratio, about 0.618, one inner point of the old bracket is also an inner point of
    // the new one, so each turn below needs only one new reflectance.
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
    double f1 = p_reflectance(media, x1), f2 = p_reflectance(media, x2);
    // A bracket of 1 degree falls below 1e-12 after about 58 turns; the count of 200 only
    // guarantees an end.
    for (int k = 0; k < 200 && b - a > 1e-12; ++k) {
        // The lower of the two inner values tells which outer piece cannot hold the minimum: the
        // one beyond x2 here, the one before x1 otherwise.
        if (f1 <= f2) {
            b = x2, x2 = x1, f2 = f1;
            x1 = b - golden * (b - a);
            f1 = p_reflectance(media, x1);
        } else {
            a = x1, x1 = x2, f1 = f2;
            x2 = a + golden * (b - a);
            f2 = p_reflectance(media, x2);
        }
    }
    return (a + b) / 2;
}

}  // namespace

void sine_cosine(double degrees, double& s, double& c)
{
    // The computed cosine of 90 degrees is about 6e-17, not 0, because pi is rounded. At 0 degrees
    // the library functions are exact already.
    if (degrees == 90) {
        s = 1, c = 0;
    } else {
        s = std::sin(degrees * radians_per_degree);
        c = std::cos(degrees * radians_per_degree);
    }
}

Media air_and(double n, int direction) noexcept
{
    return direction == direction_from_air ? Media{1.0, n, 0.0} : Media{n, 1.0, 0.0};
}

bool chart_pair(const Media& media, double& n, int& direction)
{
    // Air is recognised by an index of exactly 1. Two media of index 1 are no pair, and `n` and
    // `direction` are left alone on false.
    if (media.k2 != 0)
        return false;
    if (media.n1 == 1 && media.n2 > 1) {
        n = media.n2, direction = direction_from_air;
        return true;
    }
    if (media.n2 == 1 && media.n1 > 1) {
        n = media.n1, direction = direction_from_medium;
        return true;
    }
    return false;
}

MediaFault media_out_of_range(const Media& m)
{
    if (!(m.n1 >= media_n_lowest && m.n1 <= media_n_highest))
        return MediaFault::n1;
    // Checked before n2, whose limits depend on it: n2 = 0.2 is refused with k2 = 0 but accepted
    // with k2 = 3. The negated tests refuse a NaN as well.
    if (!(m.k2 >= 0 && m.k2 <= k_highest))
        return MediaFault::k2;
    const bool clear = m.k2 == 0;
    if (!(m.n2 >= (clear ? media_n_lowest : absorbing_n_lowest) &&
          m.n2 <= (clear ? media_n_highest : absorbing_n_highest)))
        return MediaFault::n2;
    return MediaFault::none;
}

std::string media_range(MediaFault fault, bool absorbing)
{
    double lowest = media_n_lowest, highest = media_n_highest;
    if (fault == MediaFault::k2)
        lowest = 0, highest = k_highest;
    else if (fault == MediaFault::n2 && absorbing)
        lowest = absorbing_n_lowest, highest = absorbing_n_highest;
    char words[32];
    std::snprintf(words, sizeof words, "%g to %g", lowest, highest);
    return words;
}

std::string media_problem(const Media& m)
{
    const MediaFault fault = media_out_of_range(m);
    switch (fault) {
    case MediaFault::n1:
    case MediaFault::k2:
        return std::string(fault == MediaFault::n1 ? "n1" : "k2") + " must be from " + media_range(fault);
    case MediaFault::n2:
        return m.k2 == 0 ? "n2 must be from " + media_range(fault) + " (from " + media_range(fault, true) +
                               " with k2 above 0)"
                         : "n2 must be from " + media_range(fault, true) + " with k2 above 0";
    case MediaFault::none:
    // Only read_media() reports this fault; media_out_of_range() does not return it, so there is
    // nothing to word here.
    case MediaFault::k2_beside_name:
        break;
    }
    return "";
}

MediaFault read_media(const std::string* n1, const std::string* n2, const std::string* k2, Media& media)
{
    // Everything is read into a local copy, so a fault found late leaves the caller's media
    // untouched.
    Media read = air_and(n_start, direction_from_air);
    double k = 0;
    // parse_index() checks the upper bound only, so the lower one is tested here. A k other than 0
    // means an absorbing medium was named, such as "gold", which cannot be the light's side.
    if (n1 != nullptr &&
        (!parse_index(*n1, media_n_highest, true, read.n1, k) || k != 0 || read.n1 < media_n_lowest))
        return MediaFault::n1;
    // parse_index() writes k only for a name, so -1 survives a plain number: "1.33" leaves it,
    // while "water" sets 0 and counts as named.
    k = -1;
    // The wider bound of 10 applies here because k2 is not read yet; an n2 of 7 with k2 = 0 is
    // left for media_problem() to refuse.
    if (n2 != nullptr && !parse_index(*n2, absorbing_n_highest, true, read.n2, k))
        return MediaFault::n2;
    const bool named = k >= 0;
    if (named)
        read.k2 = k;
    double unused = 0;
    if (k2 != nullptr && !parse_index(*k2, k_highest, false, read.k2, unused))
        return MediaFault::k2;
    if (named && k2 != nullptr)
        return MediaFault::k2_beside_name;
    media = read;
    return MediaFault::none;
}

complex refracted_normal(const Media& m, double degrees)
{
    const complex n2(m.n2, m.k2);
    double s = 0, c = 0;
    sine_cosine(degrees, s, c);
    // q = sqrt(N2^2 - (n1 sin(theta_i))^2); on the real axis (a clear medium below the critical
    // angle) the positive root.
    const double along = m.n1 * s;
    complex q = std::sqrt(n2 * n2 - along * along);
    // std::sqrt gives the root with a real part of at least 0, whose imaginary part may be
    // negative; such a wave would grow into medium 2, so the sign is turned. From 1.5 into 1 at
    // grazing incidence, q is the root of -1.25, about 1.118i.
    if (q.imag() < 0 || (q.imag() == 0 && q.real() < 0))
        q = -q;
    return q;
}

Coefficients coefficients_at(const Media& m, double degrees)
{
    const complex n2(m.n2, m.k2);
    // Without this, identical media at 90 degrees would give 0/0, as both the cosine and the
    // refracted normal vanish there.
    if (n2 == complex(m.n1, 0))
        return {0.0, 0.0};
    // At normal incidence the two polarisations are one: r_p = -r_s exactly.
    if (degrees == 0) {
        // From 1 into 1.5, r is -0.2, so rs = -0.2, rp = 0.2 and both reflectances are 0.04.
        const complex r = (m.n1 - n2) / (m.n1 + n2);
        return {r, -r};
    }
    double s = 0, c = 0;
    sine_cosine(degrees, s, c);
    const BoundaryTerms<complex> r = boundary_terms(m.n1, n2, c, refracted_normal(m, degrees));
    return {r.s_above / r.s_below, r.p_above / r.p_below};
}

void reflectances_at(const Media& media, double degrees, double& s, double& p)
{
    double n = 0;
    int direction = 1;
    if (chart_pair(media, n, direction)) {
        const double r0 = normal_coefficient_at(n);
        reflectances(n, direction, degrees, r0, s, p);
        return;
    }
    // Past the critical angle of clear media all the light returns: 1 exactly, which the
    // magnitude of a complex quotient misses by a unit in the last place.
    double sine = 0, cosine = 0;
    sine_cosine(degrees, sine, cosine);
    // From 1.5 into 1 at 42 degrees, 1.5 sin = 1.004 reaches n2 and the light returns whole. Equal
    // indices are excluded because at 90 degrees they would meet the first condition, though they
    // reflect nothing.
    if (media.k2 == 0 && media.n1 * sine >= media.n2 && media.n1 != media.n2) {
        s = p = 1;
        return;
    }
    const Coefficients r = coefficients_at(media, degrees);
    s = std::norm(r.rs);
    p = std::norm(r.rp);
}

double phase_degrees(complex z)
{
    // std::arg may return -pi when the imaginary part is a negative zero; the wrap makes that 180.
    return wrapped_degrees(degrees_of(std::arg(z)));
}

double wrapped_degrees(double degrees)
{
    // fmod keeps the sign and leaves a magnitude below 360, so a single turn added or taken away
    // is enough: 340 becomes -20, -190 becomes 170 and -180 becomes 180.
    double d = std::fmod(degrees, 360.0);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    return d;
}

MediaAngles media_angles(const Media& m)
{
    // The angles start at -1, meaning none, and k2 decides which of them are looked for.
    MediaAngles a{-1, -1, -1, std::norm(coefficients_at(m, 0).rs)};
    if (m.k2 > 0) {
        a.principal = principal_angle(m);
    } else {
        const SpecialAngles clear = special_angles(m.n1, m.n2);
        a.brewster = clear.brewster;
        a.critical = clear.critical;
    }
    return a;
}

namespace {

// The medium named by text already folded.
const NamedMedium* named_folded(std::string text)
{
    // Only the bytes A to Z change, whatever the locale, so the UTF-8 bytes of a Japanese name
    // still compare equal.
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    // The American spelling beside the name.
    if (text == "aluminum")
        text = "aluminium";
    for (const NamedMedium& medium : named_media)
        if (text == medium.name || text == medium.japanese)
            return &medium;
    return nullptr;
}

}  // namespace

const NamedMedium* named_medium(const std::string& typed)
{
    return named_folded(folded(typed.data(), typed.data() + typed.size()));
}

bool parse_index(const std::string& typed, double highest, bool named, double& n, double& k)
{
    const std::string text = folded(typed.data(), typed.data() + typed.size());
    // A name is tried before a number and is not held to `highest`. When the text is a number, k
    // is not written, which read_media() relies on.
    if (const NamedMedium* medium = named ? named_folded(text) : nullptr) {
        n = medium->n, k = medium->k;
        return true;
    }
    double value = 0;
    // The reader takes a whole bound, so a fractional `highest` would be cut down; the limits of
    // 5, 10 and 20 are whole.
    if (!read_decimal(text, static_cast<long>(highest), media_decimals, value))
        return false;
    n = value;
    return true;
}

}  // namespace model
