// One row of a student's measurements: what the reader gives, the fit takes and the chart's points
// layer draws.
#pragma once

#include <limits>

namespace lab {

// The readings' columns in the order of Measurement's values and uncertainties.
enum ValueColumn { rs_value, rp_value, r_value, ts_value, tp_value, t_value, value_columns };

// The angle of incidence in degrees and the reflectances of s, p and unpolarised light as
// fractions; a value not measured is NaN. Beside them the transmittances, and each reading's
// standard uncertainty where the file gives one (0: none given). A logger's angles may be
// negative, the side of the normal kept for a fit of the table's zero.
struct Measurement {
    double angle;
    double s, p, average;
    double ts = std::numeric_limits<double>::quiet_NaN();
    double tp = std::numeric_limits<double>::quiet_NaN();
    double taverage = std::numeric_limits<double>::quiet_NaN();
    double uncertainty[value_columns] = {};
};

// The reading of a column.
inline double reading(const Measurement& m, int column)
{
    return column == rs_value ? m.s : column == rp_value ? m.p : column == r_value ? m.average
         : column == ts_value ? m.ts : column == tp_value ? m.tp : m.taverage;
}

inline double& reading(Measurement& m, int column)
{
    return column == rs_value ? m.s : column == rp_value ? m.p : column == r_value ? m.average
         : column == ts_value ? m.ts : column == tp_value ? m.tp : m.taverage;
}

}  // namespace lab
