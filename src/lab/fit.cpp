// Fitting n to measurements: the residuals are a function of one variable with several dips when
// the data are few or noisy, and a kink at the critical angle in direction 2, so a scan of the
// whole range comes before any refinement, and the uncertainty is read from the profile of the
// sum of squares rather than from its curvature at the best n.
#include "lab/fit.h"
#include "lab/fit_bench.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "model/n_rule.h"
#include "model/physics.h"
#include "model/readouts.h"

namespace lab {

namespace {

constexpr double n_min = model::n_lowest, n_max = model::n_highest;
constexpr double scan_step = model::n_step;

// The values at one angle of incidence, every row of that angle together: over a group of one
// angle and column the sum of squares is count · (model − mean)² plus the group's own scatter
// about its mean, which no n changes, so the profile evaluates the model once per distinct angle
// and sees every row however many times a sweep repeats.
struct Point {
    double angle;
    double sine, cosine;  // of the angle of incidence as the model works it out; cosine 1 at 0
    double count[3];      // values of Rs, Rp and R at this angle (0 for a column not measured)
    double sum[3];        // their sum
};

// The points as the profile reads them: an array for each quantity, the columns of values only
// where the file has them, and room for the model at each point.
struct Points {
    std::vector<double> sine, cosine;
    // From air into the medium the model has total reflection where sine / n > 0.9999: for n
    // below this (+inf at 90 degrees, where every curve ends at 1, in both directions; 0 where
    // never).
    std::vector<double> total_below;
    struct Column {
        int column;  // 0 Rs, 1 Rp, 2 R
        std::vector<double> count, sum, mean;
    };
    std::vector<Column> columns;
    double scatter = 0;  // the sum of squares of every value about the mean of its group
    mutable std::vector<double> s, p;
};

struct Data {
    const Measurement* rows;
    int count;
    bool free_scale;
    int direction;
    const Points* points;
};

// The least n for which the model's refraction sine from air, sine / n, is no total reflection:
// the quotient falls with n, so the model's own comparison, made at a few n either side of the
// quotient, places the boundary exactly, and the profile needs no division by n at each point.
double total_below(double sine)
{
    const double limit = model::total_reflection_sine;
    if (sine <= 0)
        return 0;
    double n = sine / limit;
    while (sine / n > limit)
        n = std::nextafter(n, std::numeric_limits<double>::infinity());
    while (n > 0 && !(sine / std::nextafter(n, 0.0) > limit))
        n = std::nextafter(n, 0.0);
    return n;
}

Points points_of(const Measurement* rows, int count)
{
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        order[static_cast<std::size_t>(k)] = k;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return rows[a].angle < rows[b].angle; });
    std::vector<Point> grouped;
    for (const int k : order) {
        const Measurement& m = rows[k];
        if (grouped.empty() || grouped.back().angle != m.angle) {
            const double ti = (model::pi * m.angle) / 180.0;
            grouped.push_back(Point{m.angle, std::sin(ti), m.angle == 0 ? 1 : std::cos(ti), {}, {}});
        }
        Point& q = grouped.back();
        const double values[] = {m.s, m.p, m.average};
        for (int c = 0; c < 3; ++c)
            if (!std::isnan(values[c])) {
                q.count[c] += 1;
                q.sum[c] += values[c];
            }
    }
    Points points;
    for (const Point& q : grouped) {
        points.sine.push_back(q.sine);
        points.cosine.push_back(q.cosine);
        points.total_below.push_back(q.angle >= 90 ? std::numeric_limits<double>::infinity() : total_below(q.sine));
    }
    for (int c = 0; c < 3; ++c) {
        Points::Column column{c, {}, {}, {}};
        bool any = false;
        for (const Point& q : grouped) {
            column.count.push_back(q.count[c]);
            column.sum.push_back(q.sum[c]);
            column.mean.push_back(q.count[c] > 0 ? q.sum[c] / q.count[c] : 0);
            any = any || q.count[c] > 0;
        }
        if (any)
            points.columns.push_back(std::move(column));
    }
    // The scatter in a second pass about the means, not as a difference of large sums.
    std::size_t j = 0;
    for (const int k : order) {
        const Measurement& m = rows[k];
        while (grouped[j].angle != m.angle)
            ++j;
        const double values[] = {m.s, m.p, m.average};
        for (int c = 0; c < 3; ++c)
            if (!std::isnan(values[c])) {
                const double r = values[c] - grouped[j].sum[c] / grouped[j].count[c];
                points.scatter += r * r;
            }
    }
    points.s.resize(grouped.size());
    points.p.resize(grouped.size());
    return points;
}

