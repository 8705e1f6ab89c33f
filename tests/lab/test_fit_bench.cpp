// The bench's fits: on each kind of simulated data (a logger's runs with the table's zero off,
// volts with a dark offset, readings with uncertainties or weighted by a share of themselves, a
// saturating detector, known media, a metal) the fit finds the global optimum of its sum of
// squares or censored likelihood, as a minimiser written here finds it; its intervals hold the
// true values about two times in three; and it warns of what the data do not support.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "lab/bench_coverage.h"
#include "lab/fit.h"

namespace {

using Kind = bench_coverage::SetUp;
using lab::Fit;
using lab::Lang;
using lab::Measurement;

std::string report(const Fit& fit, Lang lang = Lang::en)
{
    std::string text;
    for (const std::string& line : lab::fit_report(fit, lang))
        text += line + "\n";
    return text;
}

// ---- An independent minimiser: the textbook's equations, Nelder-Mead over every parameter

struct Objective {
    const Kind& u;
    const std::vector<Measurement>& rows;
    bool scale, offset, angle, metal;

    // Parameters: n, then k, θ0, the scale and the offset where fitted.
    double operator()(const std::vector<double>& v) const
    {
        std::size_t at = 1;
        const double n = v[0];
        const double k = metal ? v[at++] : 0;
        const double theta0 = angle ? v[at++] : 0;
        const double a = scale ? v[at++] : 1;
        const double b = offset ? v[at++] : 0;
        if (n < lower() || n > upper() || k < 0 || k > 20 || std::fabs(theta0) > 30)
            return INFINITY;
        double largest = 0;
        for (const Measurement& m : rows)
            for (const double y : {m.s, m.p})
                if (!std::isnan(y))
                    largest = std::max(largest, std::fabs(y));
        double sum = 0;
        for (const Measurement& m : rows) {
            double s = 0, p = 0;
            const double t = std::min(90.0, std::fabs(m.angle + theta0));
            const lab::FitOptions& o = u.options;
            if (metal)
                bench_coverage::textbook_rs_rp(1, n, k, t, false, s, p);
            else if (o.n1 > 0)
                bench_coverage::textbook_rs_rp(o.n1, n, 0, t, false, s, p);
            else if (o.n2 > 0)
                bench_coverage::textbook_rs_rp(n, o.n2, 0, t, false, s, p);
            else
                bench_coverage::textbook_rs_rp(1, n, 0, t, true, s, p);
            const double models[] = {s, p};
            const double ys[] = {m.s, m.p};
            for (int c = 0; c < 2; ++c) {
                if (std::isnan(ys[c]))
                    continue;
                const double mu = a * models[c] + b, y = ys[c];
                const double share = std::max(std::fabs(y), 1e-3 * largest);
                const double spread = m.uncertainty[c] > 0 ? m.uncertainty[c] : o.relative ? share : 1;
                if (y >= o.ceiling || y <= o.floor) {
                    const double z = (y >= o.ceiling ? mu - y : y - mu) / spread;
                    sum += -2 * std::log(0.5 * std::erfc(-z / std::sqrt(2.0)));
                } else {
                    sum += (y - mu) * (y - mu) / (spread * spread);
                }
            }
        }
        return sum;
    }
    double lower() const { return metal ? 0.01 : u.options.n1 > 0 || u.options.n2 > 0 ? 1 : 1.01; }
    double upper() const { return metal ? 10 : 5; }
};

std::vector<double> nelder_mead(const Objective& f, std::vector<double> start)
{
    const std::size_t d = start.size();
    for (int restart = 0; restart < 6; ++restart) {
        std::vector<std::vector<double>> simplex(d + 1, start);
        for (std::size_t i = 0; i < d; ++i)
            simplex[i + 1][i] += 0.02 * std::max(0.05, std::fabs(start[i]));
        std::vector<double> values;
        for (const auto& x : simplex)
            values.push_back(f(x));
        for (int iteration = 0; iteration < 20000; ++iteration) {
            std::vector<std::size_t> order(d + 1);
            for (std::size_t i = 0; i <= d; ++i)
                order[i] = i;
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
            const std::size_t best = order[0], worst = order[d], second = order[d - 1];
            if (values[worst] - values[best] <= 1e-14 * (1 + std::fabs(values[best])))
                break;
            std::vector<double> centre(d, 0);
            for (std::size_t i = 0; i <= d; ++i)
                if (i != worst)
                    for (std::size_t j = 0; j < d; ++j)
                        centre[j] += simplex[i][j] / static_cast<double>(d);
            const auto along = [&](double t) {
                std::vector<double> x(d);
                for (std::size_t j = 0; j < d; ++j)
                    x[j] = centre[j] + t * (simplex[worst][j] - centre[j]);
                return x;
            };
            const std::vector<double> reflected = along(-1);
            const double fr = f(reflected);
            if (fr < values[best]) {
                const std::vector<double> expanded = along(-2);
                const double fe = f(expanded);
                simplex[worst] = fe < fr ? expanded : reflected;
                values[worst] = std::min(fe, fr);
            } else if (fr < values[second]) {
                simplex[worst] = reflected, values[worst] = fr;
            } else {
                const std::vector<double> contracted = along(0.5);
                const double fc = f(contracted);
                if (fc < values[worst]) {
                    simplex[worst] = contracted, values[worst] = fc;
                } else {
                    for (std::size_t i = 0; i <= d; ++i)
                        if (i != best) {
                            for (std::size_t j = 0; j < d; ++j)
                                simplex[i][j] = (simplex[i][j] + simplex[best][j]) / 2;
                            values[i] = f(simplex[i]);
                        }
                }
            }
        }
        const std::size_t least = static_cast<std::size_t>(std::min_element(values.begin(), values.end()) - values.begin());
        start = simplex[least];
    }
    return start;
}

// The least of the objective: a grid of n (and k), the linear parameters at 1 and 0 and the
// zero at 0, each of the ten best grid points polished.
std::vector<double> independent_best(const Objective& f)
{
    struct Start {
        double value;
        std::vector<double> v;
    };
    std::vector<Start> grid;
    for (double n = f.lower(); n <= f.upper(); n += 0.02)
        for (double k = 0; k <= (f.metal ? 8.0 : 0.0); k += 0.1) {
            std::vector<double> v = {n};
            if (f.metal)
                v.push_back(k);
            if (f.angle)
                v.push_back(0);
            const std::size_t scale = v.size();
            if (f.scale)
                v.push_back(1);
            if (f.offset)
                v.push_back(0);
            if (f.scale) {
                // The best scale on a grid at this n, that the grid compares like with like.
                double best = 1, least = f(v);
                for (int j = 0; j < 180; ++j) {
                    v[scale] = 0.05 * std::pow(1.05, j);
                    if (f(v) < least)
                        least = f(v), best = v[scale];
                }
                v[scale] = best;
            }
            grid.push_back({f(v), v});
        }
    std::sort(grid.begin(), grid.end(), [](const Start& a, const Start& b) { return a.value < b.value; });
    std::vector<double> best;
    double least = INFINITY;
    for (std::size_t j = 0; j < std::min<std::size_t>(10, grid.size()); ++j) {
        const std::vector<double> v = nelder_mead(f, grid[j].v);
        if (f(v) < least)
            least = f(v), best = v;
    }
    return best;
}

std::vector<double> parameters_of(const Fit& fit, const Objective& f)
{
    std::vector<double> v = {fit.n};
    if (f.metal)
        v.push_back(fit.k);
    if (f.angle)
        v.push_back(fit.theta0);
    if (f.scale)
        v.push_back(fit.scale);
    if (f.offset)
        v.push_back(fit.offset);
    return v;
}

// Every kind of data: the fit's optimum is the least the minimiser here finds, and no other point
// it finds is lower. The saturating detector's readings carry their uncertainties here, so that
// the censored likelihood is the minimiser's own, with no scale estimated.
TEST(BenchFit, GlobalOptimumOnEveryKind)
{
    for (Kind u : bench_coverage::set_ups) {
        SCOPED_TRACE(u.name);
        if (!std::isnan(u.ceiling) || !std::isnan(u.floor))
            u.uncertainties = true;
        std::mt19937 random(3);
        const std::vector<Measurement> rows = bench_coverage::simulated(u, random);
        Fit fit;
        ASSERT_EQ(lab::words(lab::fit_n(rows.data(), nullptr, static_cast<int>(rows.size()), u.options, fit), Lang::en),
                  "");
        const Objective f{u, rows, u.options.free_scale, u.options.free_offset, u.options.free_angle,
                          u.options.n2_complex};
        const std::vector<double> mine = independent_best(f);
        const double at_fit = f(parameters_of(fit, f)), at_mine = f(mine);
        EXPECT_LE(at_fit, at_mine * (1 + 1e-7) + 1e-12) << report(fit);
        EXPECT_NEAR(fit.n, mine[0], 2e-4 * std::max(1.0, std::fabs(mine[0]))) << report(fit);
    }
}

// Simulated data sets of each kind: the stated interval of n, and of θ0 or k where fitted, holds
// the true value in about two sets of three.
TEST(BenchFit, IntervalsHoldTheTrueValuesAboutTwoTimesInThree)
{
    for (const Kind& u : bench_coverage::set_ups) {
        const bench_coverage::Tally t = bench_coverage::coverage_of(u, 200, 1);
        const double held = 100.0 * t.held / t.sets;
        EXPECT_GE(held, 50) << u.name;
        EXPECT_LE(held, 88) << u.name;
        EXPECT_LE(t.refused, 10) << u.name;
        if (u.options.free_angle || u.options.n2_complex) {
            const double other = 100.0 * t.held_other / t.sets;
            EXPECT_GE(other, 50) << u.name;
            EXPECT_LE(other, 88) << u.name;
        }
    }
}

Fit fitted(const Kind& u, unsigned seed, void (*change)(std::vector<Measurement>&) = nullptr)
{
    std::mt19937 random(seed);
    std::vector<Measurement> rows = bench_coverage::simulated(u, random);
    if (change != nullptr)
        change(rows);
    Fit fit;
    EXPECT_EQ(lab::words(lab::fit_n(rows.data(), nullptr, static_cast<int>(rows.size()), u.options, fit), Lang::en), "")
        << u.name;
    return fit;
}

const Kind& kind(int k)
{
    return bench_coverage::set_ups[k];
}

// Each kind's report: the parameters it fitted, each with its uncertainty, in both languages.
TEST(BenchFit, ReportsEachParameter)
{
    const struct {
        int kind;
        std::vector<std::string> starts;  // of the English lines, in order
        const char* japanese;             // a piece of the Japanese report
    } cases[] = {
        {0, {"n = 1.51", "\u03b80 = 1.", "scale = 2", "Brewster's angle: 56."}, "\u03b80 = 1."},
        {1, {"n = 1.5", "offset = 0.0", "scale = 3.", "Brewster's angle: 5"}, "オフセット = 0.0"},
        {2, {"n = 1.52", "chi-square ", "Brewster's angle: 5"}, "カイ二乗 "},
        {4, {"n = 1.51", "", "Brewster's angle: 5"}, "下限か上限"},
        {5, {"n = 1.5", "", "Brewster's angle: 5"}, "下限か上限"},
        {6, {"n = 1.33", "Brewster's angle: 37.", "critical angle: 50."}, "臨界角: 50."},
        {7, {"n1 = 1.51", "Brewster's angle: 41.", "critical angle: 6"}, "うち 12 個は臨界角より先"},
        {8, {"n = 0.0", "k = 4.0", "correlation of n and k: ", "principal angle (least Rp): "}, "消衰係数"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kind(c.kind).name);
        const Fit fit = fitted(kind(c.kind), 5);
        const std::vector<std::string> lines = lab::fit_report(fit, Lang::en);
        ASSERT_EQ(lines.size(), c.starts.size()) << report(fit);
        for (std::size_t k = 0; k < lines.size(); ++k)
            EXPECT_EQ(lines[k].rfind(c.starts[k], 0), 0u) << lines[k];
        EXPECT_NE(report(fit, Lang::ja).find(c.japanese), std::string::npos) << report(fit, Lang::ja);
    }
    const Fit logger = fitted(kind(0), 5);
    const std::string theta0 = lab::fit_report(logger, Lang::en)[1];
    EXPECT_NE(theta0.find("1.38 \u00b1 0.11\u00b0"), std::string::npos) << theta0;
    EXPECT_NE(theta0.find("\u00b0 (the table's zero: the angle of incidence is the angle read + \u03b80)"), std::string::npos)
        << theta0;
    EXPECT_EQ(fitted(kind(4), 5).censored, 10);
}

// What the data cannot give is refused with its reason: a metal's n and k from one polarisation
// at few angles, and uncertainties given for some readings only.
TEST(BenchFit, Refusals)
{
    const double none = std::nan("");
    const std::vector<Measurement> three = {{20, none, 0.95, none}, {45, none, 0.93, none}, {70, none, 0.86, none}};
    Fit fit;
    EXPECT_EQ(lab::words(lab::fit_n(three.data(), nullptr, 3, bench_coverage::known(0, 0, true), fit), Lang::en),
              "the data cannot separate n and k: one polarisation at 3 angles; measure Rs and Rp, or R at five "
              "angles or more");
    std::vector<Measurement> some = {{20, 0.1, none, none}, {45, 0.2, none, none}, {70, 0.4, none, none}};
    some[0].uncertainty[lab::rs_value] = 0.01;
    const long lines[] = {7, 8, 9};
    EXPECT_EQ(lab::words(lab::fit_n(some.data(), lines, 3, lab::FitOptions{}, fit), Lang::ja),
              "不確かさのある測定値とない測定値があります (8 行目)。すべてに付けるか、どれにも付けないでください");
}

// A reading that stands out, a model that does not follow the data, and parameters the data
// leave open are each said.
TEST(BenchFit, WarnsOfASlipAPoorFitAndWhatTheDataDoNotFix)
{
    const Fit slip = fitted(kind(0), 5, [](std::vector<Measurement>& rows) { rows[20].p += 40; });
    EXPECT_EQ(slip.slip_row, 20) << report(slip);
    EXPECT_EQ(slip.slip_column, lab::rp_value);
    EXPECT_EQ(slip.poor, 0);

    // Volts with a dark offset fitted without one.
    Kind offset = kind(1);
    offset.options.free_offset = false;
    offset.options.free_angle = true;
    offset.offset = 0.3;
    const Fit poor = fitted(offset, 5);
    EXPECT_GT(poor.poor, 0) << report(poor);
    EXPECT_NE(report(poor).find("the fit is poor"), std::string::npos) << report(poor);

    // Volts with an offset between 10 and 30 degrees, the zero free too: a curve too flat there
    // to tell n from the scale.
    Kind flat = kind(1);
    flat.options.free_angle = true;
    flat.from = 10, flat.to = 30, flat.step = 2;
    flat.noise = 0.003;
    const Fit open = fitted(flat, 5);
    ASSERT_FALSE(open.not_fixed.empty()) << report(open);
    EXPECT_STREQ(open.not_fixed[0].name, "n");
    EXPECT_NE(report(open).find("the data do not fix n: its uncertainty is "), std::string::npos) << report(open);
    EXPECT_NE(report(open, Lang::ja).find("この測定値では n が決まりません"), std::string::npos);
    EXPECT_TRUE(fitted(kind(1), 5).not_fixed.empty()) << report(fitted(kind(1), 5));
}

}  // namespace
