// The bench's fits: n (or n1, or a metal's n and k) with a scale, a dark offset and the table's
// zero, the readings weighted by their uncertainties, those at a floor or a ceiling censored.
// Several parameters, some of them with several basins: a scan of n (a grid of n and k for a
// metal) at the zero read, on at most a few hundred of the angles, finds the basins; Levenberg-
// Marquardt steps descend the deepest on every value; the intervals are the standard
// uncertainties from the curvature at the best values.
#include "lab/fit_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "model/media.h"
#include "model/n_rule.h"
#include "model/physics.h"

namespace lab {

namespace {

constexpr double theta0_limit = 30;  // degrees either side of the zero read
constexpr int scan_angles = 400;     // at most this many distinct angles in the scan
constexpr double stands_out = 4;     // a residual this many times the rms of the others
constexpr double poor_ratio = 4;     // residual variance this many times the neighbours' scatter

// One measured value: its row, column, distinct angle, reading and weight.
struct Value {
    int row;
    int column;  // lab::ValueColumn
    int angle;   // into Problem::angles
    double y;
    double weight;  // 1 / u² with uncertainties, 1 / y² relative, else 1
    int censor;     // 0 exact, -1 at most the floor, +1 at least the ceiling
};

// The parameters' places in the vector; x (n, n1 or a metal's n) is always the first.
struct Layout {
    int count = 1;
    int k = -1, theta0 = -1, scale = -1, offset = -1;
};

struct Problem {
    std::vector<double> angles;  // the distinct angles read, ascending
    std::vector<Value> values;
    Layout at;
    int medium = 0;  // 0 air and n by the direction, 1 n behind a known n1, 2 n1 before a known n2
    int direction = 1;
    double known = 0;
    bool metal = false;
    double light_side = 1;  // a metal's n1
    double lo = model::n_lowest, hi = model::n_highest;  // the range of x
    bool absolute = false;  // the readings' own uncertainties
    bool censoring = false;
    double sigma = 1;       // the residuals' common scale where the readings give none
    mutable std::vector<double> s, p;  // the model at each angle
};

// ---- The model

// model::reflectances for air and n, in the algebraic form the fit of n alone has (lab/fit.cpp),
// its sine and cosine worked out here since the table's zero moves the angles.
void chart_pair_at(double n, int direction, double degrees, double& s, double& p)
{
    if (degrees >= 90) {
        s = p = 1;
        return;
    }
    const double ti = (model::pi * degrees) / 180.0;
    const double sine = std::sin(ti), cosine = degrees == 0 ? 1 : std::cos(ti);
    const double n1 = direction == 1 ? 1 : n, n2 = direction == 1 ? n : 1;
    const double refracted = direction == 1 ? sine / n : sine * n;
    if (refracted > model::total_reflection_sine) {
        s = p = 1;
        return;
    }
    const double q = n2 * std::sqrt(1 - refracted * refracted);
    const model::BoundaryTerms<double> r = model::boundary_terms(n1, n2, cosine, q);
    const double over = 1 / (r.s_below * r.p_below);
    const double a = r.s_above * r.p_below * over, b = r.p_above * r.s_below * over;
    s = a * a;
    p = b * b;
}

model::Media media_of(const Problem& q, double x, double k)
{
    if (q.metal)
        return {q.light_side, x, k};
    return q.medium == 1 ? model::Media{q.known, x, 0} : model::Media{x, q.known, 0};
}

double parameter(const Problem&, const std::vector<double>& v, int place, double otherwise)
{
    return place >= 0 ? v[static_cast<std::size_t>(place)] : otherwise;
}

// The model's Rs and Rp at every angle for the parameters, into q.s and q.p.
void sweep(const Problem& q, const std::vector<double>& v)
{
    const double x = v[0], k = parameter(q, v, q.at.k, 0), theta0 = parameter(q, v, q.at.theta0, 0);
    const model::Media media = media_of(q, x, k);
    for (std::size_t j = 0; j < q.angles.size(); ++j) {
        const double degrees = std::min(90.0, std::fabs(q.angles[j] + theta0));
        if (q.medium == 0 && !q.metal)
            chart_pair_at(x, q.direction, degrees, q.s[j], q.p[j]);
        else
            model::reflectances_at(media, degrees, q.s[j], q.p[j]);
    }
}

// The model of a value's column from Rs and Rp: a reflectance, or a transmittance 1 - R.
double model_of(int column, double s, double p)
{
    const double r = column % 3 == 0 ? s : column % 3 == 1 ? p : (s + p) / 2;
    return column < 3 ? r : 1 - r;
}

double model_at(const Problem& q, const Value& v)
{
    const auto j = static_cast<std::size_t>(v.angle);
    return model_of(v.column, q.s[j], q.p[j]);
}

// log Φ(z), the normal distribution's, without underflow far in its tail.
double log_phi(double z)
{
    if (z > -30)
        return std::log(0.5 * std::erfc(-z / std::sqrt(2.0)));
    return -z * z / 2 - std::log(-z) - 0.5 * std::log(2 * model::nearest_pi);
}

// The residuals at the parameters on the model of the last sweep: sqrt(w) (y - a m - b) / sigma
// for an exact reading; for a censored one sqrt(-2 log P), P the chance of a reading beyond its
// level. Returns their sum of squares.
double residuals_of(const Problem& q, const std::vector<double>& v, std::vector<double>& r)
{
    const double a = parameter(q, v, q.at.scale, 1), b = parameter(q, v, q.at.offset, 0);
    r.resize(q.values.size());
    double sum = 0;
    for (std::size_t i = 0; i < q.values.size(); ++i) {
        const Value& e = q.values[i];
        const double mu = a * model_at(q, e) + b, spread = q.sigma / std::sqrt(e.weight);
        if (e.censor == 0)
            r[i] = (e.y - mu) / spread;
        else
            r[i] = std::sqrt(-2 * log_phi(e.censor * (mu - e.y) / spread));
        sum += r[i] * r[i];
    }
    return sum;
}

double evaluate(const Problem& q, const std::vector<double>& v, std::vector<double>& r)
{
    sweep(q, v);
    return residuals_of(q, v, r);
}

// ---- The linear parameters for given nonlinear ones, every reading taken as exact

// The weighted least-squares scale and offset on the model of the last sweep, into v.
void linear_best(const Problem& q, std::vector<double>& v)
{
    double w = 0, wm = 0, wy = 0, wmm = 0, wmy = 0;
    for (const Value& e : q.values) {
        const double m = model_at(q, e);
        w += e.weight, wm += e.weight * m, wy += e.weight * e.y, wmm += e.weight * m * m, wmy += e.weight * m * e.y;
    }
    if (q.at.scale >= 0 && q.at.offset >= 0) {
        const double det = w * wmm - wm * wm;
        const double a = det != 0 ? (w * wmy - wm * wy) / det : 1;
        v[static_cast<std::size_t>(q.at.scale)] = a;
        v[static_cast<std::size_t>(q.at.offset)] = (wy - a * wm) / w;
    } else if (q.at.scale >= 0) {
        v[static_cast<std::size_t>(q.at.scale)] = wmm > 0 ? wmy / wmm : 1;
    } else if (q.at.offset >= 0) {
        v[static_cast<std::size_t>(q.at.offset)] = (wy - wm) / w;
    }
}

double profiled(const Problem& q, std::vector<double>& v, std::vector<double>& r)
{
    sweep(q, v);
    linear_best(q, v);
    return residuals_of(q, v, r);
}

// ---- Levenberg-Marquardt

// Solves the symmetric system a x = b of n unknowns in place by elimination with partial
// pivoting; false when it is singular.
bool solve(std::vector<double> a, std::vector<double>& b, int n)
{
    const auto at = [&](int i, int j) -> double& {
        return a[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)];
    };
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int i = c + 1; i < n; ++i)
            if (std::fabs(at(i, c)) > std::fabs(at(pivot, c)))
                pivot = i;
        if (!(std::fabs(at(pivot, c)) > 0))
            return false;
        for (int j = 0; j < n; ++j)
            std::swap(at(c, j), at(pivot, j));
        std::swap(b[static_cast<std::size_t>(c)], b[static_cast<std::size_t>(pivot)]);
        for (int i = c + 1; i < n; ++i) {
            const double f = at(i, c) / at(c, c);
            for (int j = c; j < n; ++j)
                at(i, j) -= f * at(c, j);
            b[static_cast<std::size_t>(i)] -= f * b[static_cast<std::size_t>(c)];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < n; ++j)
            sum -= at(i, j) * b[static_cast<std::size_t>(j)];
        b[static_cast<std::size_t>(i)] = sum / at(i, i);
    }
    return true;
}

