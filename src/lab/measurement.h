// One row of a student's measurements: what the reader gives, the fit takes and the chart's points
// layer draws.
#pragma once

namespace lab {

// The angle of incidence in degrees and the reflectances of s, p and unpolarised light as
// fractions; a value not measured is NaN.
struct Measurement {
    double angle;
    double s, p, average;
};

}  // namespace lab