// model::reflectances at every point for n, into points.s and points.p, by the Fresnel
// equations' algebraic form (model::boundary_terms): the sine and cosine of incidence worked out
// once, total reflection exactly where the model has it, r0² at 0 degrees and 1 at 90 as the
// model gives them. A root and one division for both quotients a point where the window's model
// takes six trigonometric functions, so that the scan's 400 sums over 10,000 distinct angles
// stay within a few tens of milliseconds.
template <int direction>
void model_at(const Points& points, double n)
{
    // From air into n: n1 = 1, n2 = n; from the medium into air the other way round.
    const double n1 = direction == 1 ? 1 : n, n2 = direction == 1 ? n : 1, over_n = 1 / n;
    const std::size_t count = points.sine.size();
    for (std::size_t k = 0; k < count; ++k) {
        const double sine = direction == 1 ? points.sine[k] * over_n : points.sine[k] * n;
        const bool total = direction == 1 ? n < points.total_below[k]
                                          : std::isinf(points.total_below[k]) || sine > model::total_reflection_sine;
        double s = 1, p = 1;
        if (!total) {
            const double q = n2 * std::sqrt(1 - sine * sine);
            const model::BoundaryTerms<double> r = model::boundary_terms(n1, n2, points.cosine[k], q);
            const double over = 1 / (r.s_below * r.p_below);
            const double a = r.s_above * r.p_below * over, b = r.p_above * r.s_below * over;
            s = a * a;
            p = b * b;
        }
        points.s[k] = s;
        points.p[k] = p;
    }
}

// With a free scale, the best a for n is closed-form, sum(y m) / sum(m m), and the sum of squares
// at that a is the profile over n: summed about the means at that a, not as yy - ym² / mm, whose
// difference of large sums loses the last digits of a close fit.
struct Sums {
    double ym = 0, mm = 0, plain = 0, scaled = 0;
    double scale(bool free) const { return free && mm > 0 ? ym / mm : 1; }
    double squares(bool free) const { return free ? scaled : plain; }
};

Sums sums_at(const Data& d, double n)
{
    const Points& q = *d.points;
    if (d.direction == 1)
        model_at<1>(q, n);
    else
        model_at<2>(q, n);
    const auto model = [&](int column, std::size_t k) {
        return column == 0 ? q.s[k] : column == 1 ? q.p[k] : (q.s[k] + q.p[k]) / 2;
    };
    Sums sums;
    sums.plain = q.scatter;
    const std::size_t count = q.sine.size();
    for (const Points::Column& c : q.columns) {
        double plain = 0, ym = 0, mm = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const double m = model(c.column, k);
            plain += c.count[k] * (m - c.mean[k]) * (m - c.mean[k]);
            ym += m * c.sum[k];
            mm += c.count[k] * m * m;
        }
        sums.plain += plain;
        sums.ym += ym;
        sums.mm += mm;
    }
    if (d.free_scale) {
        const double a = sums.scale(true);
        sums.scaled = q.scatter;
        for (const Points::Column& c : q.columns)
            for (std::size_t k = 0; k < count; ++k) {
                const double r = c.mean[k] - a * model(c.column, k);
                sums.scaled += c.count[k] * r * r;
            }
    }
    return sums;
}

