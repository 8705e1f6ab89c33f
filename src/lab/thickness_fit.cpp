// The fit of a layer's thickness (and index) to a reflectance spectrum.
#include "lab/thickness_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "lab/layer_reflectance.h"
#include "model/csv.h"

namespace lab {

namespace {

constexpr double rival_level = 4;  // residual variances: another order within it fits about as well
constexpr double poor_ratio = 4;   // as the fit of n: residual variance over the neighbours' scatter
constexpr std::size_t dips_refined = 6;
constexpr std::size_t dips_descended = 3;  // of them, with the index
constexpr int samples_per_fringe = 8;   // scan points per fringe at the shortest wavelength

// The model of one fit: the stack's indices at each wavelength, the layer that varies.
struct Problem {
    std::vector<model::Indices> at;
    // base_n: what the layer's fitted index scales at each wavelength, a name's own real index
    // (without a factor it had), 1 for a typed index.
    std::vector<double> nm, y, base_n;
    std::optional<LayerReflectance> spectrum;  // of p.at, the layer's thickness and index left to vary
    std::size_t layer = 0;
    double middle_n = 1;     // the layer's real index at the middle wavelength, the index's start
    double base_middle = 1;  // base_n's at the middle wavelength: n over it is the factor on base_n
    double n_lowest = model::layer_n_lowest, n_highest = model::layer_n_highest;  // of the descent
    double degrees = 0;
    bool free_scale = false;
    bool fit_index = false;
};

// The model at thickness d and index n (the layer's dispersion scaled to n at the middle).
void model_at(Problem& p, double d, double n, std::vector<double>& m)
{
    m.resize(p.nm.size());
    const double factor = n / p.base_middle;
    for (std::size_t k = 0; k < p.nm.size(); ++k) {
        std::complex<double> index = p.at[k].layers[p.layer];
        if (p.fit_index)
            index.real(p.base_n[k] * factor);
        m[k] = p.spectrum->at(k, d, index);
    }
}

double best_scale(const Problem& p, const std::vector<double>& m)
{
    if (!p.free_scale)
        return 1;
    double ym = 0, mm = 0;
    for (std::size_t k = 0; k < m.size(); ++k) {
        ym += p.y[k] * m[k];
        mm += m[k] * m[k];
    }
    return mm > 0 ? ym / mm : 1;
}

// The sum of squares at d and n, the scale at its least squares.
double squares(Problem& p, double d, double n, std::vector<double>& m)
{
    model_at(p, d, n, m);
    const double a = best_scale(p, m);
    double s = 0;
    for (std::size_t k = 0; k < m.size(); ++k)
        s += (p.y[k] - a * m[k]) * (p.y[k] - a * m[k]);
    return s;
}

// Brent's minimisation of f on [a, b], golden sections with parabolic steps.
template <class F>
double brent(F f, double a, double b, double tolerance, double& fx)
{
    const double golden = 0.3819660112501051;
    double x = a + golden * (b - a), w = x, v = x;
    fx = f(x);
    double fw = fx, fv = fx, e = 0, step = 0;
    for (int i = 0; i < 100; ++i) {
        const double middle = (a + b) / 2, tol1 = tolerance * std::fabs(x) + 1e-10, tol2 = 2 * tol1;
        if (std::fabs(x - middle) <= tol2 - (b - a) / 2)
            break;
        bool parabolic = false;
        if (std::fabs(e) > tol1) {
            double r = (x - w) * (fx - fv), q = (x - v) * (fx - fw), t = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0)
                t = -t;
            q = std::fabs(q);
            if (std::fabs(t) < std::fabs(q * e / 2) && t > q * (a - x) && t < q * (b - x)) {
                e = step;
                step = t / q;
                parabolic = true;
                if (x + step - a < tol2 || b - (x + step) < tol2)
                    step = x < middle ? tol1 : -tol1;
            }
        }
        if (!parabolic) {
            e = (x < middle ? b : a) - x;
            step = golden * e;
        }
        const double u = std::fabs(step) >= tol1 ? x + step : x + (step > 0 ? tol1 : -tol1);
        const double fu = f(u);
        if (fu <= fx) {
            (u < x ? b : a) = x;
            v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w, fv = fw, w = u, fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u, fv = fu;
            }
        }
    }
    return x;
}

// The parameters of the curvature and of the index's descent: d, then n, then the scale.
struct Point {
    double d, n, a;
};

