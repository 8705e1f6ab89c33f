// The optional layers over the chart on a real GL (OSMesa): with none asked for the frame is the
// chart's; the probe changes exactly its own column, where it must fall, and nothing else.
#include <gtest/gtest.h>

#include "app/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "support/offscreen.h"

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

}  // namespace