void clamp(const Problem& q, std::vector<double>& v)
{
    v[0] = std::clamp(v[0], q.lo, q.hi);
    if (q.at.k >= 0)
        v[static_cast<std::size_t>(q.at.k)] = std::clamp(v[static_cast<std::size_t>(q.at.k)], 0.0, model::k_highest);
    if (q.at.theta0 >= 0)
        v[static_cast<std::size_t>(q.at.theta0)] =
            std::clamp(v[static_cast<std::size_t>(q.at.theta0)], -theta0_limit, theta0_limit);
}

bool nonlinear(const Problem& q, int j)
{
    return j == 0 || j == q.at.k || j == q.at.theta0;
}

// The residuals' derivatives in each parameter by forward differences, column by column into
// `jacobian` (values × parameters), at v whose residuals are r. A step across a bound goes the
// other way.
void jacobian_at(const Problem& q, const std::vector<double>& v, const std::vector<double>& r,
                 std::vector<double>& jacobian)
{
    const std::size_t n = q.values.size(), count = static_cast<std::size_t>(q.at.count);
    jacobian.assign(n * count, 0);
    std::vector<double> moved = v, rj;
    bool swept_at_v = true;
    for (std::size_t j = 0; j < count; ++j) {
        const int place = static_cast<int>(j);
        double h = 1e-7 * std::max(1.0, std::fabs(v[j]));
        if (place == 0 && v[0] + h > q.hi)
            h = -h;
        if (place == q.at.k && v[j] + h > model::k_highest)
            h = -h;
        moved[j] = v[j] + h;
        if (nonlinear(q, place)) {
            sweep(q, moved);
            swept_at_v = false;
        } else if (!swept_at_v) {
            sweep(q, v);
            swept_at_v = true;
        }
        residuals_of(q, moved, rj);
        for (std::size_t i = 0; i < n; ++i)
            jacobian[i * count + j] = (rj[i] - r[i]) / h;
        moved[j] = v[j];
    }
    if (!swept_at_v)
        sweep(q, v);
}