// Residuals y - a m at p, as a vector.
void residuals(Problem& pr, const Point& p, std::vector<double>& r, std::vector<double>& m)
{
    model_at(pr, p.d, p.n, m);
    r.resize(m.size());
    for (std::size_t k = 0; k < m.size(); ++k)
        r[k] = pr.y[k] - p.a * m[k];
}

// The parameters in use, as indices into Point: 0 d, 1 n, 2 a.
std::vector<int> parameters(const Problem& p)
{
    std::vector<int> used{0};
    if (p.fit_index)
        used.push_back(1);
    if (p.free_scale)
        used.push_back(2);
    return used;
}

double& part(Point& p, int which)
{
    return which == 0 ? p.d : which == 1 ? p.n : p.a;
}

// J^T J at p by central differences, the parameters as `used` names them.
std::vector<double> normal_matrix(Problem& pr, const Point& p, const std::vector<int>& used,
                                  std::vector<std::vector<double>>& jacobian)
{
    const std::size_t P = used.size();
    std::vector<double> r, m;
    jacobian.assign(P, {});
    for (std::size_t j = 0; j < P; ++j) {
        Point up = p, down = p;
        const double h = used[j] == 0 ? 1e-3 : 1e-6 * std::max(1.0, std::fabs(part(up, used[j])));
        part(up, used[j]) += h;
        part(down, used[j]) -= h;
        std::vector<double> ru, rd;
        residuals(pr, up, ru, m);
        residuals(pr, down, rd, m);
        jacobian[j].resize(ru.size());
        for (std::size_t k = 0; k < ru.size(); ++k)
            jacobian[j][k] = -(ru[k] - rd[k]) / (2 * h);  // of the model, not the residual
    }
    std::vector<double> a(P * P, 0);
    for (std::size_t i = 0; i < P; ++i)
        for (std::size_t j = 0; j < P; ++j)
            for (std::size_t k = 0; k < jacobian[i].size(); ++k)
                a[i * P + j] += jacobian[i][k] * jacobian[j][k];
    return a;
}

// The inverse of a small symmetric matrix by Gauss-Jordan, or false when singular.
bool inverse(std::vector<double> a, std::size_t P, std::vector<double>& out)
{
    out.assign(P * P, 0);
    for (std::size_t i = 0; i < P; ++i)
        out[i * P + i] = 1;
    for (std::size_t c = 0; c < P; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < P; ++r)
            if (std::fabs(a[r * P + c]) > std::fabs(a[pivot * P + c]))
                pivot = r;
        if (!(std::fabs(a[pivot * P + c]) > 1e-300))
            return false;
        for (std::size_t j = 0; j < P; ++j) {
            std::swap(a[c * P + j], a[pivot * P + j]);
            std::swap(out[c * P + j], out[pivot * P + j]);
        }
        const double diagonal = a[c * P + c];
        for (std::size_t j = 0; j < P; ++j) {
            a[c * P + j] /= diagonal;
            out[c * P + j] /= diagonal;
        }
        for (std::size_t r = 0; r < P; ++r)
            if (r != c) {
                const double f = a[r * P + c];
                for (std::size_t j = 0; j < P; ++j) {
                    a[r * P + j] -= f * a[c * P + j];
                    out[r * P + j] -= f * out[c * P + j];
                }
            }
    }
    return true;
}

double sum_of(const std::vector<double>& r)
{
    double s = 0;
    for (const double v : r)
        s += v * v;
    return s;
}

// Levenberg-Marquardt descent of d, n and the scale from `p`, d kept in the search's range and
// n in the layers' limits.
Point descend(Problem& pr, Point p, double& s)
{
    const std::vector<int> used = parameters(pr);
    const std::size_t P = used.size();
    std::vector<double> r, m;
    residuals(pr, p, r, m);
    s = sum_of(r);
    double lambda = 1e-3;
    for (int iteration = 0; iteration < 60; ++iteration) {
        std::vector<std::vector<double>> jac;
        const std::vector<double> a = normal_matrix(pr, p, used, jac);
        std::vector<double> g(P, 0);
        for (std::size_t j = 0; j < P; ++j)
            for (std::size_t k = 0; k < r.size(); ++k)
                g[j] += jac[j][k] * r[k];
        bool better = false;
        for (int tries = 0; tries < 12 && !better; ++tries) {
            std::vector<double> damped = a, inv;
            for (std::size_t j = 0; j < P; ++j)
                damped[j * P + j] *= 1 + lambda;
            if (!inverse(damped, P, inv)) {
                lambda *= 10;
                continue;
            }
            Point q = p;
            for (std::size_t i = 0; i < P; ++i) {
                double delta = 0;
                for (std::size_t j = 0; j < P; ++j)
                    delta += inv[i * P + j] * g[j];
                part(q, used[i]) += delta;
            }
            q.d = std::clamp(q.d, fitted_thickness_lowest_nm, fitted_thickness_highest_nm);
            q.n = std::clamp(q.n, pr.n_lowest, pr.n_highest);
            std::vector<double> rq;
            residuals(pr, q, rq, m);
            const double sq = sum_of(rq);
            if (sq < s) {
                better = true;
                const bool settled = s - sq <= 1e-12 * s;
                p = q, r = rq, s = sq;
                lambda = std::max(lambda / 10, 1e-9);
                if (settled)
                    return p;
            } else {
                lambda *= 10;
            }
        }
        if (!better)
            break;
    }
    return p;
}

