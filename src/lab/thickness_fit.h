// A film's thickness (and its index) from a reflectance spectrum: a global search over the
// thickness fine enough in optical thickness that no fringe order is skipped, a refinement of
// the deepest dips, the interval where the sum of squares rises by the residual variance, and
// the warnings of a poor fit and of what the data leave open.
#pragma once

#include <string>
#include <vector>

#include "lab/lab_text.h"
#include "model/stack.h"

namespace lab {

inline constexpr double fitted_thickness_lowest_nm = 10;
inline constexpr double fitted_thickness_highest_nm = 10000;

struct ThicknessOptions {
    int layer = 1;            // the layer fitted, 1 the light's side's first
    bool fit_index = false;   // its real index too (its k kept)
    bool free_scale = false;  // readings in any unit: a · R fitted with a common scale a
    double degrees = 0;       // the angle of incidence, unpolarised light
};

struct ThicknessFit {
    double d = 0;                  // nm
    double d_lower = 0, d_upper = 0;  // the interval
    double n = 0, n_uncertainty = 0;  // the layer's index at the middle wavelength; fitted with fit_index
    double correlation = 0;        // of d and n with fit_index
    double scale = 1, scale_uncertainty = 0;
    int values = 0;
    double rms = 0;
    double poor = 0;               // residual variance over the neighbours' scatter when poor, else 0
    bool at_limit = false;         // the best thickness at 10 nm or 10 um
    // Other fringe orders whose least lies within 4 residual variances of the best's: their
    // thickness and their sum of squares's rise in residual variances.
    struct Rival {
        double d;
        double rise;
    };
    std::vector<Rival> rivals;
    bool open_index = false;       // with fit_index, n and d not fixed apart (|correlation| > 0.99)
    // The stack at the fitted values, the fit's model to the last bit: with the index fitted, a
    // typed layer's n, or a named layer's factor on its own data (model::factor_lowest to
    // model::factor_highest, within which the fit keeps it).
    model::Stack stack;
};

// Fits options.layer of `stack` to the reflectances `R` (fractions, or any unit with a free
// scale) at the wavelengths `nm` (rising), the stack taken with its media's dispersion. The
// layer's thickness in `stack` plays no part in the search; its index is the start of the
// index's fit. Returns no note and fills `fit`, or the reason there is no result.
Note fit_thickness(const model::Stack& stack, const std::vector<double>& nm, const std::vector<double>& R,
                   const ThicknessOptions& options, ThicknessFit& fit);

// The report's lines in `lang`, without newlines.
std::vector<std::string> thickness_report(const ThicknessFit& fit, const ThicknessOptions& options, Lang lang);

}  // namespace lab