// JᵀJ and Jᵀr.
void normal_equations(const std::vector<double>& jacobian, const std::vector<double>& r, std::size_t count,
                      std::vector<double>& h, std::vector<double>& g)
{
    h.assign(count * count, 0);
    g.assign(count, 0);
    for (std::size_t i = 0; i < r.size(); ++i) {
        const double* row = &jacobian[i * count];
        for (std::size_t a = 0; a < count; ++a) {
            g[a] += row[a] * r[i];
            for (std::size_t b = 0; b < count; ++b)
                h[a * count + b] += row[a] * row[b];
        }
    }
}

// Descends from v to the least sum of squares of its basin; returns that sum.
double descend(const Problem& q, std::vector<double>& v)
{
    const auto count = static_cast<std::size_t>(q.at.count);
    std::vector<double> r, trial_r, jacobian, h, g;
    double sum = evaluate(q, v, r), lambda = 1e-3;
    for (int iteration = 0; iteration < 200; ++iteration) {
        jacobian_at(q, v, r, jacobian);
        normal_equations(jacobian, r, count, h, g);
        bool better = false;
        double gain = 0;
        for (int attempt = 0; attempt < 12 && !better; ++attempt) {
            std::vector<double> damped = h, step(count);
            for (std::size_t a = 0; a < count; ++a) {
                damped[a * count + a] += lambda * std::max(h[a * count + a], 1e-12);
                step[a] = -g[a];
            }
            if (!solve(damped, step, static_cast<int>(count))) {
                lambda *= 10;
                continue;
            }
            std::vector<double> trial = v;
            for (std::size_t a = 0; a < count; ++a)
                trial[a] += step[a];
            clamp(q, trial);
            const double trial_sum = evaluate(q, trial, trial_r);
            if (trial_sum < sum) {
                gain = sum - trial_sum;
                v = trial;
                r = trial_r;
                sum = trial_sum;
                lambda = std::max(lambda / 10, 1e-12);
                better = true;
            } else {
                lambda *= 10;
            }
        }
        if (!better || gain <= 1e-15 * sum)
            break;
    }
    sweep(q, v);
    return sum;
}