// The neighbours' scatter of the readings: the variance of noise alone from second differences.
double neighbours_variance(const std::vector<double>& y)
{
    if (y.size() < 3)
        return 0;
    double s = 0;
    for (std::size_t k = 1; k + 1 < y.size(); ++k) {
        const double c = y[k + 1] - 2 * y[k] + y[k - 1];
        s += c * c;
    }
    return s / (6.0 * static_cast<double>(y.size() - 2));
}

// Where the profile of S in d (the scale at its best) crosses `level`, from the best d outward
// in the direction `sign`, or the search's end when it stays below.
double crossing(Problem& pr, double d, double level, int sign, double step)
{
    std::vector<double> m;
    const double end = sign > 0 ? fitted_thickness_highest_nm : fitted_thickness_lowest_nm;
    double inside = d, h = step / 256;
    for (;;) {
        double next = inside + sign * h;
        if ((next - end) * sign >= 0) {
            if (squares(pr, end, pr.middle_n, m) <= level)
                return end;
            next = end;
        }
        if (squares(pr, next, pr.middle_n, m) > level) {
            double outside = next;
            for (int i = 0; i < 50 && std::fabs(outside - inside) > 1e-9 * std::max(1.0, d); ++i) {
                const double middle = (inside + outside) / 2;
                (squares(pr, middle, pr.middle_n, m) > level ? outside : inside) = middle;
            }
            return (inside + outside) / 2;
        }
        inside = next;
        h = std::min(2 * h, step / 4);
    }
}

Note note_of(Text text, const std::string& a = {}, const std::string& b = {})
{
    Note note;
    note.text = text;
    note.fill[0] = a;
    note.fill[1] = b;
    return note;
}

}  // namespace

