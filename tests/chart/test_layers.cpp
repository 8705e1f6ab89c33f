// The optional layers over the chart on a real GL (OSMesa): with none asked for the frame is the
// chart's; the probe changes exactly its own column, where it must fall, and nothing else.
#include <gtest/gtest.h>

#include "app/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "support/offscreen.h"

#include <cmath>
#include <vector>

namespace {

using offscreen::Rgb;

std::vector<Rgb> frame(double n, int mode, bool probe, double angle)
{
    set_start_state();
    en = n;
    mn = mode;
    probe_shown = probe;
    probe_angle = angle;
    offscreen::open();
    display();
    std::vector<Rgb> pixels = offscreen::pixels();
    probe_shown = false;
    return pixels;
}

TEST(Layers, ProbeLineIsItsOwnColumnAndNothingElse)
{
    const Rgb amber{255, 191, 0};
    const struct {
        double n;
        int mode;
        double angle;
        int x;  // 135 + 6 * angle, rounded: worked out by hand
    } cases[] = {
        {1.33, 1, 0, 135}, {1.50, 1, 56.31, 473}, {1.50, 2, 41.8, 386}, {1.50, 2, 90, 675},
        {2.42, 1, 12.45, 210},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " mode " << c.mode << " angle " << c.angle);
        const std::vector<Rgb> plain = frame(c.n, c.mode, false, c.angle);
        const std::vector<Rgb> probed = frame(c.n, c.mode, true, c.angle);
        ASSERT_EQ(plain.size(), probed.size());
        int changed_elsewhere = 0, amber_in_column = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const std::size_t k = static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x);
                if (x == c.x && y >= 70 && y <= 570)
                    amber_in_column += probed[k] == amber ? 1 : 0;
                else
                    changed_elsewhere += probed[k] != plain[k] ? 1 : 0;
            }
        EXPECT_EQ(amber_in_column, 501) << "the line runs from the bottom edge to the top";
        EXPECT_EQ(changed_elsewhere, 0);
        // Nothing of the probe stays in the next pass without it.
        EXPECT_TRUE(frame(c.n, c.mode, false, c.angle) == plain);
    }
}

// Measured points: each value a 5 x 5 square of its curve's colour, centred where the chart puts
// that value (worked out here by hand), drawn over everything else; values outside the plot, and
// values not measured, draw nothing.
TEST(Layers, PointsAreTheirSquaresAndNothingElse)
{
    const double none = std::nan("");
    const PointRow rows[] = {
        {10, 0.05, 0.04, none},     // s at (195, 545), p at (195, 550)
        {56.3, none, 0.0, 0.074},   // p at (473, 570), average at (473, 533)
        {90, 1, 1, 1},              // all at (675, 70): p, drawn last, on top
        {45, 1.5, -0.1, none},      // outside 0 to 1: nothing
    };
    const Rgb blue{0, 128, 255}, red{255, 0, 0}, purple{153, 26, 153};
    const struct {
        int x, y;
        Rgb colour;
    } squares[] = {{195, 545, blue}, {195, 550, red}, {473, 570, red}, {473, 533, purple}, {675, 70, red}};

    const std::vector<Rgb> plain = frame(1.50, 1, false, 0);
    point_rows = rows;
    point_count = 4;
    const std::vector<Rgb> pointed = frame(1.50, 1, false, 0);
    point_rows = nullptr;
    point_count = 0;

    std::vector<int> owner(800 * 600, -1);  // the last square that covers each pixel
    for (int k = 0; k < 5; ++k)
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                owner[static_cast<std::size_t>((squares[k].y + dy) * 800 + squares[k].x + dx)] = k;
    int wrong = 0;
    for (std::size_t p = 0; p < owner.size(); ++p) {
        const Rgb want = owner[p] < 0 ? plain[p] : squares[owner[p]].colour;
        if (pointed[p] != want && wrong++ < 5)
            ADD_FAILURE() << "(" << p % 800 << ", " << p / 800 << ") is " << int(pointed[p].r) << ","
                          << int(pointed[p].g) << "," << int(pointed[p].b);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(frame(1.50, 1, false, 0) == plain) << "nothing of the points stays without them";
}

}  // namespace
