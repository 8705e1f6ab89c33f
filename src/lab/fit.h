// The index of refraction that best explains a student's measurements, how sure the fit is of
// it, and the report of both in either language.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "lab/lab_text.h"
#include "lab/measurements.h"

namespace lab {

struct FitOptions {
    int direction = 1;  // 1: light from air into the medium, 2: from the medium into air
    // Readings in any unit (a photodiode's volts): the model is a · R(n) with one common scale a
    // fitted together with n.
    bool free_scale = false;

    // The bench's fits. Any of them, or readings with uncertainties, transmittances or angles
    // below 0, make the fit one of several parameters (least squares, or a censored likelihood
    // with a floor or a ceiling) whose intervals come from its curvature at the best values.
    bool free_offset = false;  // a dark offset b: the model a · R + b
    bool free_angle = false;   // the table's zero θ0: the angle of incidence is the angle read + θ0
    bool relative = false;     // each reading weighted by a share of itself, the share estimated
    // Readings at or below the floor are "at most" it, at or above the ceiling "at least" it;
    // NaN for none.
    double floor = std::numeric_limits<double>::quiet_NaN();
    double ceiling = std::numeric_limits<double>::quiet_NaN();
    double n1 = 0;             // the light's side known (a prism): n is the far side's; 0 for air
    double n2 = 0;             // the far side known: n is the light's side's; 0 for none
    bool n2_complex = false;   // the far side absorbs: its n and k, light from n1 (or air)
};

// A range of n; both ends 0 for none.
struct Range {
    double lower = 0;
    double upper = 0;
};

struct Fit {
    double n = 0;       // the best n, 1.01 to 5.00, not rounded to the chart's steps
    Range interval;     // where the sum of squares stays within the residual variance of its least
    Range second;       // another such range apart from the first, or none
    int values = 0;     // measured values used: every Rs, Rp and R given
    int past_critical = 0;  // of them, those that read 1 for any n near the best: no information on n
    int direction = 1;      // the program's direction the fit was made in
    double rms = 0;         // root mean square of the residuals
    bool free_scale = false;
    double scale = 1;              // a of a · R(n); 1 without a free scale
    double scale_uncertainty = 0;  // its standard uncertainty; 0 without a free scale
    double brewster = 0;           // degrees, at n
    double critical = -1;          // degrees, at n in direction 2; negative in direction 1

    // Warnings, part of the result.
    double poor = 0;            // the residual variance over the scatter of neighbouring values
                                // when the fit is poor; 0 otherwise
    bool fractions = false;     // every value below 1 %, and a hundred times them fit much better
    int better_direction = 0;   // the other direction when it fits much better; 0 otherwise
    double better_rms = 0;      // its rms residual
    int slip_row = -1;          // the row whose value stands out from the fit, or -1
    long slip_line = 0;         // that row's line of the file; 0 when not known
    int slip_column = 0;        // 0 Rs, 1 Rp, 2 R
    double slip_angle = 0;      // its angle and reading
    double slip_value = 0;

    // The bench's fits (FitOptions); none of it is set by a fit of n alone.
    double known = 0;              // the other medium's index, with medium 1 or 2
    double offset = 0, offset_uncertainty = 0;
    double theta0 = 0, theta0_uncertainty = 0;  // degrees
    double k = 0, k_uncertainty = 0, correlation = 0;
    double principal = -1;         // degrees, of a metal at n and k
    double chi_square = 0;         // with the readings' own uncertainties, for the freedom
    struct Open {
        const char* name;  // n, k, θ0, the scale or the offset
        double uncertainty;
    };
    std::vector<Open> not_fixed;   // parameters the data leave open
    int medium = 0;                // n is: 0 by the direction, 1 the far side behind n1, 2 n1 before n2
    int freedom = 0;
    int censored = 0;              // readings at the floor or the ceiling
    bool bench = false;
    bool free_offset = false;
    bool free_angle = false;
    bool n2_complex = false;
    bool weighted = false;         // the readings' own uncertainties
};

// Least squares over every measured value against its model curve at its angle, for the
// direction of the options and n anywhere in 1.01 to 5.00: a scan of the whole range, then a
// refinement of the deepest dips on all the values. The interval is where the sum of squares
// rises by no more than the residual variance, the variance counted over the values that depend
// on n. `lines` (may be nullptr) gives each row's line of the file for the warnings. Returns
// Text::none and fills `fit`, or the reason there is no result (fit then undefined). The program
// state is neither read nor changed.
Note fit_n(const Measurement* rows, const long* lines, int count, const FitOptions& options, Fit& fit);

// The report's lines, without newlines: n with its interval, the second range, the scale, the
// warnings, then Brewster's angle and, in direction 2, the critical angle at n.
std::vector<std::string> fit_report(const Fit& fit, Lang lang);

}  // namespace lab
