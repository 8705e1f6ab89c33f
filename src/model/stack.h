// Reflection at a stack of thin films: the light's medium, coherent layers from the light's
// side, each of a complex index and a thickness, and the substrate, infinite or a thick slab
// that also reflects from its back face, incoherently. Two media (model/media.h) are the stack
// without layers, and keep their numbers to the last bit.
//
// Conventions as model/media.h has them: e^(-i w t), N = n + i k, in every medium
// q = N cos(theta) = sqrt(N^2 - (n1 sin(theta_i))^2) on the branch Im q >= 0 (the wave decays
// away from the light), and at each interface of media a, b
//   r_s = (q_a - q_b) / (q_a + q_b),  r_p = (N_b^2 q_a - N_a^2 q_b) / (N_b^2 q_a + N_a^2 q_b),
// so that r_p = -r_s at normal incidence; this is the exact two-media model, without the chart's
// rule that counts a refraction sine above 0.9999 as total reflection. The stack's coefficient
// comes from the substrate up, one interface at a time,
//   r = (r_ab + r' e^(2 i beta)) / (1 + r_ab r' e^(2 i beta)),  beta = 2 pi d q_b / lambda,
// where |e^(2 i beta)| <= 1 on that branch: no layer of any thickness or absorption overflows.
//
// Powers: R; T, the power that crosses the substrate's top face (absorbed in it when it absorbs),
// or with a back face the power that leaves through it; A = 1 - R - T, absorbed in the layers.
#pragma once

#include <complex>
#include <string>
#include <vector>

#include "model/media.h"
#include "model/nk.h"

namespace model {

// A medium of the stack: a typed index, or a named medium with its data against the wavelength.
struct Medium {
    std::complex<double> index{1.0, 0.0};  // typed; for a name the index without a wavelength
    const NkTable* table = nullptr;         // a name's data, or null for a typed index
    const char* name = nullptr;             // as the messages name it, or null for a typed index
    double factor = 1;                      // a name's real index times it at every wavelength
};

// The named media of films: the eight of model::named_media, which keep their constants without
// a wavelength, and MgF2, TiO2 (rutile, ordinary ray), SiO2 (fused silica), ZnS and copper, which
// take their data at the helium-neon line there. Their Japanese names too.
struct FilmMedium {
    const char* name;
    const char* japanese;
    const char* table;  // the input of data/nktbl it follows
};
extern const FilmMedium film_media[];
extern const int film_medium_count;

// The wavelength of the named media's constants: without --wavelength the stack is at this one.
inline constexpr double helium_neon_nm = 632.8;

// The named medium that a text names, as named_medium() reads names (any letter case, the
// Japanese name, "aluminum"), or false.
bool film_medium(const std::string& typed, Medium& medium);

// Every name film_medium() takes, comma-separated, for the messages that refuse another.
std::string film_medium_names();

// The limits of a layer.
inline constexpr int layers_most = 200;
inline constexpr double thickness_highest_nm = 100000;
inline constexpr double layer_n_lowest = 0.01;
inline constexpr double layer_n_highest = 10;

// A named layer's dispersion scaled, as a fit of its index leaves it: "MgF2*1.0081", the factor
// on its real index from 0.5 to 2 with at most six decimals.
inline constexpr double factor_lowest = 0.5;
inline constexpr double factor_highest = 2;
inline constexpr int factor_decimals = 6;

// "" for a medium of its own index, else its factor as the layers' text writes it, to six
// decimals: "*1.0081".
std::string factor_text(const Medium& medium);

struct Film {
    Medium medium;
    double thickness_nm;
};

struct Stack {
    Medium light;              // clear: its real part is taken
    std::vector<Film> layers;  // from the light's side
    Medium substrate;
    bool back = false;         // the substrate is a thick slab with a back face into `beyond`
    Medium beyond;
    bool dispersive = false;   // named media follow their data (else their constants)
};

// The stack of two media.
Stack stack_of(const Media& media);

// A medium's index at `nm`: a name's data when the stack is dispersive, else its constant; its
// real part times the medium's factor.
std::complex<double> index_at(const Medium& medium, double nm, bool dispersive);

// Reads the text of --layers: MEDIUM:THICKNESS items separated by commas, MEDIUM a name
// (film_medium()), a name and a factor on its real index NAME*F, or an index N or N+Ki (n from 0.01 to 10, k to
// 20, at most four decimals), THICKNESS in nm from 0 to 100000 (100 um), at most four decimals;
// at most 200 items. Fills `films` and returns "", or returns the problem naming the item and
// the character at fault.
std::string parse_layers(const std::string& layers_text, std::vector<Film>& films);

// The wavelengths (nm) where every named medium of the stack has data: [lowest, highest]; all
// wavelengths (0, infinity) for a stack of typed indices.
void shared_range(const Stack& stack, double& lowest, double& highest);

// The first named medium of the stack, from the light's side, without data at every wavelength
// from `from` to `to`, or null.
const Medium* medium_without_data(const Stack& stack, double from, double to);

// "" when every named medium of the stack has data at every wavelength from `from` to `to`, else
// the first that lacks them and its range, "TiO2 has data from 430 to 1530 nm".
std::string range_problem(const Stack& stack, double from, double to);

// The stack's indices at one wavelength: what stack_at() computes with.
struct Indices {
    double n1 = 1;
    std::vector<std::complex<double>> layers;
    std::vector<double> thickness_nm;
    std::complex<double> substrate{1.0, 0.0};
    double beyond = -1;  // the back face's far index, or negative without a back face
};
Indices indices_at(const Stack& stack, double nm);

struct StackResult {
    std::complex<double> rs, rp;  // the amplitude coefficients of the top of the stack
    double Rs, Rp;                // with a back face the slab's whole reflection, incoherent
    double Ts, Tp;
};

// The stack at `nm` nanometres and `degrees` of incidence, 0 to 90 (the sine and cosine of 0 and
// 90 exact). Without layers and back face it is the two media's coefficients_at() and
// reflectances_at(), T = 1 - R, to the last bit.
StackResult stack_at(const Indices& x, double nm, double degrees);

// The same at the stack's indices at `nm`.
StackResult stack_at(const Stack& stack, double nm, double degrees);

}  // namespace model
