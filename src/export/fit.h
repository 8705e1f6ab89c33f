// The index of refraction that best explains a student's measurements.
#pragma once

#include <string>

#include "export/measurements.h"

namespace exporter {

struct Fit {
    double n = 0;            // the best n, 1.01 to 5.00, not rounded to the chart's steps
    double uncertainty = 0;  // its standard uncertainty from the fit
    int values = 0;          // measured values used: every Rs, Rp and R given
    double rms = 0;          // root mean square of the residuals
};

// Least squares over every measured value against its model curve at its angle, for the program
// state's direction mn and n anywhere in 1.01 to 5.00. The global best n: a scan of the whole
// range, then a refinement of the best few dips on all the values. Returns "" and fills `fit`, or
// the reason there is no fit. Leaves en as it found it.
std::string fit_n(const Measurement* rows, int count, Fit& fit);

// "n = 1.517 ± 0.004 from 28 values (rms residual 0.0031)", n and ± to the decimal that the
// uncertainty supports.
std::string fit_text(const Fit& fit);

}  // namespace exporter
