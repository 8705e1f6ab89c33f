// The model against closed forms, textbook values and its total-reflection threshold.
#include <gtest/gtest.h>

#include <cmath>

#include "model/fresnel.h"
#include "model/physics.h"
#include "model/state.h"

namespace {

void eval(double n, int mode, double angle)
{
    en = n;
    mn = mode;
    th = angle;
    fresnel();
}

struct Case {
    const char* what;
    double n;
    int mode;
    double th;
    double rs;
    double rp;
    double tol;  // 0: exact
};

const Case cases[] = {
    {"near normal, air to medium", 1.33, 1, 0.2, -0.141631, -0.141631, 1e-4},
    {"near normal, medium to air", 1.33, 2, 0.2, 0.141631, 0.141631, 1e-4},
    {"grazing, air to medium", 1.33, 1, 90.0, -1.0, 1.0, 1e-12},
    {"just below total reflection", 1.33, 2, 48.74, 0.955, -0.921, 1e-3},
    {"total reflection sets in", 1.33, 2, 48.75, 1.0, 1.0, 0},
    {"total reflection at grazing", 1.33, 2, 90.0, 1.0, 1.0, 0},
    {"n = 5 below its threshold", 5.00, 2, 11.5, 0.0, 0.0, -1},
    {"n = 5 past its threshold", 5.00, 2, 11.6, 1.0, 1.0, 0},
    // Refraction sine exactly 0.9999 still takes the formulas: rs = -cos/cos, not 1.
    {"sine exactly at the threshold", 0.9999, 2, 90.0, -1.0, 1.0, 1e-9},
    {"critical angle for n = 1.5, just before", 1.5, 2, 41.80, 0.0, 0.0, -1},
    {"critical angle for n = 1.5, just after", 1.5, 2, 41.81, 1.0, 1.0, 0},
};

// pi is the decimal 3.14159265358979, not the closest double. The chart's pixels come out the
// same with either, but the export's CSV writes the reflectances to the last bit, and there they
// differ: at 45 degrees and n = 1.5 the closest double would give rs = -0.3033370452904235 and
// rp = -0.09201336304552442. The values below were worked out apart from this code, with the
// same formulas in double precision.
TEST(Fresnel, PiIsTheFifteenDigitDecimal)
{
    eval(1.5, 1, 45.0);
    EXPECT_EQ(rs, -0.3033370452904231);
    EXPECT_EQ(rp, -0.0920133630455247);
}

TEST(Fresnel, CoefficientsAgainstKnownValues)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eval(c.n, c.mode, c.th);
        if (c.tol < 0) {  // only: not total reflection
            EXPECT_LT(std::fabs(rs), 1.0);
            EXPECT_LT(std::fabs(rp), 1.0);
        } else if (c.tol == 0) {
            EXPECT_EQ(rs, c.rs);
            EXPECT_EQ(rp, c.rp);
        } else {
            EXPECT_NEAR(rs, c.rs, c.tol);
            EXPECT_NEAR(rp, c.rp, c.tol);
        }
    }
}

TEST(Fresnel, ZeroAngleIsNotANumber)
{
    eval(1.33, 1, 0.0);
    EXPECT_TRUE(std::isnan(rs));
    EXPECT_TRUE(std::isnan(rp));
}

TEST(Fresnel, ReadsOnlyItsInputsAndKeepsTheAngle)
{
    eval(1.5, 1, 30.0);
    const double s1 = rs;
    const double p1 = rp;
    rs = rp = 123.0;
    eval(1.5, 1, 30.0);
    EXPECT_EQ(rs, s1);
    EXPECT_EQ(rp, p1);
    EXPECT_EQ(th, 30.0);
}

TEST(Fresnel, NormalIncidenceReflectanceOfGlass)
{
    eval(1.5, 1, 1e-6);
    EXPECT_NEAR(rs * rs, 0.04, 1e-9);
    EXPECT_NEAR(rp * rp, 0.04, 1e-9);
}

// rp passes through zero with a change of sign at Brewster's angle, arctan n going in and
// arctan(1/n) coming out; rs keeps its sign.
TEST(Fresnel, BrewsterAngleSignChange)
{
    struct B {
        double n;
        int mode;
        double below, above;
    } const brewster[] = {
        {1.33, 1, 53.0, 53.2},
        {1.5, 1, 56.30, 56.32},
        {1.5, 2, 33.68, 33.70},
    };
    for (const B& b : brewster) {
        SCOPED_TRACE(b.n);
        eval(b.n, b.mode, b.below);
        const double p_below = rp;
        eval(b.n, b.mode, b.above);
        EXPECT_LT(p_below * rp, 0.0);
        EXPECT_LT(std::fabs(rp), 2e-3);
    }
    for (int m = 1; m <= 449; ++m) {
        eval(1.33, 1, m * 0.2);
        ASSERT_LT(rs, 0.0) << "at " << m * 0.2;
    }
    eval(1.33, 1, 53.0);
    EXPECT_LT(rp, 0.0);
}

TEST(Fresnel, TotalReflectionOnlyFromTheMedium)
{
    for (double n : {1.01, 1.33, 5.00}) {
        for (int m = 1; m <= 449; ++m) {
            eval(n, 1, m * 0.2);
            ASSERT_FALSE(rs == 1.0 && rp == 1.0) << "n " << n << " at " << m * 0.2;
        }
    }
}

// The pure function that the fit, the readouts and the page call is the window's model to the
// last bit, and the state it is not given stays as it was.
TEST(Fresnel, FresnelAtIsTheWindowsModel)
{
    for (const double n : {1.01, 1.33, 1.5, 2.42, 5.0}) {
        for (const int mode : {1, 2}) {
            for (int m = 1; m <= 450; ++m) {
                eval(n, mode, m * 0.2);
                en = 3.0, mn = 3 - mode, th = 45.0;
                const model::Amplitudes a = model::fresnel_at(n, mode, m * 0.2);
                ASSERT_TRUE(a.rs == rs && a.rp == rp) << "n " << n << ", mode " << mode << " at " << m * 0.2;
                ASSERT_TRUE(en == 3.0 && mn == 3 - mode && th == 45.0);
            }
        }
    }
}

}  // namespace
