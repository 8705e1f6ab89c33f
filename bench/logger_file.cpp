// The logger's export of bench/logger_file.h, from the window's own model.
#include "logger_file.h"

#include <cmath>
#include <cstdio>

#include "model/fresnel.h"
#include "model/state.h"

namespace bench {

// Builds the table in memory, one fresnel() call per row: the globals en, mn and th go in, and rs
// and rp come out, squared for the two runs.
std::string logger_file(bool radians)
{
    set_start_state();
    en = 1.517;
    mn = 1;
    std::string text = radians ? "Angle (rad) Run #1,Light Intensity (lx) Run #1,Angle (rad) Run #2,"
                                 "Light Intensity (lx) Run #2\n"
                               : "Angle (°) Run #1,Light Intensity (lx) Run #1,Angle (°) Run #2,"
                                 "Light Intensity (lx) Run #2\n";
    for (int k = 0; k < 5000; ++k) {
        const double read = -5 + 90.0 * k / 5000;
        // The first reading, -5, gives 3.5 degrees: fabs folds angles across the normal, where
        // reflection is symmetric.
        th = std::fabs(read + 1.5);
        fresnel();
        // Only the printed angle changes unit; th stays in degrees.
        const double angle = radians ? read * 3.14159265358979 / 180 : read;
        char row[128];
        std::snprintf(row, sizeof row, "%.6f,%.4f,%.6f,%.4f\n", angle, 250 * rs * rs, angle, 250 * rp * rp);
        text += row;
    }
    return text;
}

}  // namespace bench