// The sum of squared residuals at n, at the best scale when it is free.
double residuals(const Data& d, double n)
{
    return sums_at(d, n).squares(d.free_scale);
}

// Calls f(row, column, measured, model) for every measured value at n, on the model itself.
template <class F>
void each_value(const Data& d, double n, F f)
{
    const double r0 = model::normal_coefficient_at(n);
    for (int k = 0; k < d.count; ++k) {
        const Measurement& m = d.rows[k];
        double s = 0, p = 0;
        model::reflectances(n, d.direction, m.angle, r0, s, p);
        if (!std::isnan(m.s))
            f(k, 0, m.s, s);
        if (!std::isnan(m.p))
            f(k, 1, m.p, p);
        if (!std::isnan(m.average))
            f(k, 2, m.average, (s + p) / 2);
    }
}

// Brent's minimisation on [lo, hi]: parabolic steps through the three best points where the
// residuals are smooth, golden-section steps where they are not (the kink at the critical
// angle), so it ends in about a dozen sums where golden sections alone take forty.
double brent(const Data& d, double lo, double hi)
{
    const double golden = (3 - std::sqrt(5.0)) / 2;
    const double tolerance = 1e-10;
    double x = lo + golden * (hi - lo), w = x, v = x;
    double fx = residuals(d, x), fw = fx, fv = fx;
    double step = 0, last_step = 0;
    for (int k = 0; k < 100; ++k) {
        const double middle = (lo + hi) / 2;
        if (std::fabs(x - middle) <= 2 * tolerance - (hi - lo) / 2)
            break;
        bool parabolic = false;
        if (std::fabs(last_step) > tolerance) {
            // The vertex of the parabola through x, w and v, as x + p / q.
            const double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0)
                p = -p;
            q = std::fabs(q);
            // Taken only inside the bracket and when shorter than half the step before last.
            if (std::fabs(p) < std::fabs(q * last_step / 2) && p > q * (lo - x) && p < q * (hi - x)) {
                last_step = step;
                step = p / q;
                parabolic = true;
                if (x + step - lo < 2 * tolerance || hi - (x + step) < 2 * tolerance)
                    step = middle > x ? tolerance : -tolerance;
            }
        }
        if (!parabolic) {
            last_step = x >= middle ? lo - x : hi - x;
            step = golden * last_step;
        }
        const double u = std::fabs(step) >= tolerance ? x + step : x + (step > 0 ? tolerance : -tolerance);
        const double fu = residuals(d, u);
        if (fu <= fx) {
            (u >= x ? lo : hi) = x;
            v = w, fv = fw;
            w = x, fw = fx;
            x = u, fx = fu;
        } else {
            (u < x ? lo : hi) = u;
            if (fu <= fw || w == x) {
                v = w, fv = fw;
                w = u, fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u, fv = fu;
            }
        }
    }
    return x;
}

// Brent within a step of the scan either side of `centre`. A least at an end of that bracket
// is no minimum but the slope of a dip beyond it: the bracket moves on to it until the least lies
// inside its bracket or at an end of the range.
double refine(const Data& d, double centre)
{
    const double beside = 1e-6 * scan_step;
    double x = centre;
    for (int k = 0; k < 1000; ++k) {
        const double lo = std::max(n_min, x - scan_step), hi = std::min(n_max, x + scan_step);
        x = brent(d, lo, hi);
        if (!(x - lo < beside && lo > n_min) && !(hi - x < beside && hi < n_max))
            break;
    }
    return x;
}

// A dip of the sum of squares, refined.
struct Dip {
    double n = 0;
    double sum = std::numeric_limits<double>::infinity();
};

