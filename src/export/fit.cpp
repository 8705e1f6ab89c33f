// Fitting n to measurements: the residuals are a function of one variable with several dips when
// the data are few or noisy, and a kink at the critical angle in direction 2, so a scan of the
// whole range comes before any refinement.
#include "export/fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/state.h"
#include "chart/samples.h"

namespace exporter {

namespace {

constexpr double n_min = 1.01, n_max = 5.00;

// The sum of squared residuals at n over every `stride`-th row.
double residuals(const Measurement* rows, int count, double n, int stride)
{
    en = n;
    const double r0 = normal_coefficient();
    double sum = 0;
    for (int k = 0; k < count; k += stride) {
        const Measurement& m = rows[k];
        double s = 0, p = 0;
        reflectances_at(m.angle, r0, s, p);
        const double model[] = {s, p, (s + p) / 2};
        const double measured[] = {m.s, m.p, m.average};
        for (int c = 0; c < 3; ++c)
            if (!std::isnan(measured[c]))
                sum += (model[c] - measured[c]) * (model[c] - measured[c]);
    }
    return sum;
}

// The model's values at n, in the order residuals() takes them, into `out`.
void model_values(const Measurement* rows, int count, double n, double* out)
{
    en = n;
    const double r0 = normal_coefficient();
    int v = 0;
    for (int k = 0; k < count; ++k) {
        const Measurement& m = rows[k];
        double s = 0, p = 0;
        reflectances_at(m.angle, r0, s, p);
        if (!std::isnan(m.s))
            out[v++] = s;
        if (!std::isnan(m.p))
            out[v++] = p;
        if (!std::isnan(m.average))
            out[v++] = (s + p) / 2;
    }
}

// Brent's minimisation on [lo, hi], on every row: parabolic steps through the three best points
// where the residuals are smooth, golden-section steps where they are not (the kink at the
// critical angle), so it ends in about a dozen sums where golden sections alone take forty.
double refine(const Measurement* rows, int count, double lo, double hi)
{
    const double golden = (3 - std::sqrt(5.0)) / 2;
    const double tolerance = 1e-10;
    double x = lo + golden * (hi - lo), w = x, v = x;
    double fx = residuals(rows, count, x, 1), fw = fx, fv = fx;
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
        const double fu = residuals(rows, count, u, 1);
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

}  // namespace

std::string fit_n(const Measurement* rows, int count, Fit& fit)
{
    int values = 0;
    for (int k = 0; k < count; ++k)
        values += !std::isnan(rows[k].s) + !std::isnan(rows[k].p) + !std::isnan(rows[k].average);
    if (values < 2)
        return "a fit needs at least two measured values";
    const double kept_en = en;

    // The scan: every 0.01 of n, on at most about 500 rows.
    constexpr int steps = 400;
    const int stride = std::max(1, count / 500);
    double scan[steps];
    for (int k = 0; k < steps; ++k)
        scan[k] = residuals(rows, count, n_min + 0.01 * k, stride);
    // Its three deepest dips, each refined on every row within a step either side.
    int dips[3] = {-1, -1, -1};
    for (int k = 0; k < steps; ++k) {
        const bool dip = (k == 0 || scan[k] <= scan[k - 1]) && (k == steps - 1 || scan[k] <= scan[k + 1]);
        if (!dip)
            continue;
        for (int d = 0; d < 3; ++d)
            if (dips[d] < 0 || scan[k] < scan[dips[d]]) {
                for (int e = 2; e > d; --e)
                    dips[e] = dips[e - 1];
                dips[d] = k;
                break;
            }
    }
    double best = n_min, best_sum = std::numeric_limits<double>::infinity();
    for (const int k : dips) {
        if (k < 0)
            continue;
        const double centre = n_min + 0.01 * k;
        const double n = refine(rows, count, std::max(n_min, centre - 0.01), std::min(n_max, centre + 0.01));
        const double sum = residuals(rows, count, n, 1);
        if (sum < best_sum)
            best = n, best_sum = sum;
    }

    // The uncertainty: the residuals' variance over the model's slope in n.
    static double up[3 * max_measurements], down[3 * max_measurements];
    const double h = 1e-6;
    const double n_up = std::min(n_max, best + h), n_down = std::max(n_min, best - h);
    model_values(rows, count, n_up, up);
    model_values(rows, count, n_down, down);
    // A value at total reflection on either side tells nothing of the slope: a step of h across
    // the critical angle would read as a steep one.
    double slope = 0;
    for (int v = 0; v < values; ++v) {
        if (up[v] >= 1 || down[v] >= 1)
            continue;
        const double d = (up[v] - down[v]) / (n_up - n_down);
        slope += d * d;
    }
    en = kept_en;
    if (!(slope > 0))
        return "the measurements do not depend on n (are they all past the critical angle?)";
    fit.n = best;
    fit.values = values;
    fit.rms = std::sqrt(best_sum / values);
    fit.uncertainty = std::sqrt(best_sum / (values - 1) / slope);
    return "";
}

std::string fit_text(const Fit& fit)
{
    // One significant digit of the uncertainty, two when it starts with 1; n to the same place.
    int decimals = 15;
    if (fit.uncertainty > 0) {
        const int place = static_cast<int>(std::floor(std::log10(fit.uncertainty)));
        const double lead = fit.uncertainty / std::pow(10.0, place);
        decimals = std::clamp(-place + (lead < 2 ? 1 : 0), 0, 15);
    }
    char text[160];
    std::snprintf(text, sizeof text, "n = %.*f ± %.*f from %d values (rms residual %.2g)", decimals, fit.n,
                  decimals, fit.uncertainty, fit.values, fit.rms);
    return text;
}

}  // namespace exporter
