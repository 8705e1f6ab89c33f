// Each view of a stack at each abscissa, and its colours.
#include "model/film_views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "model/physics.h"
#include "model/samples.h"

namespace model {

namespace {

// Names and fixed headers of the views, looked up by info() with the FilmView value as the index.
struct FilmViewInfo {
    const char* name;
    const char* header;  // null: today's view's
    int columns;
};

// The rows must stand in the order of the FilmView enumerators, since both info() and
// parse_film_view() turn an index into a view by a plain cast. The assertion below compares only
// the counts, so a new view needs its row at the matching place.
const FilmViewInfo infos[] = {
    {"R", nullptr, 4},
    {"T", nullptr, 3},
    {"amplitude", nullptr, 4},
    {"phase", nullptr, 3},
    {"spectrum", "wavelength_nm,Rs,Rp,R_avg", 3},
    {"spectrum-T", "wavelength_nm,Ts,Tp,T_avg", 3},
    {"thickness", "thickness_nm,Rs,Rp,R_avg", 3},
    {"thickness-T", "thickness_nm,Ts,Tp,T_avg", 3},
};
static_assert(std::size(infos) == film_view_count, "a name and a header for every view");

const FilmViewInfo& info(FilmView view)
{
    return infos[static_cast<int>(view)];
}

// Fills as many values as the view's `columns` in infos: four for reflectance and amplitude, three
// for transmittance and phase, with the last left at 0. `tenths` passes through unchanged, -1
// marking an angle that is not one of the chart's own.
TableRow angle_row(View view, const Indices& x, double nm, double angle, int tenths)
{
    TableRow row{angle, tenths, {0, 0, 0, 0}};
    const StackResult r = stack_at(x, nm, angle);
    switch (view) {
    case View::reflectance:
        row.values[0] = r.Rs, row.values[1] = r.Rp, row.values[2] = (r.Rs + r.Rp) / 2;
        row.values[3] = (r.Ts + r.Tp) / 2;
        break;
    case View::transmittance:
        row.values[0] = r.Ts, row.values[1] = r.Tp, row.values[2] = (r.Ts + r.Tp) / 2;
        break;
    case View::amplitude:
        // As today's view: a plain 0 for a zero part.
        row.values[0] = r.rs.real() + 0.0, row.values[1] = r.rs.imag() + 0.0;
        row.values[2] = r.rp.real() + 0.0, row.values[3] = r.rp.imag() + 0.0;
        break;
    case View::phase: {
        const double s = phase_degrees(r.rs), p = phase_degrees(r.rp);
        // Adding 0.0 turns a negative zero into a plain one. The difference of two phases can
        // leave (-180, 180], so it is wrapped: p = 170 and s = -170 differ by 340, which becomes
        // -20.
        row.values[0] = s + 0.0, row.values[1] = p + 0.0, row.values[2] = wrapped_degrees(p - s) + 0.0;
        break;
    }
    }
    return row;
}

TableRow sweep_row(bool t, double x, const StackResult& r)
{
    const double s = t ? r.Ts : r.Rs, p = t ? r.Tp : r.Rp;
    return TableRow{x, -1, {s, p, (s + p) / 2, 0}};
}

// The abscissas of a sweep: `at`, or the range in even steps, each formed anew.
std::vector<double> abscissas(double from, double to, const std::vector<double>& at)
{
    // Given abscissas are used as they stand, neither sorted nor held to the range.
    if (!at.empty())
        return at;
    std::vector<double> xs;
    // Both ends are included, so 0 to 1000 in 400 steps gives 401 values: 0, 2.5, 5 and so on. The
    // last is `to` itself, so that rounding cannot place it beside the limit.
    for (int k = 0; k <= sweep_steps; ++k)
        xs.push_back(k == sweep_steps ? to : from + (to - from) * k / sweep_steps);
    return xs;
}

}  // namespace

bool parse_film_view(const std::string& text, FilmView& view)
{
    // The match is exact, letter case included, and `view` keeps its value when nothing matches.
    for (int k = 0; k < film_view_count; ++k)
        if (text == infos[k].name) {
            view = static_cast<FilmView>(k);
            return true;
        }
    return false;
}

const char* film_view_name(FilmView view)
{
    return info(view).name;
}

bool angle_view(FilmView view, View& today)
{
    // The cast below holds because FilmView begins with today's views in the order of View; new
    // views must therefore go after them.
    if (static_cast<int>(view) >= view_count)
        return false;
    today = static_cast<View>(view);
    return true;
}

bool transmitted(FilmView view)
{
    return view == FilmView::transmittance || view == FilmView::spectrum_T || view == FilmView::thickness_T;
}

bool spectrum_range(const Stack& stack, const FilmSetting& setting, double& from, double& to, std::string& note)
{
    double lowest = 0, highest = 0;
    shared_range(stack, lowest, highest);
    // The limits are clipped one by one, so they can cross: 380 to 400 nm asked of data that
    // begins at 430 gives from = 430 and to = 400, and the function returns false with the note
    // still set.
    from = std::max(setting.from_nm, lowest);
    to = std::min(setting.to_nm, highest);
    note.clear();
    if (from != setting.from_nm || to != setting.to_nm) {
        char words[160];
        std::snprintf(words, sizeof words, "drawn from %g to %g nm, where every medium has data (%s)", from, to,
                      range_problem(stack, setting.from_nm, setting.to_nm).c_str());
        note = words;
    }
    return from < to;
}

std::vector<TableRow> film_rows(FilmView view, const Stack& stack, const FilmSetting& setting,
                                const std::vector<double>& at)
{
    std::vector<TableRow> rows;
    View today = View::reflectance;
    if (angle_view(view, today)) {
        // The wavelength is fixed over an angle view, so the indices are looked up once and shared
        // by all rows.
        const Indices x = indices_at(stack, setting.nm);
        // Two media are today's views, to the last bit.
        if (x.layers.empty() && x.beyond < 0)
            return view_rows(today, Media{x.n1, x.substrate.real(), x.substrate.imag()}, at);
        if (!at.empty()) {
            for (const double angle : at)
                rows.push_back(angle_row(today, x, setting.nm, angle, -1));
            return rows;
        }
        for (int m = 0; m <= last_vertex; ++m)
            rows.push_back(angle_row(today, x, setting.nm, vertex_angle(m), vertex_tenths(m)));
        return rows;
    }
    const bool t = transmitted(view);
    if (view == FilmView::spectrum || view == FilmView::spectrum_T) {
        double from = 0, to = 0;
        std::string note;
        spectrum_range(stack, setting, from, to, note);
        // The caller's stack is const, so the flag that makes the media follow their data is set
        // on a copy.
        Stack dispersive = stack;
        dispersive.dispersive = true;
        for (const double nm : abscissas(from, to, at))
            rows.push_back(sweep_row(t, nm, stack_at(dispersive, nm, setting.degrees)));
        return rows;
    }
    Indices x = indices_at(stack, setting.nm);
    // `vary` counts from 1. A 0 becomes the largest size_t, so the one comparison with size()
    // below turns away numbers too low as well as too high; every row then has the stack's own
    // thicknesses.
    const auto vary = static_cast<std::size_t>(setting.vary - 1);
    for (const double d : abscissas(0, setting.max_thickness_nm, at)) {
        if (vary < x.thickness_nm.size())
            x.thickness_nm[vary] = d;
        rows.push_back(sweep_row(t, d, stack_at(x, setting.nm, setting.degrees)));
    }
    return rows;
}

const char* film_header(FilmView view)
{
    View today = View::reflectance;
    if (angle_view(view, today)) {
        // Today's headers, through today's CSV of no rows.
        static std::string headers[view_count];
        std::string& h = headers[static_cast<int>(today)];
        if (h.empty()) {
            h = view_csv(today, Media{1, 1.5, 0}, {0.0});
            h.resize(h.find('\n'));
        }
        return h.c_str();
    }
    return info(view).header;
}

std::string film_csv(FilmView view, const Stack& stack, const FilmSetting& setting, const std::vector<double>& at)
{
    return table_text(film_header(view), info(view).columns, film_rows(view, stack, setting, at));
}

double quarter_wave_nm(const Stack& stack, const FilmSetting& setting)
{
    const Indices x = indices_at(stack, setting.nm);
    const auto vary = static_cast<std::size_t>(setting.vary - 1);
    // An index out of range, including the wrapped one of vary = 0, is answered like an absorbing
    // layer.
    if (vary >= x.layers.size() || x.layers[vary].imag() != 0)
        return -1;
    double sine = 0, cosine = 0;
    sine_cosine(setting.degrees, sine, cosine);
    const double n = x.layers[vary].real(), along = x.n1 * sine;
    // Written as a negation so that a NaN is refused too; a zero would divide by zero below. With
    // n = 1.5 under air at 600 nm the result is 100 nm at normal incidence, and about 106 nm at 30
    // degrees, where the root is sqrt(2.25 - 0.25).
    if (!(n * n - along * along > 0))
        return -1;
    return setting.nm / (4 * std::sqrt(n * n - along * along));
}

bool film_colour(const Stack& stack, double degrees, bool t, Colour& colour, std::string& why)
{
    // The colour needs the whole band, so a gap in one medium's data refuses it before any sample
    // is taken. `why` stays empty on success.
    why = range_problem(stack, colour_first_nm, colour_last_nm);
    if (!why.empty()) {
        why += ", not all of 380-780 nm";
        return false;
    }
    Stack dispersive = stack;
    dispersive.dispersive = true;
    double spectrum[colour_samples];
    for (int k = 0; k < colour_samples; ++k) {
        const Indices x = indices_at(dispersive, colour_nm(k));
        // Tested at each sample, since the substrate's extinction may change with the wavelength;
        // one absorbing sample is enough to refuse. Values up to 1e-6 count as clear.
        if (t && !dispersive.back && x.substrate.imag() != 0 && x.substrate.imag() > 1e-6) {
            why = "the substrate absorbs";
            return false;
        }
        const StackResult r = stack_at(x, colour_nm(k), degrees);
        // Unpolarised light is half s and half p, hence the mean of the two.
        spectrum[k] = t ? (r.Ts + r.Tp) / 2 : (r.Rs + r.Rp) / 2;
    }
    colour = colour_of(spectrum);
    return true;
}

}  // namespace model