// The scan every 0.01 of n, then the refinement of its three deepest dips, deepest first.
void search(const Data& d, Dip (&dips)[3])
{
    constexpr int steps = 400;
    double scan[steps];
    for (int k = 0; k < steps; ++k)
        scan[k] = residuals(d, n_min + scan_step * k);
    int deepest[3] = {-1, -1, -1};
    for (int k = 0; k < steps; ++k) {
        const bool dip = (k == 0 || scan[k] <= scan[k - 1]) && (k == steps - 1 || scan[k] <= scan[k + 1]);
        if (!dip)
            continue;
        for (int d3 = 0; d3 < 3; ++d3)
            if (deepest[d3] < 0 || scan[k] < scan[deepest[d3]]) {
                for (int e = 2; e > d3; --e)
                    deepest[e] = deepest[e - 1];
                deepest[d3] = k;
                break;
            }
    }
    for (int j = 0; j < 3; ++j) {
        dips[j] = Dip{};
        if (deepest[j] < 0)
            continue;
        dips[j].n = refine(d, n_min + scan_step * deepest[j]);
        dips[j].sum = residuals(d, dips[j].n);
    }
    std::sort(dips, dips + 3, [](const Dip& a, const Dip& b) { return a.sum < b.sum; });
}

// Outward from `from` (where the sum of squares is below `threshold`) towards `toward`, the n
// where it first rises above the threshold, to a hundredth of the distance; `toward` itself
// when it never does. Steps start at `step` and double up to the scan's step, so that no bump
// the scan could see is stepped over.
double edge(const Data& d, double from, double toward, double step, double threshold)
{
    const double way = toward > from ? 1 : -1;
    double inside = from, outside = toward;
    double h = step;
    while (true) {
        const double n = inside + way * h;
        if ((n - toward) * way >= 0) {
            if (residuals(d, toward) <= threshold)
                return toward;
            break;
        }
        if (residuals(d, n) > threshold) {
            outside = n;
            break;
        }
        inside = n;
        h = std::min(2 * h, scan_step);
    }
    for (int k = 0; k < 40 && std::fabs(outside - inside) > 0.01 * std::fabs(outside - from); ++k) {
        const double middle = (inside + outside) / 2;
        (residuals(d, middle) > threshold ? outside : inside) = middle;
    }
    return (inside + outside) / 2;
}

}  // namespace

// The mark of a model that does not fit: residuals that follow a curve of their own.
double systematic_ratio(std::vector<Residual>& r, double variance, double floor)
{
    std::stable_sort(r.begin(), r.end(), [](const Residual& a, const Residual& b) {
        return a.column != b.column ? a.column < b.column : a.angle < b.angle;
    });
    double sum = 0;
    int pairs = 0;
    for (std::size_t k = 1; k < r.size(); ++k)
        if (r[k].column == r[k - 1].column) {
            sum += (r[k].value - r[k - 1].value) * (r[k].value - r[k - 1].value);
            ++pairs;
        }
    if (pairs < 4)
        return 0;
    return variance / (sum / (2 * pairs) + floor * floor);
}

