// The figures beside the chart against the textbook's, written here as numbers: Brewster's angle
// atan(n2 / n1), the critical angle asin(n2 / n1) where the light comes from the denser side, and
// the reflectance at normal incidence ((n - 1) / (n + 1))^2, at both ends of the range of n and in
// both directions; and their text as the page and the export show it.
#include <gtest/gtest.h>

#include <string>

#include "model/readouts.h"
#include "model/state.h"

namespace {

TEST(Readouts, TheTextbooksAnglesAtTheEndsAndBetween)
{
    const struct {
        double n;
        int direction;
        double brewster, critical, percent;  // critical negative: none
    } cases[] = {
        {1.5, 1, 56.309932474020215, -1, 4.0},
        {1.5, 2, 33.690067525979785, 41.810314895778596, 4.0},
        {1.33, 1, 53.06123726771017, -1, 2.0059312199524775},
        {1.33, 2, 36.93876273228983, 48.753466631327235, 2.0059312199524775},
        {1.01, 1, 45.285051277583825, -1, 0.002475186257765902},
        {1.01, 2, 44.714948722416175, 81.93069884060621, 0.002475186257765902},
        {5.00, 1, 78.69006752597979, -1, 44.44444444444444},
        {5.00, 2, 11.309932474020215, 11.536959032815489, 44.44444444444444},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " direction " + std::to_string(c.direction));
        const Readouts r = readouts_at(c.n, c.direction);
        EXPECT_NEAR(r.brewster, c.brewster, 1e-12);
        if (c.critical < 0)
            EXPECT_LT(r.critical, 0);
        else
            EXPECT_NEAR(r.critical, c.critical, 1e-12);
        EXPECT_NEAR(r.reflectance_percent, c.percent, 1e-12);
    }
}

// readouts() is readouts_at() for the state's n and direction, and leaves every global as it was.
TEST(Readouts, OfTheStateLeaveItAlone)
{
    for (const int direction : {1, 2}) {
        en = 2.42, mn = direction, th = 17, rs = 0.25, rp = -0.5;
        const Readouts r = readouts(), at = readouts_at(2.42, direction);
        EXPECT_EQ(r.brewster, at.brewster);
        EXPECT_EQ(r.critical, at.critical);
        EXPECT_EQ(r.reflectance_percent, at.reflectance_percent);
        EXPECT_EQ(en, 2.42);
        EXPECT_EQ(mn, direction);
        EXPECT_EQ(th, 17);
        EXPECT_EQ(rs, 0.25);
        EXPECT_EQ(rp, -0.5);
    }
}

TEST(Readouts, TextHasTwoDecimals)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {56.309932474020215, "56.31"}, {41.810314895778596, "41.81"}, {4.0, "4.00"},
        {0.002475186257765902, "0.00"}, {44.44444444444444, "44.44"}, {81.93069884060621, "81.93"},
        {90, "90.00"}, {100, "100.00"}, {0.005000001, "0.01"},
    };
    for (const auto& c : cases) {
        char out[16] = "unwritten";
        readout_text(c.value, out);
        EXPECT_STREQ(out, c.text) << c.value;
    }
}

}  // namespace
