// Fitting n: data made from the textbook Fresnel equations at known n in both directions, clean
// and with fixed pseudo-random noise, must give n back inside the stated interval; the report
// says that interval, the second range, the scale and the warnings in both languages; a best n at
// the limit of the range is refused; and on simulated data sets the interval holds the true n
// about as often as a standard uncertainty should.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/state.h"
#include "lab/fit.h"
#include "lab/fit_coverage.h"
#include "support/textbook.h"

namespace {

using lab::Fit;
using lab::Lang;
using lab::Measurement;
using lab::Text;

const double none = std::nan("");

// Rs and Rp (or only Rp) at each angle for n and the direction, with uniform noise of +-noise.
std::vector<Measurement> data(double n, int direction, const std::vector<double>& angles, double noise,
                              bool only_p = false, unsigned seed = 1)
{
    std::mt19937 random(seed);
    auto jitter = [&](double v) {
        const double u = static_cast<double>(random()) / 4294967295.0;
        return std::min(1.0, std::max(0.0, v + noise * (2 * u - 1)));
    };
    std::vector<Measurement> rows;
    for (const double a : angles) {
        double s = 0, p = 0;
        if (direction == 1)
            textbook::reflectance(1, n, a, s, p);
        else
            textbook::reflectance(n, 1, a, s, p);
        rows.push_back(Measurement{a, only_p ? none : jitter(s), jitter(p), none});
    }
    return rows;
}

std::vector<double> every(double from, double to, double step)
{
    std::vector<double> v;
    for (double a = from; a <= to + 1e-9; a += step)
        v.push_back(a);
    return v;
}

lab::Note fit_of(const std::vector<Measurement>& rows, int direction, Fit& fit, bool free_scale = false,
                      const long* lines = nullptr)
{
    set_start_state();
    lab::FitOptions options;
    options.direction = direction;
    options.free_scale = free_scale;
    const lab::Note note = lab::fit_n(rows.data(), lines, static_cast<int>(rows.size()), options, fit);
    EXPECT_EQ(en, 1.33) << "the fit leaves the chart's n alone";
    EXPECT_EQ(mn, 1) << "and its direction";
    return note;
}

Fit fitted(const std::vector<Measurement>& rows, int direction, bool free_scale = false)
{
    Fit fit;
    EXPECT_EQ(lab::words(fit_of(rows, direction, fit, free_scale), Lang::en), "");
    return fit;
}

std::string report(const Fit& fit, Lang lang = Lang::en)
{
    std::string text;
    for (const std::string& line : lab::fit_report(fit, lang))
        text += line + "\n";
    return text;
}

bool holds(const Fit& fit, double n)
{
    return n >= fit.interval.lower && n <= fit.interval.upper;
}

TEST(Fit, KnownNBackInsideTheInterval)
{
    for (const double n : {1.33, 1.517, 2.42, 4.0})
        for (const int direction : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "n " << n << " direction " << direction);
            const std::vector<double> angles = every(2, 88, 4);
            const Fit clean = fitted(data(n, direction, angles, 0), direction);
            EXPECT_NEAR(clean.n, n, 1e-7);
            // Exact data: no narrower than the solver can place a minimum, and never a zero
            // uncertainty in the report.
            EXPECT_GE(clean.interval.upper - clean.n, 0.99 * std::sqrt(DBL_EPSILON) * n);
            EXPECT_GE(clean.n - clean.interval.lower, 0.99 * std::sqrt(DBL_EPSILON) * n);
            EXPECT_EQ(report(clean).find("0.00000000000"), std::string::npos) << report(clean);
            EXPECT_EQ(clean.poor, 0);
            EXPECT_EQ(clean.slip_row, -1);
            const Fit noisy = fitted(data(n, direction, angles, 0.01), direction);
            const double wide = noisy.interval.upper - noisy.interval.lower;
            // Three standard uncertainties: fixed noise, so the outcome is the same every run.
            EXPECT_LE(std::fabs(noisy.n - n), 1.5 * wide) << report(noisy);
            EXPECT_GT(wide, 1e-6);
        }
}