// ---- The starts

// The problem on at most scan_angles of its distinct angles, evenly spread: where the scan looks.
Problem thinned(const Problem& q)
{
    if (q.angles.size() <= static_cast<std::size_t>(scan_angles))
        return q;
    Problem t = q;
    t.angles.clear();
    t.values.clear();
    std::vector<int> kept(q.angles.size(), -1);
    for (int k = 0; k < scan_angles; ++k) {
        const std::size_t j = static_cast<std::size_t>(k) * (q.angles.size() - 1) / (scan_angles - 1);
        kept[j] = static_cast<int>(t.angles.size());
        t.angles.push_back(q.angles[j]);
    }
    for (const Value& e : q.values)
        if (kept[static_cast<std::size_t>(e.angle)] >= 0) {
            Value f = e;
            f.angle = kept[static_cast<std::size_t>(e.angle)];
            t.values.push_back(f);
        }
    t.s.resize(t.angles.size());
    t.p.resize(t.angles.size());
    return t;
}

// The starting points: the deepest dips of a scan of x (of x and k for a metal), the linear
// parameters at their best for each, the table's zero as read; on the scan's angles.
std::vector<std::vector<double>> starts(const Problem& q)
{
    std::vector<double> v(static_cast<std::size_t>(q.at.count), 0), r;
    if (q.at.scale >= 0)
        v[static_cast<std::size_t>(q.at.scale)] = 1;
    struct Point {
        double sum;
        std::vector<double> v;
    };
    std::vector<double> xs;
    if (q.metal)
        for (int k = 0; 0.02 * std::pow(1.15, k) <= q.hi; ++k)
            xs.push_back(0.02 * std::pow(1.15, k));
    else
        for (int k = 0; q.lo + k * model::n_step <= q.hi + 1e-9; ++k)
            xs.push_back(std::min(q.hi, q.lo + k * model::n_step));
    std::vector<double> ks = {0};
    if (q.metal)
        for (int k = 1; 0.25 * k <= model::k_highest; ++k)
            ks.push_back(0.25 * k);
    const std::size_t nx = xs.size(), nk = ks.size();
    std::vector<Point> grid(nx * nk);
    for (std::size_t a = 0; a < nx; ++a)
        for (std::size_t b = 0; b < nk; ++b) {
            v[0] = xs[a];
            if (q.at.k >= 0)
                v[static_cast<std::size_t>(q.at.k)] = ks[b];
            const double sum = profiled(q, v, r);
            grid[a * nk + b] = {std::isfinite(sum) ? sum : std::numeric_limits<double>::infinity(), v};
        }
    // The grid's local minima, the deepest first.
    std::vector<const Point*> dips;
    for (std::size_t a = 0; a < nx; ++a)
        for (std::size_t b = 0; b < nk; ++b) {
            const double here = grid[a * nk + b].sum;
            bool least = true;
            for (int da = -1; da <= 1; ++da)
                for (int db = -1; db <= 1; ++db) {
                    const long ia = static_cast<long>(a) + da, ib = static_cast<long>(b) + db;
                    if ((da != 0 || db != 0) && ia >= 0 && ib >= 0 && ia < static_cast<long>(nx) &&
                        ib < static_cast<long>(nk))
                        least = least && here <= grid[static_cast<std::size_t>(ia) * nk + static_cast<std::size_t>(ib)].sum;
                }
            if (least)
                dips.push_back(&grid[a * nk + b]);
        }
    std::sort(dips.begin(), dips.end(), [](const Point* a, const Point* b) { return a->sum < b->sum; });
    std::vector<std::vector<double>> out;
    for (std::size_t k = 0; k < dips.size() && k < 3; ++k)
        out.push_back(dips[k]->v);
    return out;
}