namespace {

constexpr double poor_ratio = 4;      // residual variance this many times the neighbours' scatter
constexpr double much_better = 4;     // the other direction's sum of squares this many times less
constexpr double stands_out = 4;      // a residual this many times the rms of the others

Note note_of(Text text)
{
    Note note;
    note.text = text;
    return note;
}

// The measured values the rows give, and the largest of them in size.
struct Tally {
    int values = 0;
    double largest = 0;
};

Tally count_values(const Measurement* rows, int count)
{
    Tally tally;
    for (int k = 0; k < count; ++k)
        for (const double v : {rows[k].s, rows[k].p, rows[k].average})
            if (!std::isnan(v)) {
                ++tally.values;
                tally.largest = std::max(tally.largest, std::fabs(v));
            }
    return tally;
}

// The values at the best n: which read 1 for any n near it, and the slope of the others.
struct AtBest {
    double scale = 1;
    std::vector<Residual> informative;  // the residuals of the values that depend on n
    double slope = 0;                   // the sum of squares' second derivative in n over 2
    double model_slope = 0;             // the sum of model times its slope in n
    double informative_sum = 0, all_sum = 0, model_model = 0;
    int past = 0;                       // values at total reflection on either side
};

AtBest slope_at(const Data& d, double best)
{
    AtBest at;
    at.scale = sums_at(d, best).scale(d.free_scale);
    const double h = 1e-6;
    std::vector<double> up, down;
    each_value(d, std::min(n_max, best + h), [&](int, int, double, double m) { up.push_back(m); });
    each_value(d, std::max(n_min, best - h), [&](int, int, double, double m) { down.push_back(m); });
    std::size_t v = 0;
    each_value(d, best, [&](int row, int column, double y, double m) {
        const double r = y - at.scale * m;
        at.all_sum += r * r;
        at.model_model += m * m;
        // A value at total reflection on either side tells nothing of n: a step of h across the
        // critical angle would read as a steep slope.
        if (m >= 1 || up[v] >= 1 || down[v] >= 1) {
            ++at.past;
        } else {
            const double dm = (up[v] - down[v]) / (std::min(n_max, best + h) - std::max(n_min, best - h));
            at.slope += at.scale * at.scale * dm * dm;
            at.model_slope += m * dm;
            at.informative_sum += r * r;
            at.informative.push_back({row, column, d.rows[row].angle, r});
        }
        ++v;
    });
    return at;
}

// Text::none when enough values depend on n, else the reason there is no result.
Note dependence_note(int values, const AtBest& at)
{
    const int depending = values - at.past;
    if (depending == 0 || !(at.slope > 0))
        return note_of(Text::no_dependence_on_n);
    if (depending < 2) {
        Note note = note_of(Text::too_few_depending);
        note.fill[0] = std::to_string(depending);
        return note;
    }
    return Note{};
}

// The residual variance. With a free scale the readings past the critical angle inform the
// scale, so they count.
double variance_of(const Data& d, int values, const AtBest& at)
{
    const int freedom = d.free_scale ? values - 2 : values - at.past - 1;
    return (d.free_scale ? at.all_sum : at.informative_sum) / freedom;
}

// The systematic ratio when it marks a poor fit; 0 otherwise.
double poor_fit(const AtBest& at, double variance, double largest)
{
    std::vector<Residual> sorted = at.informative;
    const double ratio = systematic_ratio(sorted, variance, 1e-4 * largest);
    return ratio > poor_ratio ? ratio : 0;
}

// Fractions typed into a column marked %: the reader divides them by 100, and every value is
// then at most 0.01, which few media give at any angle (n below 1.22 at normal incidence).
// The warning is given only where the readings a hundred times larger fit much better, in
// the residuals over the readings' size; with a free scale the unit is the scale's own.
bool fractions_fit_better(const Data& d, double largest, double least)
{
    if (d.free_scale || !(largest <= 0.01 && largest > 0))
        return false;
    std::vector<Measurement> hundred(d.rows, d.rows + d.count);
    for (Measurement& m : hundred)
        m.s *= 100, m.p *= 100, m.average *= 100;
    const Points larger = points_of(hundred.data(), d.count);
    Data as_percent = d;
    as_percent.rows = hundred.data();
    as_percent.points = &larger;
    Dip other[3];
    search(as_percent, other);
    return other[0].sum / 1e4 * much_better < least;
}

// The other direction, named in the fit when its least sum of squares is much less.
void other_direction(const Data& d, double least, int values, Fit& fit)
{
    Data reversed = d;
    reversed.direction = 3 - d.direction;
    Dip other[3];
    search(reversed, other);
    if (other[0].sum * much_better < least) {
        fit.better_direction = reversed.direction;
        fit.better_rms = std::sqrt(other[0].sum / values);
    }
}

// The refusal of a best n at an end of the range, with what the warnings suggest instead.
Note limit_note(const Fit& fit, double best, int direction)
{
    char limit[16];
    std::snprintf(limit, sizeof limit, "%.2f", best);
    Note note = note_of(fit.fractions                 ? Text::at_limit_fractions
                        : fit.better_direction != 0 ? Text::at_limit_other_direction
                                                    : Text::at_limit);
    note.fill[0] = limit;
    note.fill[1] = std::to_string(3 - direction);
    return note;
}

// The profile: where the sum of squares stays within the variance of its least. The solver
// finds a minimum only to about the square root of the machine epsilon in n, so no interval
// is narrower than that, and with exact data the rise is the one that width gives, not the
// rounding noise of the sums.
struct Profile {
    double floor;      // the least half-width
    double threshold;  // the sum of squares at the interval's ends
    double linear;     // the half-width the slope alone gives: the edges' first step
};

Profile profile_of(double best, double least, double variance, double slope)
{
    Profile profile;
    profile.floor = std::sqrt(DBL_EPSILON) * best;
    const double rise = std::max(variance, slope * profile.floor * profile.floor);
    profile.threshold = least + rise;
    profile.linear = std::sqrt(rise / slope);
    return profile;
}

Range interval_of(const Data& d, double best, const Profile& profile)
{
    Range interval;
    interval.lower = std::min(best - profile.floor, edge(d, best, n_min, profile.linear, profile.threshold));
    interval.upper = std::max(best + profile.floor, edge(d, best, n_max, profile.linear, profile.threshold));
    return interval;
}

// The range about the deepest other dip within the threshold outside the interval; none when
// there is no such dip.
Range second_range(const Data& d, const Dip (&dips)[3], const Range& interval, const Profile& profile)
{
    Range second;
    for (int j = 1; j < 3; ++j) {
        const Dip& dip = dips[j];
        if (!(dip.sum <= profile.threshold) || (dip.n >= interval.lower && dip.n <= interval.upper))
            continue;
        second.lower = edge(d, dip.n, n_min, profile.linear, profile.threshold);
        second.upper = edge(d, dip.n, n_max, profile.linear, profile.threshold);
        break;
    }
    return second;
}

// With a free scale, the scale's uncertainty from both parameters' curvature, so that what n
// leaves open widens it.
double scale_uncertainty(const AtBest& at, double variance)
{
    const double aa = at.model_model, an = at.scale * at.model_slope, nn = at.slope;
    const double det = aa * nn - an * an;
    return det > 0 ? std::sqrt(variance * nn / det) : std::numeric_limits<double>::infinity();
}

// A residual far beyond the others: a slip in the reading or the typing.
void find_slip(const Data& d, const long* lines, const AtBest& at, double largest, Fit& fit)
{
    const std::vector<Residual>& informative = at.informative;
    if (informative.size() < 6)
        return;
    std::size_t worst = 0;
    for (std::size_t k = 1; k < informative.size(); ++k)
        if (std::fabs(informative[k].value) > std::fabs(informative[worst].value))
            worst = k;
    const double r = informative[worst].value;
    const double others = std::sqrt((at.informative_sum - r * r) / static_cast<double>(informative.size() - 1));
    if (std::fabs(r) > stands_out * others && std::fabs(r) > 1e-4 * largest) {
        fit.slip_row = informative[worst].row;
        fit.slip_line = lines != nullptr ? lines[fit.slip_row] : 0;
        fit.slip_column = informative[worst].column;
        const Measurement& m = d.rows[fit.slip_row];
        fit.slip_angle = m.angle;
        fit.slip_value = fit.slip_column == 0 ? m.s : fit.slip_column == 1 ? m.p : m.average;
    }
}

}  // namespace

