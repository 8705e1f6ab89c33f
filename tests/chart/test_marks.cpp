// The teaching marks on a real GL (OSMesa), against a frame the test assembles itself: the chart
// without marks, then each mark where it must go, worked out here from the angles' formulas and
// the placement rules, with the texts' glyphs taken straight from the store.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "support/glyphs.h"
#include "support/offscreen.h"

namespace {

using offscreen::Rgb;

const int W = 800, H = 600;

std::vector<Rgb> frame(double n, int mode, bool english, bool marks)
{
    set_start_state();
    en = n;
    mn = mode;
    english_captions = english;
    marks_shown = marks;
    offscreen::open(W, H);
    display();
    std::vector<Rgb> pixels = offscreen::pixels();
    english_captions = false;
    marks_shown = false;
    return pixels;
}

struct Box {
    int x0, x1, y0, y1;  // columns x0..x1 - 1, rows y0..y1 - 1
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The cells of a text of `bytes` Shift_JIS bytes with its lower-left pixel at (x, y).
Box cells(int x, int y, int bytes)
{
    return {x, x + 8 * bytes, y - 15, y + 1};
}

struct Label {
    int line_x;  // 135 + 6 * angle, rounded
    int x, y;
    const char* text;  // 13 Shift_JIS bytes: θ and ° take two
};

struct Case {
    double n;
    int mode;
    bool english;
    Label labels[2];
    int count;
    const char* direction;
    int direction_bytes;
};

class Painter {
public:
    explicit Painter(std::vector<Rgb> base) : frame_(std::move(base)) {}
    void pixel(int x, int y, Rgb c) { frame_[static_cast<std::size_t>(y * W + x)] = c; }
    void text(int x, int y, const char* utf8, Rgb c)
    {
        const std::vector<bool> mask = glyphs::text_mask(x, y, utf8, W, H);
        for (std::size_t k = 0; k < mask.size(); ++k)
            if (mask[k])
                frame_[k] = c;
    }
    const std::vector<Rgb>& frame() const { return frame_; }

private:
    std::vector<Rgb> frame_;
};

// Every pixel of the marks, over the chart drawn without them.
std::vector<Rgb> expected(const Case& c)
{
    const Rgb grey{178, 178, 178}, light_grey{204, 204, 204};  // 0.7 and 0.8 as GL stores them
    Painter p(frame(c.n, c.mode, c.english, false));
    // The chart's ticks, every 10 degrees at x 135 + 60 k and every 10 percent at y 570 - 50 k,
    // labelled above the top edge (y 70) and right of the right edge (x 675).
    char label[8];
    for (int k = 1; k <= 8; ++k) {
        std::snprintf(label, sizeof label, "%d", 10 * k);
        p.text(135 + 60 * k - 8, 66, label, grey);
    }
    for (int k = 1; k <= 9; ++k) {
        std::snprintf(label, sizeof label, "%d%%", 10 * k);
        p.text(681, 570 - 50 * k + 6, label, grey);
    }
    // Dashes of 4 pixels from the top edge down, sparing the legend's and the marks' texts.
    const int legend_bytes[3] = {c.english ? 14 : 13, c.english ? 14 : 13, c.english ? 9 : 6};
    std::vector<Box> spared = {cells(153, 94, legend_bytes[0]), cells(153, 110, legend_bytes[1]),
                               cells(153, 126, legend_bytes[2])};
    for (int k = 0; k < c.count; ++k)
        spared.push_back(cells(c.labels[k].x, c.labels[k].y, 13));
    const int direction_x = 675 - 8 - 8 * c.direction_bytes;
    spared.push_back(cells(direction_x, 94, c.direction_bytes));
    for (int k = 0; k < c.count; ++k) {
        const Label& l = c.labels[k];
        for (int y = 70; y <= 570; ++y) {
            bool free = (y - 70) % 8 < 4;
            for (const Box& b : spared)
                free = free && !b.holds(l.line_x, y);
            if (free)
                p.pixel(l.line_x, y, light_grey);
        }
        p.text(l.x, l.y, l.text, light_grey);
    }
    p.text(direction_x, 94, c.direction, light_grey);
    return p.frame();
}

// Brewster's angle is atan(n) in direction 1 and atan(1 / n) in direction 2, the critical angle
// asin(1 / n). Labels 104 pixels wide sit at y 146, 4 pixels beside their line: right of it,
// but left for Brewster's angle in direction 2; the other side where the plot (137 to 673)
// ends first; the critical angle's one row lower (164) where the two would come within 8.
TEST(Marks, EachWhereItMustGo)
{
    const Case cases[] = {
        {1.50, 1, false, {{473, 477, 146, "θB = 56.31°"}}, 1, "空気 → 物質", 12},
        {1.50, 2, false, {{337, 229, 146, "θB = 33.69°"}, {386, 390, 146, "θc = 41.81°"}}, 2,
         "物質 → 空気", 12},
        {1.50, 2, true, {{337, 229, 146, "θB = 33.69°"}, {386, 390, 146, "θc = 41.81°"}}, 2,
         "medium → air", 13},
        {1.01, 1, true, {{407, 411, 146, "θB = 45.29°"}}, 1, "air → medium", 13},
        // Near n = 1 the critical angle's label goes left of its line, before the plot's end.
        {1.01, 2, false, {{403, 295, 146, "θB = 44.71°"}, {627, 519, 146, "θc = 81.93°"}}, 2,
         "物質 → 空気", 12},
        // At large n both angles lie close together: Brewster's label has no room on the left,
        // and the two labels take two rows.
        {3.50, 2, false, {{231, 235, 146, "θB = 15.95°"}, {235, 239, 164, "θc = 16.60°"}}, 2,
         "物質 → 空気", 12},
        {5.00, 2, false, {{203, 207, 146, "θB = 11.31°"}, {204, 208, 164, "θc = 11.54°"}}, 2,
         "物質 → 空気", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " direction " << c.mode << (c.english ? " English" : ""));
        const std::vector<Rgb> want = expected(c);
        const std::vector<Rgb> got = frame(c.n, c.mode, c.english, true);
        int wrong = 0;
        for (std::size_t k = 0; k < got.size(); ++k)
            if (got[k] != want[k] && wrong++ < 5)
                ADD_FAILURE() << "(" << k % W << ", " << k / W << ") is " << int(got[k].r) << ","
                              << int(got[k].g) << "," << int(got[k].b) << ", want " << int(want[k].r) << ","
                              << int(want[k].g) << "," << int(want[k].b);
        EXPECT_EQ(wrong, 0);
    }
}

// With the marks off, not one pixel changes, and nothing of them stays after they were on.
TEST(Marks, OffChangesNothing)
{
    const std::vector<Rgb> plain = frame(1.50, 2, false, false);
    frame(1.50, 2, false, true);
    EXPECT_TRUE(frame(1.50, 2, false, false) == plain);
}

}  // namespace
