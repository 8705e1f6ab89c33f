// The quantities of the lesson as views of one pair of media: each a table of values against the
// angle of incidence, at the chart's 451 angles or at angles of the user's.
#pragma once

#include <string>
#include <vector>

#include "model/csv.h"
#include "model/media.h"

namespace model {

enum class View {
    reflectance,    // R_s, R_p, their average and 1 - average: the chart of the window
    transmittance,  // T_s, T_p and their average, each 1 - R
    amplitude,      // r_s and r_p as real and imaginary parts
    phase,          // arg r_s, arg r_p and their difference, in degrees
};
inline constexpr int view_count = 4;

// "R", "T", "amplitude" or "phase", the names that messages list from here. True when one of them.
bool parse_view(const std::string& text, View& view);
const char* view_name(View view);
// The header of the view's CSV: "angle_deg,Rs,Rp,R_avg,T_avg" for the reflectance view.
const char* view_header(View view);

// The view's values at `angles` (degrees, 0 to 90; the row's tenths -1), or, when `angles` is
// empty, at the chart's 451 angles, 0 to 90 every 0.2 degrees. For the chart's pair of media the
// reflectance view is exactly curve_rows() and probe_rows().
std::vector<TableRow> view_rows(View view, const Media& media, const std::vector<double>& angles);

// True when the view of the media is the window's own chart: the reflectance view of air and a
// clear medium whose n the chart shows as it is (1.01 to 5.00, two decimals). `n` and
// `direction` are then the chart's state for it.
bool window_chart(View view, const Media& media, double& n, int& direction);

// The view's table as CSV: a header row (for the reflectance view exactly csv_text()'s), then
// the rows.
std::string view_csv(View view, const Media& media, const std::vector<double>& angles);

}  // namespace model