Note fit_n(const Measurement* rows, const long* lines, int count, const FitOptions& options, Fit& fit)
{
    if (needs_bench_fit(rows, count, options))
        return bench_fit(rows, lines, count, options, fit);
    fit = Fit{};
    const Tally tally = count_values(rows, count);
    const int parameters = options.free_scale ? 2 : 1;
    if (tally.values < parameters + 1)
        return note_of(Text::too_few_values);
    const Points points = points_of(rows, count);
    const Data d{rows, count, options.free_scale, options.direction, &points};
    Dip dips[3];
    search(d, dips);
    const double best = dips[0].n;
    const AtBest at = slope_at(d, best);
    if (Note refusal = dependence_note(tally.values, at); refusal.text != Text::none)
        return refusal;
    const double variance = variance_of(d, tally.values, at);

    fit.n = best;
    fit.values = tally.values;
    fit.past_critical = at.past;
    fit.direction = d.direction;
    fit.rms = std::sqrt(at.all_sum / tally.values);
    fit.free_scale = d.free_scale;
    fit.scale = at.scale;

    // Warnings: a model that does not follow the data, and then perhaps the other direction.
    fit.poor = poor_fit(at, variance, tally.largest);
    fit.fractions = fractions_fit_better(d, tally.largest, dips[0].sum);
    const bool at_limit = best - n_min < 1e-6 || n_max - best < 1e-6;
    if (fit.poor > 0 || at_limit)
        other_direction(d, dips[0].sum, tally.values, fit);
    if (at_limit)
        return limit_note(fit, best, d.direction);

    const Profile profile = profile_of(best, dips[0].sum, variance, at.slope);
    fit.interval = interval_of(d, best, profile);
    fit.second = second_range(d, dips, fit.interval, profile);
    if (d.free_scale)
        fit.scale_uncertainty = scale_uncertainty(at, variance);
    // Not looked for when the fit is poor, where the largest residual is the misfit's.
    if (fit.poor == 0)
        find_slip(d, lines, at, tally.largest, fit);

    const Readouts r = readouts_at(best, d.direction);
    fit.brewster = r.brewster;
    fit.critical = r.critical;
    return Note{};
}

