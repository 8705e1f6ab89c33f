// Each view's values at each angle, from the two media's coefficients.
#include "model/views.h"

#include <iterator>

#include "model/n_rule.h"
#include "model/samples.h"

namespace model {

namespace {

// Turns a pair of media into rows of numbers, or CSV text, for the view asked for. One table,
// indexed by the view's enum value, supplies its name, header and column count. view_rows() takes
// the chart's own rows for a reflectance view of a chart pair and otherwise computes each angle
// through row_at(); view_csv() formats what it returns.
struct ViewInfo {
    const char* name;
    const char* header;
    int columns;
};

// The order must be that of View's enumerators: info() indexes by the enum's value and
// parse_view() casts an index back. The assertion below checks only the count, so a swapped pair
// would still compile.
const ViewInfo views[] = {
    {"R", curves_header, 4},
    {"T", "angle_deg,Ts,Tp,T_avg", 3},
    {"amplitude", "angle_deg,rs_re,rs_im,rp_re,rp_im", 4},
    {"phase", "angle_deg,phase_s_deg,phase_p_deg,phase_diff_deg", 3},
};
static_assert(std::size(views) == view_count, "a name and a header for every view");

const ViewInfo& info(View view)
{
    return views[static_cast<int>(view)];
}

// Values beyond the view's columns stay 0, as the fourth does for transmittance and phase.
TableRow row_at(View view, const Media& media, double angle, int tenths)
{
    TableRow row{angle, tenths, {0, 0, 0, 0}};
    if (view == View::reflectance || view == View::transmittance) {
        double s = 0, p = 0;
        reflectances_at(media, angle, s, p);
        const double average = (s + p) / 2;
        if (view == View::reflectance)
            row.values[0] = s, row.values[1] = p, row.values[2] = average, row.values[3] = 1 - average;
        else
            row.values[0] = 1 - s, row.values[1] = 1 - p, row.values[2] = 1 - average;
        return row;
    }
    const Coefficients r = coefficients_at(media, angle);
    if (view == View::amplitude) {
        // Adding zero makes a negative zero, which the complex arithmetic may leave in a part
        // that is zero (and arg() then in a phase), a plain 0.
        row.values[0] = r.rs.real() + 0.0, row.values[1] = r.rs.imag() + 0.0;
        row.values[2] = r.rp.real() + 0.0, row.values[3] = r.rp.imag() + 0.0;
    } else {
        // Each phase lies within a half turn of 0, but their difference may not: s = 170 and p =
        // -170 give -340, hence the wrap.
        const double s = phase_degrees(r.rs), p = phase_degrees(r.rp);
        row.values[0] = s + 0.0, row.values[1] = p + 0.0, row.values[2] = wrapped_degrees(p - s) + 0.0;
    }
    return row;
}

}  // namespace

// The match is exact, case included; without one `view` is left as it was.
bool parse_view(const std::string& text, View& view)
{
    for (int k = 0; k < view_count; ++k)
        if (text == views[k].name) {
            view = static_cast<View>(k);
            return true;
        }
    return false;
}

const char* view_name(View view)
{
    return info(view).name;
}

const char* view_header(View view)
{
    return info(view).header;
}

std::vector<TableRow> view_rows(View view, const Media& media, const std::vector<double>& angles)
{
    std::vector<TableRow> rows;
    double n = 0;
    int direction = 1;
    if (view == View::reflectance && chart_pair(media, n, direction)) {
        for (const Row& r : angles.empty() ? curve_rows(n, direction) : probe_rows(n, direction, angles))
            rows.push_back(TableRow{r.angle, r.tenths, {r.s, r.p, r.average, r.transmittance}});
        return rows;
    }
    if (!angles.empty()) {
        for (const double angle : angles)
            rows.push_back(row_at(view, media, angle, -1));
        return rows;
    }
    for (int m = 0; m <= last_vertex; ++m)
        rows.push_back(row_at(view, media, vertex_angle(m), vertex_tenths(m)));
    return rows;
}

bool window_chart(View view, const Media& media, double& n, int& direction)
{
    double pair_n = 0;
    int pair_direction = 1;
    // chart_pair() must run before the tests of pair_n, which it fills. An n of 1.515 fails the
    // last test, having more than two decimals. The caller's `n` and `direction` change only on
    // success.
    if (view != View::reflectance || !chart_pair(media, pair_n, pair_direction) || pair_n < n_lowest ||
        pair_n > n_highest || shown_n(pair_n) != pair_n)
        return false;
    n = pair_n, direction = pair_direction;
    return true;
}

std::string view_csv(View view, const Media& media, const std::vector<double>& angles)
{
    return table_text(info(view).header, info(view).columns, view_rows(view, media, angles));
}

}  // namespace model
