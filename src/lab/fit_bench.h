// The bench's fits, beside the fit of n alone (lab/fit.h, whose fit_n() hands them over): several
// parameters at once, for the lab's own sources only.
#pragma once

#include <vector>

#include "lab/fit.h"

namespace lab {

// Whether the options or the rows need the fit of several parameters: a free offset or angle,
// weights, a floor or a ceiling, a known medium or a metal, or rows with uncertainties,
// transmittances or angles below 0.
bool needs_bench_fit(const Measurement* rows, int count, const FitOptions& options);

// fit_n() for such options and rows: Text::none with `fit` filled (fit.bench true), or the reason
// there is no result.
Note bench_fit(const Measurement* rows, const long* lines, int count, const FitOptions& options, Fit& fit);

// One residual of a fit, for its warnings.
struct Residual {
    int row;
    int column;
    double angle;
    double value;
};

// The residual variance over the scatter between neighbouring values in angle, in each column:
// about 1 when the residuals are noise, large when they follow a curve of their own. 0 when
// there are too few neighbours to tell. Sorts `r` by column and angle.
double systematic_ratio(std::vector<Residual>& r, double variance, double floor);

}  // namespace lab