// The least sum of squares: every start descended on the scan's angles, the table's zero also
// from a few degrees either side of the best, then the two best of them on every angle.
double minimise(const Problem& q, std::vector<double>& best)
{
    const Problem t = thinned(q);
    struct Found {
        double sum;
        std::vector<double> v;
    };
    std::vector<Found> found;
    const auto from = [&](std::vector<double> v) {
        const double sum = descend(t, v);
        found.push_back({sum, v});
    };
    for (const std::vector<double>& v : starts(t))
        from(v);
    const auto by_sum = [](const Found& a, const Found& b) { return a.sum < b.sum; };
    if (q.at.theta0 >= 0 && !found.empty()) {
        const std::vector<double> centre = std::min_element(found.begin(), found.end(), by_sum)->v;
        for (const double shift : {-6.0, -2.5, 2.5, 6.0}) {
            std::vector<double> v = centre;
            v[static_cast<std::size_t>(q.at.theta0)] += shift;
            clamp(q, v);
            from(v);
        }
    }
    std::sort(found.begin(), found.end(), by_sum);
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < found.size() && k < 2; ++k) {
        std::vector<double> v = found[k].v;
        const double sum = descend(q, v);
        if (sum < least) {
            least = sum;
            best = v;
        }
    }
    sweep(q, best);
    return least;
}

// ---- The data

Note note_of(Text text, const std::string& a = {}, long line = 0)
{
    Note note;
    note.text = text;
    note.line = line;
    note.fill[0] = a;
    return note;
}

bool any_uncertainty(const Measurement* rows, int count)
{
    for (int k = 0; k < count; ++k)
        for (const double u : rows[k].uncertainty)
            if (u > 0)
                return true;
    return false;
}

