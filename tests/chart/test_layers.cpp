// The optional layers over the chart on a real GL (OSMesa): with none asked for the frame is the
// chart's; the probe changes exactly its own column, where it must fall, and nothing else; the
// points are their squares; the teaching marks are compared with a frame the test assembles
// itself: the chart without marks, then each mark where it must go, worked out here from the
// angles' formulas and the placement rules, with the texts' glyphs taken from the store.
#include <gtest/gtest.h>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "support/glyphs.h"
#include "support/offscreen.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

namespace {

using offscreen::Rgb;

const int W = 800, H = 600;

// What a frame asks for beyond the chart.
struct Asked {
    bool probe;
    double angle;
    bool marks;
    bool english;
};
const Asked nothing{false, 0, false, false};

std::vector<Rgb> frame(double n, int mode, Asked asked = nothing)
{
    set_start_state();
    en = n;
    mn = mode;
    probe_shown = asked.probe;
    probe_angle = asked.angle;
    marks_shown = asked.marks;
    english_captions = asked.english;
    std::vector<Rgb> pixels = offscreen::pass();
    probe_shown = marks_shown = english_captions = false;
    return pixels;
}

TEST(Layers, ProbeLineIsItsOwnColumnAndNothingElse)
{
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
        const std::vector<Rgb> plain = frame(c.n, c.mode);
        const std::vector<Rgb> probed = frame(c.n, c.mode, {true, c.angle, false, false});
        ASSERT_EQ(plain.size(), probed.size());
        const offscreen::ProbeColumn line = offscreen::probe_column(plain, probed, c.x);
        EXPECT_EQ(line.amber_in_column, 501) << "the line runs from the bottom edge to the top";
        EXPECT_EQ(line.changed_elsewhere, 0);
        // Nothing of the probe stays in the next pass without it.
        EXPECT_TRUE(frame(c.n, c.mode) == plain);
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

    const std::vector<Rgb> plain = frame(1.50, 1);
    point_rows = rows;
    point_count = 4;
    const std::vector<Rgb> pointed = frame(1.50, 1);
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
    EXPECT_TRUE(frame(1.50, 1) == plain) << "nothing of the points stays without them";
}

// A fit's curves against the textbook's Fresnel equations, with no code of the chart's model: the
// columns of each dash hold pixels of the curve's colour only within a pixel of the model's
// values at that column and its neighbours in the dash; the gaps between dashes change nothing.
std::complex<double> textbook_r(bool s, double n1, std::complex<double> n2, double degrees)
{
    const double i = degrees * std::acos(-1.0) / 180;
    const std::complex<double> ci = std::cos(i), sine = n1 * std::sin(i);
    std::complex<double> ct = std::sqrt(n2 * n2 - sine * sine);  // n2 cos t
    if (ct.imag() < 0)
        ct = -ct;
    return s ? (n1 * ci - ct) / (n1 * ci + ct) : (n2 * n2 * ci - n1 * ct) / (n2 * n2 * ci + n1 * ct);
}

int textbook_y(int curve, double n1, std::complex<double> n2, double degrees)
{
    const double rs = std::norm(textbook_r(true, n1, n2, degrees)), rp = std::norm(textbook_r(false, n1, n2, degrees));
    const double r = curve == curve_s ? rs : curve == curve_p ? rp : (rs + rp) / 2;
    return static_cast<int>(570 - 500 * r + 0.5);
}

TEST(Layers, FitCurvesLieOnTheTextbookModel)
{
    const Rgb colours[] = {{153, 26, 153}, {0, 128, 255}, {255, 0, 0}};  // by Curve
    const struct {
        double n1, n2, k2;
        bool s, p, average;
    } cases[] = {
        {1, 2.4, 0, true, true, false},   // a clear medium, both polarisations
        {1.7, 1, 0, false, true, false},  // from glass into air, p alone: total reflection
        {1, 0.2, 3.4, true, false, true}, // a metal, s and unpolarised
    };
    const std::vector<Rgb> plain = frame(1.50, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n1 " << c.n1 << " n2 " << c.n2 << " k2 " << c.k2);
        FitCurve fit;
        fit.media = {c.n1, c.n2, c.k2};
        fit.s = c.s;
        fit.p = c.p;
        fit.average = c.average;
        fit_curve = &fit;
        const std::vector<Rgb> fitted = frame(1.50, 1);
        fit_curve = nullptr;
        const bool drawn[] = {c.average, c.s, c.p};
        const std::complex<double> n2(c.n2, c.k2);
        int wrong = 0, on_curve[3] = {};
        for (int x = 135; x <= 675; ++x) {
            const int phase = (x - 135) % 8;
            for (int y = 0; y < H; ++y) {
                const std::size_t k = static_cast<std::size_t>(y * W + x);
                if (fitted[k] == plain[k])
                    continue;
                bool near = false;
                for (int curve = 0; curve < 3; ++curve) {
                    if (!drawn[curve] || fitted[k] != colours[curve] || phase >= 5)
                        continue;
                    int lo = H, hi = -1;
                    for (int dx = phase == 0 ? 0 : -1; dx <= (phase < 4 ? 1 : 0); ++dx) {
                        const int m = textbook_y(curve, c.n1, n2, std::min(90.0, (x + dx - 135) / 6.0));
                        lo = std::min(lo, m);
                        hi = std::max(hi, m);
                    }
                    if (y >= lo - 1 && y <= hi + 1) {
                        near = true;
                        ++on_curve[curve];
                    }
                }
                if (!near && wrong++ < 5)
                    ADD_FAILURE() << "(" << x << ", " << y << ") is " << int(fitted[k].r) << ","
                                  << int(fitted[k].g) << "," << int(fitted[k].b);
            }
        }
        EXPECT_EQ(wrong, 0);
        for (int curve = 0; curve < 3; ++curve)
            if (drawn[curve])
                EXPECT_GT(on_curve[curve], 300) << "curve " << curve << " is drawn along the plot";
            else
                EXPECT_EQ(on_curve[curve], 0);
    }
    EXPECT_TRUE(frame(1.50, 1) == plain) << "nothing of the fit stays without it";
}

// With a fit the points are where it puts them: (reading - offset) / scale at |angle + theta0|.
TEST(Layers, PointsThroughAFitAreWhereItPutsThem)
{
    const double none = std::nan("");
    const PointRow rows[] = {
        {12, 1.1, none, none},    // s: 10 degrees, 0.5 -> (195, 320)
        {-30, none, 0.3, none},   // p: 32 degrees, 0.1 -> (327, 520)
        {52, none, none, 0.7},    // average: 50 degrees, 0.3 -> (435, 420)
    };
    FitCurve fit;
    fit.media = {1, 1, 0};  // no curve is drawn
    fit.scale = 2;
    fit.offset = 0.1;
    fit.theta0 = -2;
    const Rgb blue{0, 128, 255}, red{255, 0, 0}, purple{153, 26, 153};
    const struct {
        int x, y;
        Rgb colour;
    } squares[] = {{195, 320, blue}, {327, 520, red}, {435, 420, purple}};
    const std::vector<Rgb> plain = frame(1.50, 1);
    fit_curve = &fit;
    point_rows = rows;
    point_count = 3;
    const std::vector<Rgb> pointed = frame(1.50, 1);
    fit_curve = nullptr;
    point_rows = nullptr;
    point_count = 0;
    std::vector<int> owner(W * H, -1);
    for (int k = 0; k < 3; ++k)
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                owner[static_cast<std::size_t>((squares[k].y + dy) * W + squares[k].x + dx)] = k;
    int wrong = 0;
    for (std::size_t p = 0; p < owner.size(); ++p) {
        const Rgb want = owner[p] < 0 ? plain[p] : squares[owner[p]].colour;
        if (pointed[p] != want && wrong++ < 5)
            ADD_FAILURE() << "(" << p % W << ", " << p / W << ")";
    }
    EXPECT_EQ(wrong, 0);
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
    Painter p(frame(c.n, c.mode, {false, 0, false, c.english}));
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
        {1.50, 1, false, {{473, 477, 146, "θB = 56.31°"}}, 1, "空中→物質中", 12},
        {1.50, 2, false, {{337, 229, 146, "θB = 33.69°"}, {386, 390, 146, "θc = 41.81°"}}, 2,
         "物質中→空中", 12},
        {1.50, 2, true, {{337, 229, 146, "θB = 33.69°"}, {386, 390, 146, "θc = 41.81°"}}, 2,
         "medium→air", 11},
        {1.01, 1, true, {{407, 411, 146, "θB = 45.29°"}}, 1, "air→medium", 11},
        // Near n = 1 the critical angle's label goes left of its line, before the plot's end.
        {1.01, 2, false, {{403, 295, 146, "θB = 44.71°"}, {627, 519, 146, "θc = 81.93°"}}, 2,
         "物質中→空中", 12},
        // At large n both angles lie close together: Brewster's label has no room on the left,
        // and the two labels take two rows.
        {3.50, 2, false, {{231, 235, 146, "θB = 15.95°"}, {235, 239, 164, "θc = 16.60°"}}, 2,
         "物質中→空中", 12},
        {5.00, 2, false, {{203, 207, 146, "θB = 11.31°"}, {204, 208, 164, "θc = 11.54°"}}, 2,
         "物質中→空中", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " direction " << c.mode << (c.english ? " English" : ""));
        const std::vector<Rgb> want = expected(c);
        const std::vector<Rgb> got = frame(c.n, c.mode, {false, 0, true, c.english});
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
    const std::vector<Rgb> plain = frame(1.50, 2);
    frame(1.50, 2, {false, 0, true, false});
    EXPECT_TRUE(frame(1.50, 2) == plain);
}

}  // namespace