Note fit_thickness(const model::Stack& stack, const std::vector<double>& nm, const std::vector<double>& R,
                   const ThicknessOptions& options, ThicknessFit& fit)
{
    const int count = static_cast<int>(stack.layers.size());
    if (options.layer < 1 || options.layer > count)
        return note_of(count == 1 ? Text::layer_not_in_stack_one : Text::layer_not_in_stack,
                       std::to_string(options.layer), std::to_string(count));
    if (nm.size() != R.size() || nm.empty())
        return note_of(Text::no_spectrum_to_fit);
    Problem p;
    p.layer = static_cast<std::size_t>(options.layer - 1);
    p.degrees = options.degrees;
    p.free_scale = options.free_scale;
    p.fit_index = options.fit_index;
    const int parameter_count = 1 + (options.fit_index ? 1 : 0) + (options.free_scale ? 1 : 0);
    if (static_cast<int>(nm.size()) < parameter_count + 2)
        return note_of(Text::too_few_wavelengths, std::to_string(nm.size()), std::to_string(parameter_count));
    model::Stack s = stack;
    s.dispersive = true;
    const std::string missing = model::range_problem(s, nm.front(), nm.back());
    if (!missing.empty())
        return note_of(Text::beyond_media_data, missing);
    p.nm = nm;
    p.y = R;
    // A name's index is fitted as a factor on its own data, which the fitted stack then carries
    // (within the factors the layers' text takes); a typed index is fitted as itself.
    model::Medium own = s.layers[p.layer].medium;
    own.factor = 1;
    const bool named = own.table != nullptr;
    double n_highest = 0;
    for (const double w : nm) {
        p.at.push_back(model::indices_at(s, w));
        p.base_n.push_back(named ? model::index_at(own, w, true).real() : 1.0);
        n_highest = std::max(n_highest, p.at.back().layers[p.layer].real());
    }
    p.spectrum.emplace(p.at, nm, p.layer, p.degrees);
    const double middle_nm = (nm.front() + nm.back()) / 2;
    p.middle_n = model::index_at(s.layers[p.layer].medium, middle_nm, true).real();
    if (named) {
        p.base_middle = model::index_at(own, middle_nm, true).real();
        p.n_lowest = std::max(p.n_lowest, model::factor_lowest * p.base_middle);
        p.n_highest = std::min(p.n_highest, model::factor_highest * p.base_middle);
    }
    // The start's index may lie below the true one: scan as if it were a quarter higher.
    if (options.fit_index)
        n_highest *= 1.25;
    const double step = nm.front() / (2 * std::max(n_highest, 1.0) * samples_per_fringe);

    // The scan over the whole range, every local least of it a dip.
    std::vector<double> m, scan_d, scan_s;
    const int steps = static_cast<int>(std::ceil((fitted_thickness_highest_nm - fitted_thickness_lowest_nm) / step));
    for (int i = 0; i <= steps; ++i) {
        const double d = std::min(fitted_thickness_lowest_nm + i * step, fitted_thickness_highest_nm);
        scan_d.push_back(d);
        scan_s.push_back(squares(p, d, p.middle_n, m));
    }
    std::vector<std::size_t> dips;
    const std::size_t points = scan_d.size();
    for (std::size_t i = 0; i < points; ++i)
        if ((i == 0 || scan_s[i] <= scan_s[i - 1]) && (i + 1 == points || scan_s[i] <= scan_s[i + 1]))
            dips.push_back(i);
    std::sort(dips.begin(), dips.end(), [&](std::size_t a, std::size_t b) { return scan_s[a] < scan_s[b]; });
    if (dips.size() > dips_refined)
        dips.resize(dips_refined);

    struct Least {
        Point at;
        double s;
    };
    std::vector<Least> leasts;
    for (const std::size_t i : dips) {
        const double from = std::max(fitted_thickness_lowest_nm, scan_d[i] - step);
        const double to = std::min(fitted_thickness_highest_nm, scan_d[i] + step);
        double sd = 0;
        const double d = brent([&](double x) { return squares(p, x, p.middle_n, m); }, from, to, 1e-9, sd);
        model_at(p, d, p.middle_n, m);
        leasts.push_back({Point{d, p.middle_n, best_scale(p, m)}, sd});
    }
    std::sort(leasts.begin(), leasts.end(), [](const Least& a, const Least& b) { return a.s < b.s; });
    // The index moves the fringes' depth more than their places: the deepest dips descend.
    if (options.fit_index) {
        for (std::size_t k = 0; k < leasts.size() && k < dips_descended; ++k)
            leasts[k].at = descend(p, leasts[k].at, leasts[k].s);
        std::sort(leasts.begin(), leasts.end(), [](const Least& a, const Least& b) { return a.s < b.s; });
    }
    if (leasts.empty())
        return note_of(Text::no_spectrum_to_fit);
    const Least best = leasts[0];
    const int freedom = static_cast<int>(nm.size()) - parameter_count;
    const double variance = best.s / freedom;

    fit = ThicknessFit{};
    fit.d = best.at.d;
    fit.n = best.at.n;
    fit.scale = best.at.a;
    fit.values = static_cast<int>(nm.size());
    fit.rms = std::sqrt(best.s / static_cast<double>(nm.size()));
    fit.at_limit = best.at.d - fitted_thickness_lowest_nm < step / 2 || fitted_thickness_highest_nm - best.at.d < step / 2;
    const double noise = neighbours_variance(R);
    double mean_square = 0;
    for (const double y : R)
        mean_square += y * y / static_cast<double>(R.size());
    if (variance > poor_ratio * noise && variance > 1e-20 * mean_square)
        fit.poor = noise > 0 ? variance / noise : std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k < leasts.size(); ++k) {
        const double rise = variance > 0 ? (leasts[k].s - best.s) / variance : std::numeric_limits<double>::infinity();
        bool seen = std::fabs(leasts[k].at.d - best.at.d) < step;
        for (const ThicknessFit::Rival& r : fit.rivals)
            seen = seen || std::fabs(leasts[k].at.d - r.d) < step;
        if (!seen && rise <= rival_level)
            fit.rivals.push_back({leasts[k].at.d, rise});
    }

    // The intervals: d's from the profile of S (the scale at its best), or from the curvature
    // with the index, where n and d go together; the index's and the scale's from the curvature.
    const std::vector<int> used = parameters(p);
    std::vector<std::vector<double>> jac;
    std::vector<double> inv;
    const bool curved = inverse(normal_matrix(p, best.at, used, jac), used.size(), inv);
    auto sd_of = [&](std::size_t i) { return curved ? std::sqrt(variance * inv[i * used.size() + i]) : 0.0; };
    if (options.fit_index) {
        const double u = sd_of(0);
        fit.d_lower = std::max(fitted_thickness_lowest_nm, fit.d - u);
        fit.d_upper = std::min(fitted_thickness_highest_nm, fit.d + u);
        fit.n_uncertainty = sd_of(1);
        if (curved && fit.n_uncertainty > 0 && u > 0)
            fit.correlation = variance * inv[1] / (u * fit.n_uncertainty);
        fit.open_index = std::fabs(fit.correlation) > 0.99;
    } else {
        const double level = best.s + variance;
        fit.d_lower = crossing(p, fit.d, level, -1, step);
        fit.d_upper = crossing(p, fit.d, level, 1, step);
    }
    if (options.free_scale)
        fit.scale_uncertainty = sd_of(used.size() - 1);

    // The stack of the model at the fitted values, to the last bit.
    fit.stack = s;
    model::Film& fitted = fit.stack.layers[p.layer];
    fitted.thickness_nm = fit.d;
    if (options.fit_index && named)
        fitted.medium.factor = fit.n / p.base_middle;
    else if (options.fit_index)
        fitted.medium.index.real(fit.n), fitted.medium.factor = 1;
    return {};
}

