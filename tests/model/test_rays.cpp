// The ray picture's numbers against the textbook: Snell's law, the Fresnel reflectances, the
// depth of the evanescent wave and of a metal, worked out here apart from the model.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "model/media.h"
#include "model/physics.h"
#include "model/rays.h"
#include "support/textbook.h"

namespace {

using model::Media;
using model::RayValues;

constexpr double deg = 3.14159265358979323846 / 180;
constexpr double two_pi = 2 * 3.14159265358979323846;

TEST(RayValues, TheTextbooksGlassAt45Degrees)
{
    const RayValues v = model::ray_values(Media{1.0, 1.5, 0.0}, 45);
    EXPECT_NEAR(v.rs, 0.0920, 5e-5);
    EXPECT_NEAR(v.rp, 0.0085, 5e-5);
    EXPECT_NEAR(v.r, (0.0920 + 0.0085) / 2, 1e-4);
    EXPECT_NEAR(v.refraction, 28.1255, 5e-5);  // asin(sin 45 / 1.5)
    EXPECT_FALSE(v.total);
    EXPECT_FALSE(v.absorbed);
    EXPECT_LT(v.depth, 0);
}

// By hand: glass of 1.5 into air at 60 degrees, 1.5 sin 60 = 1.299038, its square less 1 is
// 0.6875, whose root is 0.829156; 1 / (2 pi 0.829156) = 0.191948. Gold at normal incidence:
// N2 cos(theta_t) = N2, so 1 / (2 pi 3.4332) = 0.046357.
TEST(RayValues, DepthsWorkedOutByHand)
{
    const RayValues glass = model::ray_values(Media{1.5, 1.0, 0.0}, 60);
    EXPECT_TRUE(glass.total);
    EXPECT_NEAR(glass.depth, 0.191948, 1e-6);
    const RayValues gold = model::ray_values(Media{1.0, 0.1834, 3.4332}, 0);
    EXPECT_TRUE(gold.absorbed);
    EXPECT_FALSE(gold.total);
    EXPECT_NEAR(gold.depth, 0.046357, 1e-6);
    EXPECT_NEAR(gold.refraction, 0, 1e-12);
}

struct State {
    const char* name;
    Media media;
    double degrees;
    bool total;
};

// Each direction, Brewster's angle, either side of the critical angle, a metal, both ends, and
// the angles that the chart's 0.9999 rule counts as total reflection for n = 1.01 (from 81.890
// degrees) but the exact model does not (up to 81.931).
const State states[] = {
    {"air into glass", {1.0, 1.5, 0.0}, 30, false},
    {"glass into air", {1.5, 1.0, 0.0}, 30, false},
    {"water into glass", {1.33, 1.51, 0.0}, 50, false},
    {"Brewster, air into glass", {1.0, 1.5, 0.0}, 56.309932474020215, false},
    {"Brewster, glass into air", {1.5, 1.0, 0.0}, 33.690067525979785, false},
    {"just below critical", {1.5, 1.0, 0.0}, 41.81, false},
    {"just above critical", {1.5, 1.0, 0.0}, 41.82, true},
    {"inside the chart's rule", {1.01, 1.0, 0.0}, 81.9, false},
    {"past both", {1.01, 1.0, 0.0}, 81.95, true},
    {"normal incidence", {1.0, 1.5, 0.0}, 0, false},
    {"grazing into glass", {1.0, 1.5, 0.0}, 90, false},
    {"grazing out of glass", {1.5, 1.0, 0.0}, 90, true},
    {"identical media", {1.5, 1.5, 0.0}, 40, false},
};

TEST(RayValues, ATableOfStatesAgainstSnellAndFresnel)
{
    for (const State& c : states) {
        SCOPED_TRACE(c.name);
        const RayValues v = model::ray_values(c.media, c.degrees);
        const double n1 = c.media.n1, n2 = c.media.n2;
        EXPECT_EQ(v.total, c.total);
        EXPECT_FALSE(v.absorbed);
        double s = 0, p = 0;
        textbook::reflectance(n1, n2, c.degrees, s, p);
        EXPECT_NEAR(v.rs, s, 1e-12);
        EXPECT_NEAR(v.rp, p, 1e-12);
        EXPECT_DOUBLE_EQ(v.r, (v.rs + v.rp) / 2);
        EXPECT_DOUBLE_EQ(v.ts, 1 - v.rs);
        EXPECT_DOUBLE_EQ(v.tp, 1 - v.rp);
        EXPECT_DOUBLE_EQ(v.t, 1 - v.r);
        const double sine = n1 / n2 * std::sin(c.degrees * deg);
        if (c.total) {
            EXPECT_EQ(v.rs, 1.0);
            EXPECT_EQ(v.rp, 1.0);
            EXPECT_LT(v.refraction, 0);
            EXPECT_NEAR(v.depth, 1 / (two_pi * n2 * std::sqrt(sine * sine - 1)), 1e-9 * v.depth);
        } else {
            EXPECT_NEAR(v.refraction, std::asin(sine) / deg, 1e-9);
            EXPECT_LT(v.depth, 0);
        }
    }
}

TEST(RayValues, TheChartsRuleIsNotThePictures)
{
    const model::Amplitudes chart = model::fresnel_at(1.01, 2, 81.9);
    EXPECT_EQ(chart.rs, 1.0) << "the chart counts total reflection here";
    const RayValues v = model::ray_values(model::air_and(1.01, 2), 81.9);
    EXPECT_FALSE(v.total);
    EXPECT_GT(v.t, 0.01);
    EXPECT_GT(v.refraction, 89);
    EXPECT_LT(v.refraction, 90);
}

// A metal: the light goes in along atan(n1 sin / Re q) and dies out within 1 / (2 pi Im q), q
// from complex Snell's law by its own route here (the cosine of the complex angle).
TEST(RayValues, AMetalAbsorbsWithinItsDepth)
{
    for (const double degrees : {0.0, 30.0, 60.0, 89.0}) {
        SCOPED_TRACE(degrees);
        const Media silver{1.0, 0.056, 4.276};
        const std::complex<double> n2(silver.n2, silver.k2);
        std::complex<double> q = n2 * std::cos(std::asin(std::sin(degrees * deg) / n2));
        if (q.imag() < 0)
            q = -q;
        const RayValues v = model::ray_values(silver, degrees);
        EXPECT_TRUE(v.absorbed);
        EXPECT_FALSE(v.total);
        EXPECT_NEAR(v.refraction, std::atan2(std::sin(degrees * deg), q.real()) / deg, 1e-9);
        EXPECT_NEAR(v.depth, 1 / (two_pi * q.imag()), 1e-12);
        EXPECT_GT(v.r, 0.9);
        EXPECT_NEAR(v.t, 1 - v.r, 1e-15);
    }
}

}  // namespace