TEST(Fit, IntervalShrinksAsValuesAreAdded)
{
    double last = INFINITY;
    for (const double step : {16.0, 8.0, 4.0, 1.0}) {
        const Fit fit = fitted(data(1.517, 1, every(4, 84, step), 0.01), 1);
        SCOPED_TRACE(report(fit));
        const double wide = fit.interval.upper - fit.interval.lower;
        EXPECT_LT(wide, last);
        EXPECT_LE(std::fabs(fit.n - 1.517), 1.5 * wide);
        last = wide;
    }
}

// Readings past the critical angle read 1 for any n near the best: they are counted apart and
// not as degrees of freedom, and said in the report.
TEST(Fit, PastTheCriticalAngleCountedApart)
{
    const Fit across = fitted(data(1.517, 2, every(5, 85, 5), 0.01, false, 7), 2);
    EXPECT_EQ(across.values, 34);
    EXPECT_EQ(across.past_critical, 18);
    EXPECT_LE(std::fabs(across.n - 1.517), 1.5 * (across.interval.upper - across.interval.lower)) << report(across);
    EXPECT_NE(report(across).find(" from 34 values, 18 of them past the critical angle (rms residual "),
              std::string::npos)
        << report(across);
    EXPECT_NE(report(across, Lang::ja).find("(測定値 34 個、うち 18 個は臨界角より先、残差の RMS "), std::string::npos)
        << report(across, Lang::ja);
}

TEST(Fit, ReportForms)
{
    Fit f;
    f.n = 1.51713, f.interval = {1.51293, 1.52133}, f.values = 28, f.rms = 0.00312, f.brewster = 56.6;
    struct Case {
        lab::Range interval;
        const char* first;
    };
    const Case cases[] = {
        {{1.51293, 1.52133}, "n = 1.5171 ± 0.0042 from 28 values (rms residual 0.0031)"},
        // Within 20 %: the larger side.
        {{1.51213, 1.52313}, "n = 1.5171 ± 0.0060 from 28 values (rms residual 0.0031)"},
        {{1.50913, 1.52133}, "n = 1.5171 +0.0042 −0.0080 from 28 values (rms residual 0.0031)"},
        {{1.51703, 1.51733}, "n = 1.51713 +0.00020 −0.00010 from 28 values (rms residual 0.0031)"},
        {{1.41713, 1.61713}, "n = 1.52 ± 0.10 from 28 values (rms residual 0.0031)"},
        {{1.01000, 2.21713}, "n = 1.52 +0.70 −0.51 from 28 values (rms residual 0.0031)"},
    };
    for (const Case& c : cases) {
        f.interval = c.interval;
        EXPECT_EQ(lab::fit_report(f, Lang::en)[0], c.first);
    }

    f.interval = {1.51293, 1.52133};
    f.second = {1.01, 1.0342};
    f.direction = 2, f.critical = 41.24, f.past_critical = 4;
    EXPECT_EQ(report(f),
              "n = 1.5171 ± 0.0042 from 28 values, 4 of them past the critical angle (rms residual 0.0031)\n"
              "a second range of n fits as well: 1.5129–1.5213 and 1.0100–1.0342\n"
              "Brewster's angle: 56.60 deg\n"
              "critical angle: 41.24 deg\n");
    EXPECT_EQ(report(f, Lang::ja),
              "n = 1.5171 ± 0.0042 (測定値 28 個、うち 4 個は臨界角より先、残差の RMS 0.0031)\n"
              "同じくらいよく合う n の範囲がもう一つあります: 1.5129–1.5213 と 1.0100–1.0342\n"
              "ブルースター角: 56.60 度\n"
              "臨界角: 41.24 度\n");

    Fit g;
    g.n = 1.517, g.interval = {1.507, 1.527}, g.values = 9, g.rms = 0.021, g.brewster = 56.6;
    g.free_scale = true, g.scale = 2.48361, g.scale_uncertainty = 0.01234;
    g.poor = 7.2, g.better_direction = 2, g.better_rms = 0.0043;
    g.slip_row = 3, g.slip_line = 7, g.slip_column = 1, g.slip_angle = 55, g.slip_value = 0.43;
    EXPECT_EQ(report(g),
              "n = 1.517 ± 0.010 from 9 values (rms residual 0.021)\n"
              "scale = 2.484 ± 0.012 (the readings over the reflectance)\n"
              "the fit is poor: the residuals are 7 times the scatter between neighbouring values\n"
              "the other direction fits much better (rms residual 0.0043): try --direction 2\n"
              "line 7: Rp at 55 deg, 0.43, stands out from the fit: a slip?\n"
              "Brewster's angle: 56.60 deg\n");
}

