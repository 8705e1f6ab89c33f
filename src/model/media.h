// Reflection at the boundary of any two media: the light's side of index n1 and a far side of
// complex index N2 = n2 + i k2, which may absorb (a metal). The chart's own model is the case of
// air on one side and a clear medium on the other; this is the whole lesson around it: the
// amplitude coefficients with their signs, their phases, the reflectances and transmittances,
// and the angles that mark them.
//
// Conventions: time dependence e^(-i w t) and N = n + i k; cos(theta_t) is the root of
// 1 - (n1 sin(theta_i) / N2)^2 on the branch where Im(N2 cos(theta_t)) >= 0, so that the wave
// decays into medium 2; then
//   r_s = (n1 cos(theta_i) - N2 cos(theta_t)) / (n1 cos(theta_i) + N2 cos(theta_t))
//   r_p = (N2 cos(theta_i) - n1 cos(theta_t)) / (N2 cos(theta_i) + n1 cos(theta_t))
// so that r_p = -r_s at normal incidence; R = |r|^2, T = 1 - R; a phase is arg r in degrees in
// (-180, 180], and the difference of the phases, p's less s's, is wrapped to the same range.
#pragma once

#include <complex>
#include <string>

namespace model {

struct Media {
    double n1;  // the light's side: real, 1 to 5
    double n2;  // the far side's real part: 1 to 5 when k2 is 0, else 0.01 to 10
    double k2;  // the far side's extinction coefficient: 0 to 20
};

// The limits of each index, and of the decimals a user may give.
inline constexpr double media_n_lowest = 1.0;
inline constexpr double media_n_highest = 5.0;
inline constexpr double absorbing_n_lowest = 0.01;
inline constexpr double absorbing_n_highest = 10.0;
inline constexpr double k_highest = 20.0;
inline constexpr int media_decimals = 4;

// The chart's pair: air and a medium of index n, with the light coming from air (direction 1)
// or from the medium (any other).
Media air_and(double n, int direction) noexcept;

// True when the media are a pair the chart's own model draws: air on one side, the other clear
// and denser; `n` and `direction` are then set as the chart has them.
bool chart_pair(const Media& media, double& n, int& direction);

// Which index of the media a user gave is wrong.
enum class MediaFault {
    none,
    n1,
    n2,
    k2,
    k2_beside_name,  // a k2 given beside a medium named in n2, which gives its own
};

// The limits of the index that a fault names, in words: "1 to 5"; for n2 a clear medium's, or
// with `absorbing` a metal's ("0.01 to 10").
std::string media_range(MediaFault fault, bool absorbing = false);

// The index outside its limits, the first of n1, k2 and n2 (n2's limits follow k2); none when
// all lie within them.
MediaFault media_out_of_range(const Media& media);

// "" when the media lie within their limits, else the problem in words, naming the index.
std::string media_problem(const Media& media);

// The media as a user gives them, each text null where not given (then 1, 1.33 and 0): n1 a
// clear medium by its index or name, n2 any medium by its index (up to 10) or name, a name
// giving k2 too, and k2 an index up to 20, each as parse_index() reads it. Stores them and
// returns none, or returns the first index that cannot be read and leaves `media` alone; their
// limits together are media_problem()'s.
MediaFault read_media(const std::string* n1, const std::string* n2, const std::string* k2, Media& media);

struct Coefficients {
    std::complex<double> rs;
    std::complex<double> rp;
};

// N2 cos(theta_t) at `degrees` from 0 to 90: the root of N2^2 - (n1 sin(theta_i))^2 on the branch
// where its imaginary part is not negative (the positive root where it is real), so that the
// wave decays into medium 2; with the sine of 90 degrees taken as 1.
std::complex<double> refracted_normal(const Media& media, double degrees);

// The amplitude coefficients at `degrees` from 0 to 90, exact at both ends (the sine and cosine
// of 0 and 90 degrees are taken as 0 and 1, not computed). Identical media reflect nothing.
Coefficients coefficients_at(const Media& media, double degrees);

// The sine and cosine of an angle of incidence, exact at grazing incidence (1 and 0 at 90).
void sine_cosine(double degrees, double& s, double& c);

// The reflectances of s and p light. For the chart's pair they are the chart's numbers to the
// last bit (model/physics.h, with its own threshold of total reflection); for any other pair
// the squared magnitudes of coefficients_at(), and 1 exactly past a critical angle.
void reflectances_at(const Media& media, double degrees, double& s, double& p);

// arg z in degrees, in (-180, 180].
double phase_degrees(std::complex<double> z);

// An angle difference in degrees brought into (-180, 180].
double wrapped_degrees(double degrees);

// The angles that mark the curves, in degrees, or a negative number where the media have none:
// Brewster's angle (clear media: r_p is zero there), the critical angle (clear media, n1 > n2),
// the principal angle of an absorbing medium (where R_p has its minimum); and the reflectance
// at normal incidence, the same for s and p.
struct MediaAngles {
    double brewster;
    double critical;
    double principal;
    double normal_reflectance;
};
MediaAngles media_angles(const Media& media);

// A medium by name, at the wavelength of the helium-neon laser's line; the sources are in the
// manual.
inline constexpr int named_media_nanometres = 633;
struct NamedMedium {
    const char* name;      // as typed after --n1 or --n2: "water", "gold"
    const char* japanese;  // the page's name for it
    double n;
    double k;
};
inline constexpr NamedMedium named_media[] = {
    {"water", "水", 1.3317, 0},
    {"crown-glass", "クラウンガラス", 1.5151, 0},
    {"fused-silica", "溶融石英", 1.4570, 0},
    {"sapphire", "サファイア", 1.7659, 0},
    {"diamond", "ダイヤモンド", 2.4100, 0},
    {"aluminium", "アルミニウム", 1.37, 7.62},
    {"silver", "銀", 0.056, 4.276},
    {"gold", "金", 0.1834, 3.4332},
};

// The medium that a text names: its name in any letter case ("Gold"), the page's Japanese name
// ("金") or "aluminum" for aluminium, as folded() brings the text to ASCII (full-width letters,
// blanks at either end); null for any other text.
const NamedMedium* named_medium(const std::string& typed);

// An index as a user gives it: a plain decimal with at most four decimals (more only as zeros)
// from 0 to `highest`, which sets `n` only, or, where `named` is true, a medium's name as
// named_medium() reads it, which sets `n` and `k`. The text is first folded (full-width digits
// and point, blanks at either end ignored); it must then be the whole value: no sign, exponent,
// blank within or other characters. The bound is compared with the decimal, never its rounded
// double. True when read; the field, the link and the command line all read indices here.
bool parse_index(const std::string& typed, double highest, bool named, double& n, double& k);

}  // namespace model
