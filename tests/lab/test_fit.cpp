// Fitting n: data made from the textbook Fresnel equations at known n in both directions, clean
// and with fixed pseudo-random noise, must give n back inside the stated interval; the report
// says that interval, the second range, the scale and the warnings in both languages; a best n at
// the limit of the range is refused; files whose own data give a second range or the other
// direction warn of them; and on simulated data sets the interval holds the true n about as
// often as a standard uncertainty should.
#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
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
              "ブリュースター角: 56.60 度\n"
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

// Fractions typed into a column marked %, which the reader divides by 100: every value is below
// 0.01 and n comes out at or near 1.01, while the readings a hundred times larger fit glass. Low
// readings of a medium that does give them (n = 1.1 up to 50 degrees) are no such case.
TEST(Fit, WarnsOfFractionsInAPercentColumn)
{
    struct Case {
        double n, from, to, noise, divided;
        bool warned, refused;
    };
    const Case cases[] = {
        {1.517, 10, 80, 0.0005, 100, true, true},
        {1.1, 10, 50, 0.0005, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<Measurement> rows = data(c.n, 1, every(c.from, c.to, 10), c.noise, false, 5);
        for (Measurement& m : rows)
            m.s /= c.divided, m.p /= c.divided;
        for (const Lang lang : {Lang::en, Lang::ja}) {
            Fit fit;
            const lab::Note note = fit_of(rows, 1, fit);
            EXPECT_EQ(note.text != Text::none, c.refused) << lab::words(note, lang) << report(fit, lang);
            const std::string said = note.text != Text::none ? lab::words(note, lang) : report(fit, lang);
            const char* question =
                lang == Lang::en ? "fractions in a column marked %?" : "% の列に割合 (0〜1) の値を書いていませんか";
            EXPECT_EQ(fit.fractions, c.warned) << said;
            EXPECT_EQ(said.find(question) != std::string::npos, c.warned) << said;
        }
    }
    Fit near;
    near.n = 1.0129, near.interval = {1.0127, 1.0131}, near.values = 16, near.rms = 0.0004, near.fractions = true;
    EXPECT_NE(report(near).find("\nevery reading is below 1 %, and a hundred times them fit much better: fractions in "
                                "a column marked %?\n"),
              std::string::npos)
        << report(near);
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

// The rows of a file as the reader gives them.
std::vector<Measurement> read_file(const std::string& text)
{
    const lab::Note note = lab::read_measurements(text.data(), text.size());
    EXPECT_EQ(lab::words(note, Lang::en), "");
    return std::vector<Measurement>(lab::measurements, lab::measurements + lab::measurement_count);
}

// Files whose warnings come from their data alone. Three Rp readings about Brewster's angle
// leave two regions of n that explain them, on either side of a rise that the textbook's sum of
// squares shows between them; readings from the medium into air (a glass block, read to 0.01 %)
// fitted as light from air into the medium fit poorly, and the other direction names itself.
TEST(Fit, SecondRangeAndOtherDirectionFromFiles)
{
    const std::vector<Measurement> dips = read_file("angle,Rp %\n60,0.1\n65,1.8\n70,4.4\n");
    const Fit two = fitted(dips, 1);
    ASSERT_GT(two.second.upper, 0) << report(two);
    EXPECT_TRUE(two.second.upper < two.interval.lower || two.second.lower > two.interval.upper) << report(two);
    EXPECT_NE(report(two).find("\na second range of n fits as well: 1.350\u20131.479 and 1.208\u20131.262\n"),
              std::string::npos)
        << report(two);
    const double between = (std::max(two.second.lower, two.interval.lower) +
                            std::min(two.second.upper, two.interval.upper)) / 2;
    const double second = (two.second.lower + two.second.upper) / 2;
    EXPECT_LT(squares_p(dips, second), squares_p(dips, between)) << "a dip of its own, not a shoulder";
    EXPECT_LT(squares_p(dips, two.n), squares_p(dips, between));

    std::string glass = "angle,Rs %,Rp %\n";
    for (const Measurement& m : data(1.517, 2, every(5, 85, 5), 0)) {
        char line[64];
        std::snprintf(line, sizeof line, "%g,%.2f,%.2f\n", m.angle, 100 * m.s, 100 * m.p);
        glass += line;
    }
    const std::vector<Measurement> measured = read_file(glass);
    const Fit wrong = fitted(measured, 1);
    EXPECT_GT(wrong.poor, 0) << report(wrong);
    EXPECT_EQ(wrong.better_direction, 2) << report(wrong);
    EXPECT_NE(report(wrong).find("): try --direction 2\n"), std::string::npos) << report(wrong);
    const Fit right = fitted(measured, 2);
    EXPECT_NEAR(wrong.better_rms, right.rms, 1e-9 * right.rms) << "the other direction's own fit";
    EXPECT_TRUE(holds(right, 1.517) || std::fabs(right.n - 1.517) < 1e-4) << report(right);
    EXPECT_EQ(right.better_direction, 0);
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

// ---- The global least squares on any file the reader takes

// An independent least-squares n: the values grouped by angle and column (count, sum and sum of
// squares), the textbook equations with the model's one convention, total reflection above a
// refraction sine of 0.9999, a grid every 0.001 of n and golden sections on its ten deepest dips.
struct Minimiser {
    struct Group {
        double angle;
        int column;
        double count = 0, sum = 0, squares = 0;
    };
    std::vector<Group> groups;
    int direction;
    bool free_scale;

    Minimiser(const std::vector<Measurement>& rows, int direction_, bool free_scale_)
        : direction(direction_), free_scale(free_scale_)
    {
        std::map<std::pair<double, int>, Group> by;
        for (const Measurement& m : rows) {
            const double values[] = {m.s, m.p, m.average};
            for (int c = 0; c < 3; ++c)
                if (!std::isnan(values[c])) {
                    Group& g = by.emplace(std::make_pair(m.angle, c), Group{m.angle, c}).first->second;
                    g.count += 1, g.sum += values[c], g.squares += values[c] * values[c];
                }
        }
        for (const auto& e : by)
            groups.push_back(e.second);
    }

    static void curves(double n, int direction, double angle, double& s, double& p)
    {
        const double n1 = direction == 1 ? 1 : n, n2 = direction == 1 ? n : 1;
        if (n1 / n2 * std::sin(angle * 3.14159265358979323846 / 180) > 0.9999) {
            s = p = 1;
            return;
        }
        textbook::reflectance(n1, n2, angle, s, p);
    }

    double squares(double n) const
    {
        double plain = 0, ym = 0, mm = 0, yy = 0;
        for (const Group& g : groups) {
            double s = 0, p = 0;
            curves(n, direction, g.angle, s, p);
            const double m = g.column == 0 ? s : g.column == 1 ? p : (s + p) / 2;
            plain += g.squares - 2 * m * g.sum + g.count * m * m;
            ym += m * g.sum, mm += g.count * m * m, yy += g.squares;
        }
        return free_scale ? yy - ym * ym / mm : plain;
    }

    double golden(double lo, double hi) const
    {
        const double r = (std::sqrt(5.0) - 1) / 2;
        double a = hi - r * (hi - lo), b = lo + r * (hi - lo), fa = squares(a), fb = squares(b);
        while (hi - lo > 1e-10) {
            if (fa < fb)
                hi = b, b = a, fb = fa, a = hi - r * (hi - lo), fa = squares(a);
            else
                lo = a, a = b, fa = fb, b = lo + r * (hi - lo), fb = squares(b);
        }
        return (lo + hi) / 2;
    }

    double best() const
    {
        const double step = 0.001;
        std::vector<double> grid;
        for (int k = 0; k <= 3990; ++k)
            grid.push_back(squares(1.01 + step * k));
        std::vector<int> dips;
        for (int k = 0; k < static_cast<int>(grid.size()); ++k)
            if ((k == 0 || grid[k] <= grid[k - 1]) && (k + 1 == static_cast<int>(grid.size()) || grid[k] <= grid[k + 1]))
                dips.push_back(k);
        std::sort(dips.begin(), dips.end(), [&](int a, int b) { return grid[a] < grid[b]; });
        double n = 0, least = INFINITY;
        for (std::size_t j = 0; j < std::min<std::size_t>(10, dips.size()); ++j) {
            double centre = 1.01 + step * dips[j], x = centre;
            // A least at an end of its bracket: follow the slope.
            for (int k = 0; k < 100; ++k) {
                const double lo = std::max(1.01, x - step), hi = std::min(5.0, x + step);
                x = golden(lo, hi);
                if (!((x - lo < 1e-8 && lo > 1.01) || (hi - x < 1e-8 && hi < 5.0)))
                    break;
            }
            if (squares(x) < least)
                least = squares(x), n = x;
        }
        return n;
    }
};

// A file as a student's sweep gives it: `sweeps` passes over the angles, each value the model's
// curve at n plus an offset and noise (saturating at 1, as a detector does), times a scale, in an
// order of rows, with a few outliers.
struct File {
    const char* name;
    double n;
    int direction;
    double from, to, step;
    int sweeps;
    int columns;  // bits: 1 Rs, 2 Rp, 4 R
    double offset, noise;
    enum Order { swept, sorted, reversed, shuffled } order;
    int outliers;
    bool free_scale;
    double scale;
};

std::vector<Measurement> rows_of(const File& f)
{
    std::mt19937 random(7);
    std::normal_distribution<double> gauss(0, 1);
    std::vector<Measurement> rows;
    for (int sweep = 0; sweep < f.sweeps; ++sweep)
        for (double a = f.from; a <= f.to + 1e-9; a += f.step) {
            double s = 0, p = 0;
            Minimiser::curves(f.n, f.direction, a, s, p);
            auto reading = [&](double v) { return f.scale * std::min(1.0, v + f.offset + f.noise * gauss(random)); };
            const double rs = reading(s), rp = reading(p), r = reading((s + p) / 2);
            rows.push_back({a, f.columns & 1 ? rs : none, f.columns & 2 ? rp : none, f.columns & 4 ? r : none});
        }
    for (int k = 0; k < f.outliers; ++k) {
        Measurement& m = rows[random() % rows.size()];
        (std::isnan(m.p) ? (std::isnan(m.s) ? m.average : m.s) : m.p) += 0.2 * f.scale;
    }
    if (f.order == File::sorted)
        std::stable_sort(rows.begin(), rows.end(), [](const Measurement& a, const Measurement& b) { return a.angle < b.angle; });
    else if (f.order == File::reversed)
        std::reverse(rows.begin(), rows.end());
    else if (f.order == File::shuffled)
        std::shuffle(rows.begin(), rows.end(), random);
    return rows;
}

// Every file below 10,000 rows, sorted or not, of few angles or many: the fit's n is the least
// squares' n, and each side of its interval is at least the solver's resolution and reaches
// where the sum of squares has risen. The first three are the sweeps that a scan of every
// ⌊rows / 500⌋-th row saw at one angle only: it reported 1.55, 1.72 and 1.09 on the scan's grid
// with a one-sided interval of a few millionths.
TEST(Fit, GlobalLeastSquaresOnEveryFile)
{
    const File files[] = {
        {"17 angles x 500 sweeps, Rs and Rp, 0.5 % offset", 1.517, 1, 4, 84, 5, 500, 3, 0.005, 0, File::swept, 0, false, 1},
        {"10 angles x 1000 sweeps, Rp, glass into air, 1 % offset", 1.65, 2, 10, 82, 8, 1000, 2, 0.01, 0, File::swept, 0, false, 1},
        {"20 angles x 300 sweeps, Rp, n near 1 into air, 1 % offset", 1.05, 2, 2, 87.5, 4.5, 300, 2, 0.01, 0, File::swept, 0, false, 1},
        {"a few rows", 1.33, 1, 20, 80, 20, 1, 3, 0, 0.003, File::swept, 0, false, 1},
        {"17 x 588 shuffled, R only, noise and outliers", 2.42, 1, 4, 84, 5, 588, 4, 0, 0.01, File::shuffled, 20, false, 1},
        {"17 x 588 sorted, Rs Rp R, glass into air", 1.517, 2, 4, 84, 5, 588, 7, 0.002, 0.01, File::sorted, 3, false, 1},
        {"1000 angles x 10 reversed, Rs and Rp, glass into air", 1.517, 2, 0.5, 89.4, 0.089, 10, 3, 0, 0.01, File::reversed, 0, false, 1},
        {"2000 distinct angles, Rp, noise", 1.7, 1, 0.04, 89.99, 0.045, 1, 2, 0, 0.005, File::shuffled, 5, false, 1},
        {"volts, 17 x 500, free scale", 1.517, 1, 4, 84, 5, 500, 3, 0.003, 0.01, File::swept, 0, true, 2.5},
        {"volts, 40 x 250 shuffled, free scale, glass into air", 1.45, 2, 2, 80, 2, 250, 2, 0, 0.01, File::shuffled, 4, true, 3.1},
        {"volts, few rows, free scale", 4.0, 1, 10, 80, 10, 1, 3, 0, 0.005, File::swept, 0, true, 0.8},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const std::vector<Measurement> rows = rows_of(f);
        ASSERT_LE(rows.size(), 10000u);
        const Minimiser least(rows, f.direction, f.free_scale);
        const double n = least.best();
        const Fit fit = fitted(rows, f.direction, f.free_scale);
        EXPECT_NEAR(fit.n, n, 1e-6) << report(fit);
        const double resolution = 0.99 * std::sqrt(DBL_EPSILON) * fit.n;
        EXPECT_GE(fit.interval.upper - fit.n, resolution) << report(fit);
        EXPECT_GE(fit.n - fit.interval.lower, resolution) << report(fit);
        // The rise the interval allows is the residual variance: the least sum over the values
        // that depend on n, less the parameters.
        const double minimum = least.squares(n);
        const int freedom = f.free_scale ? fit.values - 2 : fit.values - fit.past_critical - 1;
        const double rise = minimum / freedom;
        for (const double edge : {fit.interval.lower, fit.interval.upper}) {
            if (edge <= 1.01 || edge >= 5.0)
                continue;
            EXPECT_GT(least.squares(edge) - minimum, 0.5 * rise) << edge << "\n" << report(fit);
            EXPECT_LT(least.squares(edge) - minimum, 1.5 * rise) << edge << "\n" << report(fit);
        }
    }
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
