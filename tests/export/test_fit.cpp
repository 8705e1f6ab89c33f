// Fitting n: data made from the textbook Fresnel equations at known n in both directions, clean
// and with fixed pseudo-random noise, must give n back within the fit's own uncertainty, and the
// uncertainty must shrink as values are added.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app/state.h"
#include "export/fit.h"
#include "export/textbook.h"

namespace {

using exporter::Fit;
using exporter::Measurement;

// Marks a value that was not measured. Zero could not do this, because a reflectance of 0 is a
// real result, as for Rp at Brewster's angle.
const double none = std::nan("");

// Rs and Rp (or only Rp) at each angle for n and the direction, with uniform noise of +-noise.
std::vector<Measurement> data(double n, int direction, const std::vector<double>& angles, double noise,
                              bool only_p = false, unsigned seed = 1)
{
    std::mt19937 random(seed);
    auto jitter = [&](double v) {
        // The standard fixes the mt19937 sequence but not the algorithm of
        // uniform_real_distribution, so scaling the raw 32-bit output to 0..1 by hand gives the
        // same noise with every library.
        const double u = static_cast<double>(random()) / 4294967295.0;
        // Clamped to the range a reflectance can have: 0.995 with noise 0.01 and u = 1 would be
        // 1.005 and becomes 1.
        return std::min(1.0, std::max(0.0, v + noise * (2 * u - 1)));
    };
    std::vector<Measurement> rows;
    for (const double a : angles) {
        double s = 0, p = 0;
        if (direction == 1)
            textbook::reflectance(1, n, a, s, p);
        else
            textbook::reflectance(n, 1, a, s, p);
        // Braces evaluate left to right, so s draws its noise before p. With only_p, s draws
        // nothing and p takes each number in turn.
        rows.push_back(Measurement{a, only_p ? none : jitter(s), jitter(p), none});
    }
    return rows;
}

std::vector<double> every(double from, double to, double step)
{
    std::vector<double> v;
    // The slack keeps the end point when repeated addition rounds slightly above it.
    for (double a = from; a <= to + 1e-9; a += step)
        v.push_back(a);
    return v;
}

Fit fitted(const std::vector<Measurement>& rows, int direction)
{
    set_start_state();
    // fit_n takes no direction argument, so it is set in the shared state, after the reset so that
    // the reset cannot undo it.
    mn = direction;
    Fit fit;
    const std::string problem = exporter::fit_n(rows.data(), static_cast<int>(rows.size()), fit);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(en, 1.33) << "the fit leaves the chart's n alone";
    return fit;
}

TEST(Fit, KnownNBackWithinItsUncertainty)
{
    for (const double n : {1.33, 1.517, 2.42, 4.0})
        for (const int direction : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "n " << n << " direction " << direction);
            // 22 angles from 2 to 86. For n = 4 in direction 2 the critical angle is about 14.5
            // degrees, so only 2, 6, 10 and 14 lie below total reflection.
            const std::vector<double> angles = every(2, 88, 4);
            const Fit clean = fitted(data(n, direction, angles, 0), direction);
            EXPECT_NEAR(clean.n, n, 1e-6);
            const Fit noisy = fitted(data(n, direction, angles, 0.01), direction);
            // Three standard uncertainties: fixed noise, so the outcome is the same every run.
            EXPECT_LE(std::fabs(noisy.n - n), 3 * noisy.uncertainty) << exporter::fit_text(noisy);
            EXPECT_GT(noisy.uncertainty, 0);
        }
}

TEST(Fit, UncertaintyShrinksAsValuesAreAdded)
{
    // Infinity lets the first, coarsest step pass; the steps then give 6, 11, 21 and 81 angles.
    double last = INFINITY;
    for (const double step : {16.0, 8.0, 4.0, 1.0}) {
        const Fit fit = fitted(data(1.517, 1, every(4, 84, step), 0.01), 1);
        SCOPED_TRACE(exporter::fit_text(fit));
        EXPECT_LT(fit.uncertainty, last);
        EXPECT_LE(std::fabs(fit.n - 1.517), 3 * fit.uncertainty);
        last = fit.uncertainty;
    }
}

TEST(Fit, OnlyPAroundBrewstersAngleAndAcrossTheCriticalAngle)
{
    // Brewster's angle for 1.517 is about 56.6 degrees. The 13 angles count as 13 values, so the
    // missing Rs entries must not be counted.
    const Fit p_only = fitted(data(1.517, 1, every(50, 62, 1), 0.002, true), 1);
    EXPECT_EQ(p_only.values, 13);
    EXPECT_LE(std::fabs(p_only.n - 1.517), 3 * p_only.uncertainty) << exporter::fit_text(p_only);

    // The critical angle is about 41.2 degrees, between the samples at 40 and 42.5.
    const Fit across = fitted(data(1.517, 2, every(5, 85, 2.5), 0.01, false, 7), 2);
    EXPECT_LE(std::fabs(across.n - 1.517), 3 * across.uncertainty) << exporter::fit_text(across);
}

TEST(Fit, TextAndRefusals)
{
    Fit f;
    f.n = 1.51713, f.uncertainty = 0.0042, f.values = 28, f.rms = 0.00312;
    EXPECT_EQ(exporter::fit_text(f), "n = 1.517 ± 0.004 from 28 values (rms residual 0.0031)");
    // Rounding to one significant digit would give 0.01 here, so this case pins the third decimal.
    f.uncertainty = 0.0142;
    EXPECT_EQ(exporter::fit_text(f), "n = 1.517 ± 0.014 from 28 values (rms residual 0.0031)");

    const std::vector<Measurement> one = {{45, 0.1, none, none}};
    Fit fit;
    EXPECT_EQ(exporter::fit_n(one.data(), 1, fit), "a fit needs at least two measured values");
    // Both angles are past the critical angle for any n above about 1.155, where total reflection
    // gives 1 whatever n is.
    const std::vector<Measurement> past = {{60, 1, 1, none}, {70, 1, 1, 1}};
    set_start_state();
    mn = 2;
    EXPECT_NE(exporter::fit_n(past.data(), 2, fit).find("do not depend on n"), std::string::npos);
}

}  // namespace