// The values of the rows with their weights and censoring, grouped by distinct angle.
Note problem_of(const Measurement* rows, const long* lines, int count, const FitOptions& options, Problem& q)
{
    q.absolute = any_uncertainty(rows, count);
    std::vector<double> angles(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        angles[static_cast<std::size_t>(k)] = rows[k].angle;
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    q.angles = angles;
    double largest = 0;
    for (int k = 0; k < count; ++k)
        for (int c = 0; c < value_columns; ++c)
            if (!std::isnan(reading(rows[k], c)))
                largest = std::max(largest, std::fabs(reading(rows[k], c)));
    for (int k = 0; k < count; ++k) {
        const Measurement& m = rows[k];
        const int angle = static_cast<int>(std::lower_bound(angles.begin(), angles.end(), m.angle) - angles.begin());
        for (int c = 0; c < value_columns; ++c) {
            const double y = reading(m, c);
            if (std::isnan(y))
                continue;
            const double u = m.uncertainty[c];
            if (q.absolute && !(u > 0))
                return note_of(Text::mixed_uncertainties, std::to_string(lines != nullptr ? lines[k] : k + 1));
            // A share of a reading at 0 would weigh it without end: a thousandth of the largest at least.
            const double share = std::max(std::fabs(y), 1e-3 * largest);
            const double weight = q.absolute ? 1 / (u * u) : options.relative && largest > 0 ? 1 / (share * share) : 1;
            const int censor = y <= options.floor ? -1 : y >= options.ceiling ? 1 : 0;
            q.values.push_back({k, c, angle, y, weight, censor});
            q.censoring = q.censoring || censor != 0;
        }
    }
    q.s.resize(q.angles.size());
    q.p.resize(q.angles.size());
    return Note{};
}

void lay_out(const FitOptions& options, Problem& q)
{
    Layout& at = q.at;
    at.count = 1;
    if (options.n2_complex)
        at.k = at.count++;
    if (options.free_angle)
        at.theta0 = at.count++;
    if (options.free_scale)
        at.scale = at.count++;
    if (options.free_offset)
        at.offset = at.count++;
    q.direction = options.direction;
    q.metal = options.n2_complex;
    if (q.metal) {
        q.light_side = options.n1 > 0 ? options.n1 : 1;
        q.lo = model::absorbing_n_lowest, q.hi = model::absorbing_n_highest;
    } else if (options.n1 > 0 || options.n2 > 0) {
        q.medium = options.n1 > 0 ? 1 : 2;
        q.known = options.n1 > 0 ? options.n1 : options.n2;
        q.lo = model::media_n_lowest, q.hi = model::media_n_highest;
    }
}

// A metal's n and k from one polarisation at a few angles: a curve that several pairs draw.
bool separates_n_k(const Problem& q, int& angles)
{
    bool column[3] = {};
    for (const Value& e : q.values)
        column[e.column % 3] = true;
    angles = static_cast<int>(q.angles.size());
    return column[0] + column[1] + column[2] > 1 || angles >= 5;
}

// ---- The result

struct Curvature {
    std::vector<double> covariance;  // parameters × parameters
    bool singular = false;
    int informative = 0;  // values whose residual moves with some parameter
};

Curvature curvature_at(const Problem& q, const std::vector<double>& v, const std::vector<double>& r, double sum)
{
    Curvature c;
    const auto count = static_cast<std::size_t>(q.at.count);
    std::vector<double> jacobian, h, g;
    jacobian_at(q, v, r, jacobian);
    normal_equations(jacobian, r, count, h, g);
    for (std::size_t i = 0; i < r.size(); ++i) {
        bool moves = false;
        for (std::size_t j = 0; j < count; ++j)
            moves = moves || jacobian[i * count + j] != 0;
        c.informative += moves;
    }
    // The variance of unit weight: from the residuals where the readings give no uncertainty
    // and none is censored (the censored fit's scale is estimated already).
    const int freedom = c.informative - q.at.count;
    const double unit = q.absolute || q.censoring || freedom <= 0 ? 1 : sum / freedom;
    c.covariance.assign(count * count, 0);
    for (std::size_t j = 0; j < count && !c.singular; ++j) {
        std::vector<double> e(count, 0);
        e[j] = 1;
        c.singular = !solve(h, e, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i)
            c.covariance[i * count + j] = unit * e[i];
    }
    return c;
}

double uncertainty_of(const Curvature& c, int place, int count)
{
    if (c.singular || place < 0)
        return std::numeric_limits<double>::infinity();
    const auto p = static_cast<std::size_t>(place);
    const double v = c.covariance[p * static_cast<std::size_t>(count) + p];
    return v > 0 ? std::sqrt(v) : std::numeric_limits<double>::infinity();
}

// The warnings of the residuals: a poor fit and a reading that stands out.
void residual_warnings(const Problem& q, const long* lines, const Measurement* rows, const std::vector<double>& r,
                       int freedom, Fit& fit)
{
    std::vector<Residual> exact;
    double sum = 0;
    for (std::size_t i = 0; i < q.values.size(); ++i) {
        const Value& e = q.values[i];
        if (e.censor != 0)
            continue;
        exact.push_back({e.row, e.column, q.angles[static_cast<std::size_t>(e.angle)], r[i]});
        sum += r[i] * r[i];
    }
    if (freedom <= 0)
        return;
    std::vector<Residual> sorted = exact;
    const double ratio = systematic_ratio(sorted, sum / freedom, 1e-9);
    fit.poor = ratio > poor_ratio ? ratio : 0;
    if (fit.poor > 0 || exact.size() < 6)
        return;
    std::size_t worst = 0;
    for (std::size_t k = 1; k < exact.size(); ++k)
        if (std::fabs(exact[k].value) > std::fabs(exact[worst].value))
            worst = k;
    const double w = exact[worst].value;
    const double others = std::sqrt((sum - w * w) / static_cast<double>(exact.size() - 1));
    if (std::fabs(w) > stands_out * others) {
        fit.slip_row = exact[worst].row;
        fit.slip_line = lines != nullptr ? lines[fit.slip_row] : 0;
        fit.slip_column = exact[worst].column;
        fit.slip_angle = rows[fit.slip_row].angle;
        fit.slip_value = reading(rows[fit.slip_row], fit.slip_column);
    }
}

// The parameters the data leave open: n or k uncertain by more than a tenth of itself (and 0.05),
// the table's zero by more than 2 degrees, the scale by half of itself, the offset by half the
// largest reading.
void open_parameters(const Problem& q, const std::vector<double>& v, const Curvature& c, double largest, Fit& fit)
{
    const double k = parameter(q, v, q.at.k, 0);
    const struct {
        int place;
        const char* name;
        double wide;
    } checks[] = {
        {0, "n", std::max(0.05, 0.1 * v[0])},
        {q.at.k, "k", std::max(0.05, 0.1 * k)},
        {q.at.theta0, "\u03b80", 2},
        {q.at.scale, "the scale", 0.5 * std::fabs(parameter(q, v, q.at.scale, 1))},
        {q.at.offset, "the offset", 0.5 * largest},
    };
    for (const auto& check : checks)
        if (check.place >= 0) {
            const double u = uncertainty_of(c, check.place, q.at.count);
            if (!(u <= check.wide))
                fit.not_fixed.push_back({check.name, u});
        }
}

// The values the model reads as saturated at every n near the best: total reflection.
int saturated(const Problem& q)
{
    int past = 0;
    for (const Value& e : q.values) {
        const double m = model_at(q, e);
        past += e.column < 3 ? m >= 1 : m <= 0;
    }
    return past;
}

// With a floor or a ceiling and no uncertainties, the residuals' scale is estimated from the
// exact readings, and the censored likelihood minimised again at it, until it settles.
double censored_minimum(Problem& q, std::vector<double>& best)
{
    double least = minimise(q, best);
    if (!q.censoring || q.absolute)
        return least;
    for (int round = 0; round < 6; ++round) {
        std::vector<double> r;
        evaluate(q, best, r);
        double sum = 0;
        int exact = 0;
        for (std::size_t i = 0; i < q.values.size(); ++i)
            if (q.values[i].censor == 0)
                sum += r[i] * r[i], ++exact;
        if (exact <= q.at.count)
            break;
        const double sigma = q.sigma * std::sqrt(sum / (exact - q.at.count));
        const bool settled = std::fabs(sigma - q.sigma) < 1e-6 * q.sigma;
        q.sigma = sigma;
        least = descend(q, best);
        if (settled)
            break;
    }
    return least;
}

}  // namespace