TEST(Fit, Refusals)
{
    struct Case {
        std::vector<Measurement> rows;
        int direction;
        const char* reason;
    };
    const Case cases[] = {
        {{{45, 0.1, none, none}}, 1, "a fit needs at least two measured values"},
        {{{60, 1, 1, none}, {70, 1, 1, 1}}, 2, "the measurements do not depend on n"},
        {{{30, none, 0.05, none}, {60, 1, 1, none}, {70, 1, 1, 1}}, 2, "only 1 of the values depend on n"},
        // All zero: n = 1.01 explains it best, which is no measurement of n.
        {{{10, 0, 0, none}, {20, 0, 0, none}, {30, 0, 0, none}}, 1,
         "the best n is at the limit of the range, 1.01: the measurements do not fix n"},
    };
    for (const Case& c : cases) {
        Fit fit;
        const std::string reason = lab::words(fit_of(c.rows, c.direction, fit), Lang::en);
        EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason << " | " << report(fit);
    }
}

// The lab's glass block: read as light from the medium into air, the best n is poor, and light
// from air into the medium fits much better.
TEST(Fit, WarnsOfAPoorFitTheOtherDirectionAndASlip)
{
    const double lab[][3] = {{10, 4.3, 3.7},   {20, 4.9, 3.1},   {30, 5.9, 2.2},  {40, 7.6, 1.0}, {50, 10.7, 0.1},
                             {55, 13.2, 0.0},  {60, 17.6, 0.4},  {70, 30.0, 4.3}, {80, 55.2, 25.0}};
    std::vector<Measurement> rows;
    for (const auto& r : lab)
        rows.push_back({r[0], r[1] / 100, r[2] / 100, none});
    const Fit good = fitted(rows, 1);
    EXPECT_EQ(good.poor, 0);
    EXPECT_EQ(good.better_direction, 0);
    EXPECT_EQ(good.slip_row, -1);

    const Fit wrong = fitted(rows, 2);
    EXPECT_GT(wrong.poor, 0) << report(wrong);
    EXPECT_EQ(wrong.better_direction, 1) << report(wrong);
    EXPECT_NE(report(wrong).find("try --direction 1"), std::string::npos);

    // A slip of the pen: 13.2 typed for Rp at 55 degrees, on the file's line 8.
    rows[5].p = 0.132;
    const long lines[] = {3, 4, 5, 6, 7, 8, 9, 10, 11};
    Fit slip;
    EXPECT_EQ(fit_of(rows, 1, slip, false, lines).text, Text::none);
    EXPECT_EQ(slip.slip_row, 5) << report(slip);
    EXPECT_EQ(slip.slip_line, 8);
    EXPECT_NE(report(slip).find("line 8: Rp at 55 deg, 0.132, stands out from the fit: a slip?"), std::string::npos)
        << report(slip);
    EXPECT_NE(report(slip, Lang::ja).find("8 行目: 55 度の Rp の値 0.132 がフィットから"), std::string::npos)
        << report(slip, Lang::ja);
}

// A photodiode's volts: 2.5 V per unit reflectance, readings past the critical angle included.
TEST(Fit, FreeScaleGetsNAndTheScaleBackFromVolts)
{
    for (const int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        std::vector<Measurement> rows = data(1.517, direction, every(5, 85, 5), 0.004, false, 3);
        for (Measurement& m : rows)
            m.s *= 2.5, m.p *= 2.5;
        EXPECT_GT(fitted(rows, direction).rms, 0.1) << "no fit without the scale";
        const Fit fit = fitted(rows, direction, true);
        EXPECT_TRUE(fit.free_scale);
        EXPECT_TRUE(holds(fit, 1.517) || std::fabs(fit.n - 1.517) < 2 * (fit.interval.upper - fit.interval.lower))
            << report(fit);
        EXPECT_NEAR(fit.scale, 2.5, 3 * fit.scale_uncertainty) << report(fit);
        EXPECT_GT(fit.scale_uncertainty, 0);
        EXPECT_LT(fit.scale_uncertainty, 0.05);
        EXPECT_NE(report(fit).find("\nscale = 2."), std::string::npos) << report(fit);
    }
}