namespace {

// A number to `places` after the point, or to `places` significant digits when `general`.
std::string printed(double value, int places, bool general = false)
{
    char text[40];
    if (general)
        std::snprintf(text, sizeof text, "%.*g", places, value);
    else
        std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// A value and its interval to the place of two significant digits of the smaller side.
std::string with_interval(double value, double minus, double plus, const char* unit)
{
    // A side cut short at an end of the search says nothing of the places.
    const double smaller = std::min(minus, plus) < 0.01 * std::max(minus, plus) ? std::max(minus, plus)
                                                                                 : std::min(minus, plus);
    int places = smaller > 0 ? static_cast<int>(std::ceil(-std::log10(smaller))) + 1 : 1;
    places = std::clamp(places, 0, 9);
    char text[160];
    if (std::max(minus, plus) > 1.2 * std::min(minus, plus))
        std::snprintf(text, sizeof text, "%.*f +%.*f -%.*f%s", places, value, places, plus, places, minus, unit);
    else
        std::snprintf(text, sizeof text, "%.*f ± %.*f%s", places, value, places, (minus + plus) / 2, unit);
    return text;
}

}  // namespace

std::vector<std::string> thickness_report(const ThicknessFit& fit, const ThicknessOptions& options, Lang lang)
{
    std::vector<std::string> lines;
    auto say = [&](Text text, const std::string& a = {}, const std::string& b = {}) {
        lines.push_back(words(note_of(text, a, b), lang));
    };
    say(Text::thickness_line, with_interval(fit.d, fit.d - fit.d_lower, fit.d_upper - fit.d, " nm"),
        std::to_string(options.layer));
    if (options.fit_index)
        say(Text::thickness_index_line, with_interval(fit.n, fit.n_uncertainty, fit.n_uncertainty, ""));
    if (options.free_scale)
        say(Text::thickness_scale, printed(fit.scale, 4, true) + " ± " + printed(fit.scale_uncertainty, 2, true));
    say(Text::thickness_values, std::to_string(fit.values), printed(fit.rms, 3, true));
    if (fit.poor > 0)
        say(Text::thickness_poor, printed(fit.poor, 0));
    for (const ThicknessFit::Rival& r : fit.rivals)
        say(Text::thickness_rival, printed(r.d, 1), printed(r.rise, 1));
    if (fit.at_limit)
        say(Text::thickness_at_limit, model::decimal_text(fitted_thickness_lowest_nm),
            model::decimal_text(fitted_thickness_highest_nm));
    if (fit.d_lower <= fitted_thickness_lowest_nm || fit.d_upper >= fitted_thickness_highest_nm)
        say(Text::thickness_not_fixed);
    if (fit.open_index)
        say(Text::thickness_index_open, printed(fit.correlation, 3));
    return lines;
}

}  // namespace lab