bool needs_bench_fit(const Measurement* rows, int count, const FitOptions& options)
{
    if (options.free_offset || options.free_angle || options.relative || !std::isnan(options.floor) ||
        !std::isnan(options.ceiling) || options.n1 > 0 || options.n2 > 0 || options.n2_complex)
        return true;
    for (int k = 0; k < count; ++k) {
        const Measurement& m = rows[k];
        if (m.angle < 0 || !std::isnan(m.ts) || !std::isnan(m.tp) || !std::isnan(m.taverage))
            return true;
    }
    return any_uncertainty(rows, count);
}

Note bench_fit(const Measurement* rows, const long* lines, int count, const FitOptions& options, Fit& fit)
{
    fit = Fit{};
    Problem q;
    lay_out(options, q);
    if (Note refusal = problem_of(rows, lines, count, options, q); refusal.text != Text::none)
        return refusal;
    const int values = static_cast<int>(q.values.size());
    if (values < q.at.count + 1) {
        Note note = note_of(Text::too_few_values);
        return note;
    }
    int angles = 0;
    if (q.metal && !separates_n_k(q, angles))
        return note_of(Text::cannot_separate_n_k, std::to_string(angles));

    std::vector<double> best;
    const double least = censored_minimum(q, best);
    std::vector<double> r;
    evaluate(q, best, r);
    const Curvature c = curvature_at(q, best, r, least);
    if (c.informative - q.at.count < 1 || !(c.informative >= 2))
        return note_of(Text::no_dependence_on_n);

    double largest = 0;
    for (const Value& e : q.values)
        largest = std::max(largest, std::fabs(e.y));
    const int count_of = q.at.count;
    fit.bench = true;
    fit.n = best[0];
    fit.values = values;
    fit.past_critical = saturated(q);
    fit.direction = q.direction;
    fit.medium = q.medium;
    fit.known = q.known;
    fit.freedom = c.informative - count_of;
    fit.weighted = q.absolute;
    fit.chi_square = least;
    fit.censored = 0;
    for (const Value& e : q.values)
        fit.censored += e.censor != 0;
    double squares = 0;
    for (const Value& e : q.values) {
        const double d = e.y - (parameter(q, best, q.at.scale, 1) * model_at(q, e) + parameter(q, best, q.at.offset, 0));
        squares += d * d;
    }
    fit.rms = std::sqrt(squares / values);
    const double un = uncertainty_of(c, 0, count_of);
    fit.interval = {fit.n - un, fit.n + un};
    fit.free_scale = q.at.scale >= 0;
    fit.scale = parameter(q, best, q.at.scale, 1);
    fit.scale_uncertainty = q.at.scale >= 0 ? uncertainty_of(c, q.at.scale, count_of) : 0;
    fit.free_offset = q.at.offset >= 0;
    fit.offset = parameter(q, best, q.at.offset, 0);
    fit.offset_uncertainty = fit.free_offset ? uncertainty_of(c, q.at.offset, count_of) : 0;
    fit.free_angle = q.at.theta0 >= 0;
    fit.theta0 = parameter(q, best, q.at.theta0, 0);
    fit.theta0_uncertainty = fit.free_angle ? uncertainty_of(c, q.at.theta0, count_of) : 0;
    fit.n2_complex = q.metal;
    if (q.metal) {
        fit.k = parameter(q, best, q.at.k, 0);
        fit.k_uncertainty = uncertainty_of(c, q.at.k, count_of);
        const double u = un * fit.k_uncertainty;
        fit.correlation = std::isfinite(u) && u > 0
                              ? c.covariance[static_cast<std::size_t>(q.at.k)] / u
                              : 0;
    }
    residual_warnings(q, lines, rows, r, fit.freedom, fit);
    open_parameters(q, best, c, largest, fit);

    if (fit.n - q.lo < 1e-6 || q.hi - fit.n < 1e-6) {
        char limit[16];
        std::snprintf(limit, sizeof limit, "%.2f", fit.n);
        return note_of(Text::at_limit, limit);
    }
    const model::MediaAngles a = model::media_angles(q.metal ? media_of(q, fit.n, fit.k)
                                                    : q.medium == 0 ? model::air_and(fit.n, q.direction)
                                                                    : media_of(q, fit.n, 0));
    fit.brewster = q.metal ? -1 : a.brewster;
    fit.critical = a.critical;
    // Readings saturated past a critical angle are said as such, at 90 degrees otherwise.
    fit.direction = q.medium == 0 ? q.direction : a.critical >= 0 ? 2 : 1;
    fit.principal = a.principal;
    return Note{};
}

}  // namespace lab