// The sum of squares of Rp readings in direction 1 against the textbook curve at n.
double squares_p(const std::vector<Measurement>& rows, double n)
{
    double sum = 0;
    for (const Measurement& m : rows) {
        double s = 0, p = 0;
        textbook::reflectance(1, n, m.angle, s, p);
        sum += (p - m.p) * (p - m.p);
    }
    return sum;
}

// Two Rp readings made at n = 1.655, halfway between two steps of the scan, at 56 and 86 degrees:
// Rp alone leaves a second n, near 1.25, that nearly explains both. The scan every 0.01 lands
// close to that one's least sum and misses the narrow dip at 1.655 by half a step, so its
// deepest dip is the wrong one; only the refinement of the other dips as well finds n. The test
// first shows that this is so, on the textbook equations.
TEST(Fit, RefinesMoreThanTheScansDeepestDip)
{
    const std::vector<Measurement> rows = data(1.655, 1, {56, 86}, 0, true);
    double scan_best = 0;
    for (int k = 0; k < 400; ++k) {
        const double n = 1.01 + 0.01 * k;
        if (k == 0 || squares_p(rows, n) < squares_p(rows, scan_best))
            scan_best = n;
    }
    ASSERT_NEAR(scan_best, 1.25, 1e-9) << "the scan's deepest point is the other dip";
    ASSERT_LT(50 * squares_p(rows, 1.25), std::min(squares_p(rows, 1.65), squares_p(rows, 1.66)));
    double other = INFINITY;
    for (double n = 1.24; n <= 1.26; n += 1e-5)
        other = std::min(other, squares_p(rows, n));
    ASSERT_GT(other, 1e-9) << "refined, the other dip stays above the true one's zero";

    const Fit fit = fitted(rows, 1);
    EXPECT_NEAR(fit.n, 1.655, 1e-6) << report(fit);
    EXPECT_LT(squares_p(rows, fit.n), other / 100);
}

// More rows than the scan takes: 10,000 readings from grazing incidence down to normal, light
// from the medium into air. The first 500, above 85.5 degrees, read 1 for every n of the range,
// so a scan of only the first rows sees no dip at all; one spread over every row finds n.
TEST(Fit, ScansLongDataOverEveryRow)
{
    std::vector<double> angles;
    for (int k = 0; k < 10000; ++k)
        angles.push_back(90.0 * (9999 - k) / 10000);
    std::vector<Measurement> rows = data(1.517, 2, angles, 0);
    ASSERT_EQ(rows[499].s, 1.0);
    const Fit fit = fitted(rows, 2);
    // The model takes a refraction sine above 0.9999 as total reflection, the textbook does not:
    // a row or two just short of the critical angle differ, and move the best n that little.
    EXPECT_NEAR(fit.n, 1.517, 1e-4) << report(fit);
    EXPECT_EQ(fit.values, 20000);
}

// Simulated students' data sets: the stated interval (or its second range) holds the true n in
// about two sets of three. A band wide enough for 200 sets' chance, narrow enough to catch an
// interval that ignores a second low region or counts values that carry no information.
TEST(Fit, IntervalHoldsTheTrueNAboutTwoTimesInThree)
{
    for (const coverage::SetUp& u : coverage::set_ups) {
        const coverage::Tally t = coverage::coverage_of(u, 200, 1);
        const double held = 100.0 * t.held / t.sets;
        EXPECT_GE(held, 50) << u.name;
        EXPECT_LE(held, 88) << u.name;
        EXPECT_LE(t.refused, 10) << u.name;
    }
}

}  // namespace
