// The views of a stack of films as tables: today's four against the angle at one wavelength,
// and R or T against the wavelength (a spectrum) or against one layer's thickness (its fringes),
// with the colours of white light that the stack reflects and transmits.
#pragma once

#include <string>
#include <vector>

#include "model/colour.h"
#include "model/csv.h"
#include "model/stack.h"
#include "model/views.h"

namespace model {

enum class FilmView {
    reflectance,    // today's views against the angle
    transmittance,
    amplitude,
    phase,
    spectrum,       // Rs, Rp and R_avg against the wavelength
    spectrum_T,     // Ts, Tp and T_avg
    thickness,      // Rs, Rp and R_avg against one layer's thickness
    thickness_T,
};
inline constexpr int film_view_count = 8;

// Today's names, then "spectrum", "spectrum-T", "thickness" and "thickness-T".
bool parse_film_view(const std::string& text, FilmView& view);
const char* film_view_name(FilmView view);
// The view against the angle of today's views, or false for the new four.
bool angle_view(FilmView view, View& today);
bool transmitted(FilmView view);

// The spectrum's limits, and the thickness view's.
inline constexpr double spectrum_lowest_nm = 200;
inline constexpr double spectrum_highest_nm = 2000;
inline constexpr int sweep_steps = 400;  // rows of a sweep: steps + 1

// Where a view of the stack is taken.
struct FilmSetting {
    double nm = helium_neon_nm;  // the wavelength of the angle and thickness views
    double degrees = 0;          // the angle of incidence of the spectrum and thickness views
    double from_nm = 380, to_nm = 780;
    int vary = 1;                 // the layer whose thickness the thickness view varies, from 1
    double max_thickness_nm = 1000;
};

// The abscissa's range of a sweep, and for a spectrum the part of it that every named medium
// covers: `note` then says what was left out, else "". False when they share none of it.
bool spectrum_range(const Stack& stack, const FilmSetting& setting, double& from, double& to, std::string& note);

// The view's rows: against the angle at the chart's 451 angles (tenths as today's) or at
// `at`; against the wavelength or the thickness at sweep_steps + 1 even steps of the range or
// at `at` (tenths -1). Every value from stack_at().
std::vector<TableRow> film_rows(FilmView view, const Stack& stack, const FilmSetting& setting,
                                const std::vector<double>& at);

// The header row of the view's CSV, and the CSV.
const char* film_header(FilmView view);
std::string film_csv(FilmView view, const Stack& stack, const FilmSetting& setting, const std::vector<double>& at);

// The quarter-wave thickness of layer `vary` (from 1), lambda / (4 Re(N cos theta)), at the
// setting's wavelength and angle; negative where the layer absorbs or its angle is not real.
double quarter_wave_nm(const Stack& stack, const FilmSetting& setting);

// The colour of the white light that the stack reflects (or transmits) at `degrees`, its named
// media following their data: true and `colour`, or false and `why` ("TiO2 has data from 430 to
// 1530 nm, not all of 380-780 nm", or "the substrate absorbs" what is transmitted).
bool film_colour(const Stack& stack, double degrees, bool transmitted, Colour& colour, std::string& why);

}  // namespace model