namespace {

// Decimals that show two significant digits of u, as u rounds to them (0.0000999 shows as 0.00010).
int decimals_for(double u)
{
    if (!(u > 0) || !std::isfinite(u))
        return 4;
    char text[32];
    std::snprintf(text, sizeof text, "%.1e", u);
    const long exponent = std::strtol(std::strchr(text, 'e') + 1, nullptr, 10);
    return static_cast<int>(std::clamp(1 - exponent, 0L, 15L));
}

std::string number(double value, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string words_of(Text text, Lang lang, std::string a = "", std::string b = "", std::string c = "", long line = 0)
{
    Note note;
    note.text = text;
    note.line = line;
    note.fill[0] = std::move(a);
    note.fill[1] = std::move(b);
    note.fill[2] = std::move(c);
    return words(note, lang);
}

std::string range_text(const Range& range, int decimals)
{
    return number(range.lower, decimals) + "\u2013" + number(range.upper, decimals);
}

// A value with its standard uncertainty, to the place of two significant digits of it.
std::string plus_minus(double value, double u)
{
    const int d = decimals_for(u);
    return number(value, d) + " \u00b1 " + (std::isfinite(u) ? number(u, d) : "\u221e");
}

// The lines the bench's fits add after the first: k and its correlation with n, the offset, the
// table's zero, the chi-square and the censored readings; after the scale, the parameters left
// open.
void bench_lines(const Fit& fit, Lang lang, std::vector<std::string>& lines)
{
    if (fit.n2_complex) {
        lines.push_back(words_of(Text::fit_k, lang, plus_minus(fit.k, fit.k_uncertainty)));
        char r[16];
        std::snprintf(r, sizeof r, "%.2f", fit.correlation);
        lines.push_back(words_of(Text::fit_correlation, lang, r));
    }
    if (fit.free_offset)
        lines.push_back(words_of(Text::fit_offset, lang, plus_minus(fit.offset, fit.offset_uncertainty)));
    if (fit.free_angle)
        lines.push_back(words_of(Text::fit_theta0, lang, plus_minus(fit.theta0, fit.theta0_uncertainty)));
    if (fit.weighted) {
        char chi[32];
        std::snprintf(chi, sizeof chi, "%.3g", fit.chi_square);
        lines.push_back(words_of(Text::fit_chi_square, lang, chi, std::to_string(fit.freedom)));
    }
    if (fit.censored > 0)
        lines.push_back(words_of(Text::fit_censored, lang, std::to_string(fit.censored)));
}

void open_lines(const Fit& fit, Lang lang, std::vector<std::string>& lines)
{
    for (const Fit::Open& open : fit.not_fixed) {
        char u[32];
        std::snprintf(u, sizeof u, "%.2g", open.uncertainty);
        lines.push_back(words_of(Text::fit_not_fixed, lang, open.name, std::isfinite(open.uncertainty) ? u : "\u221e"));
    }
}

}  // namespace

std::vector<std::string> fit_report(const Fit& fit, Lang lang)
{
    std::vector<std::string> lines;
    const double above = fit.interval.upper - fit.n, below = fit.n - fit.interval.lower;
    const int decimals = decimals_for(std::min(above, below));
    // Symmetric within 20 %: the larger side, so as never to claim more than the profile gives.
    std::string value = number(fit.n, decimals);
    if (std::max(above, below) <= 1.2 * std::min(above, below))
        value += " \u00b1 " + number(std::max(above, below), decimals);
    else
        value += " +" + number(above, decimals) + " \u2212" + number(below, decimals);
    char rms[32];
    std::snprintf(rms, sizeof rms, "%.2g", fit.rms);
    const std::string count = std::to_string(fit.values);
    const std::string values =
        fit.past_critical == 0 ? words_of(Text::fit_values, lang, count)
                               : words_of(fit.direction == 2 ? Text::fit_values_past : Text::fit_values_grazing, lang,
                                          count, std::to_string(fit.past_critical));
    lines.push_back(words_of(fit.medium == 2 ? Text::fit_line_n1 : Text::fit_line, lang, value, values, rms));
    if (fit.second.upper > 0) {
        const int d = std::max(decimals_for(fit.second.upper - fit.second.lower), decimals);
        lines.push_back(words_of(Text::fit_second_range, lang, range_text(fit.interval, d), range_text(fit.second, d)));
    }
    if (fit.bench)
        bench_lines(fit, lang, lines);
    if (fit.free_scale) {
        const int d = decimals_for(fit.scale_uncertainty);
        lines.push_back(words_of(Text::fit_scale, lang,
                                 number(fit.scale, d) + " \u00b1 " + number(fit.scale_uncertainty, d)));
    }
    open_lines(fit, lang, lines);
    if (fit.poor > 0) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.0f", fit.poor);
        lines.push_back(words_of(Text::fit_poor, lang, ratio));
    }
    if (fit.fractions)
        lines.push_back(words_of(Text::fit_fractions, lang));
    if (fit.better_direction != 0) {
        char better[32];
        std::snprintf(better, sizeof better, "%.2g", fit.better_rms);
        lines.push_back(words_of(Text::fit_other_direction, lang, std::to_string(fit.better_direction), better));
    }
    if (fit.slip_row >= 0) {
        static const char* const columns[] = {"Rs", "Rp", "R"};
        char angle[16], reading[32];
        std::snprintf(angle, sizeof angle, "%g", fit.slip_angle);
        std::snprintf(reading, sizeof reading, "%.4g", fit.slip_value);
        lines.push_back(words_of(Text::fit_slip, lang, columns[fit.slip_column], angle, reading, fit.slip_line));
    }
    char angle[16];
    if (fit.brewster >= 0) {
        readout_text(fit.brewster, angle);
        lines.push_back(words_of(Text::brewster_line, lang, angle));
    }
    if (fit.n2_complex && fit.principal >= 0) {
        readout_text(fit.principal, angle);
        lines.push_back(words_of(Text::principal_line, lang, angle));
    }
    if (fit.critical >= 0) {
        readout_text(fit.critical, angle);
        lines.push_back(words_of(Text::critical_line, lang, angle));
    }
    return lines;
}

}  // namespace lab
