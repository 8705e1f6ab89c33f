// The display pass's structure as GL sees it: order, colours, the 38 frame and tick lines, and
// the 1350 curve segments fed by 1347 model evaluations. The model is replaced by a counter so
// that the test sees every evaluation and its angle.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "model/state.h"
#include "chart/chart.h"
#include "support/glrecord.h"

namespace {
std::vector<double> angles;
}

// Stands in for the model: counts calls and gives coefficients that put each sample's
// reflectance at a known height.
void fresnel()
{
    angles.push_back(th);
    rs = 0.5;
    rp = 0.5;
}

namespace {

struct Group {
    std::vector<std::pair<int, int>> pts;
    int colour;  // index of the colour call in force
};

struct Pass {
    std::vector<glrecord::Call> colours;
    std::vector<Group> groups;
    bool cleared_first = false;
    bool flushed_last = false;
};

Pass record_pass()
{
    glrecord::clear();
    angles.clear();
    display();
    const auto& calls = glrecord::calls();
    Pass p;
    p.cleared_first = !calls.empty() && calls.front().op == glrecord::op_clear &&
                      calls.front().i[0] == static_cast<int>(GL_COLOR_BUFFER_BIT);
    p.flushed_last = !calls.empty() && calls.back().op == glrecord::op_flush;
    for (const auto& c : calls) {
        if (c.op == glrecord::op_color)
            p.colours.push_back(c);
        else if (c.op == glrecord::op_begin)
            p.groups.push_back(Group{{}, static_cast<int>(p.colours.size()) - 1});
        else if (c.op == glrecord::op_vertex)
            p.groups.back().pts.emplace_back(c.i[0], c.i[1]);
    }
    return p;
}

TEST(PassCalls, OrderColoursAndCounts)
{
    set_start_state();
    const Pass p = record_pass();
    EXPECT_TRUE(p.cleared_first);
    EXPECT_TRUE(p.flushed_last);

    const float want[5][4] = {
        {0.8f, 0.8f, 0.8f, 1.0f}, {0.7f, 0.7f, 0.7f, 1.0f}, {0.6f, 0.1f, 0.6f, 1.0f},
        {0.0f, 0.5f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f},
    };
    ASSERT_EQ(p.colours.size(), 5u);
    for (int k = 0; k < 5; ++k)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(p.colours[k].d[c], static_cast<double>(want[k][c])) << k << " " << c;

    ASSERT_EQ(p.groups.size(), 38u + 1350u);
    for (size_t g = 0; g < p.groups.size(); ++g) {
        const int colour = g < 38 ? 1 : 2 + static_cast<int>((g - 38) / 450);
        ASSERT_EQ(p.groups[g].colour, colour) << "group " << g;
    }

    // Each curve evaluates m = 1 .. 449 at m / 5 degrees, to within rounding.
    ASSERT_EQ(angles.size(), 1347u);
    for (size_t k = 0; k < angles.size(); ++k)
        ASSERT_NEAR(angles[k], static_cast<double>(k % 449 + 1) / 5, 1e-12) << k;
    // Formed anew from m, not summed: these are the doubles nearest m times 0.2, which a running
    // sum of 0.2 misses from m = 6 on (1.2, 19.99999999999996, 89.80000000000074).
    struct Exact {
        size_t m;
        double degrees;
    } const exact[] = {{1, 0.2}, {6, 1.2000000000000002}, {100, 20.0}, {449, 89.80000000000001}};
    for (size_t curve = 0; curve < 3; ++curve)
        for (const Exact& e : exact)
            EXPECT_EQ(angles[curve * 449 + e.m - 1], e.degrees) << "curve " << curve << ", m " << e.m;
}

// The tick marks and the frame, in drawing order, as first and last point of each line.
TEST(PassCalls, TickMarksAndFrame)
{
    set_start_state();
    const Pass p = record_pass();
    struct Line {
        int x0, y0, x1, y1;
    };
    std::vector<Line> want;
    const int xs[] = {195, 255, 315, 375, 435, 495, 555, 615};
    const int ys[] = {520, 470, 420, 370, 320, 270, 220, 170, 120};
    for (int x : xs)
        want.push_back({x, (x == 315 || x == 495) ? 562 : 565, x, 570});
    for (int x : xs)
        want.push_back({x, 70, x, (x == 315 || x == 495) ? 78 : 75});
    for (int y : ys)
        want.push_back({135, y, y == 320 ? 143 : 140, y});
    for (int y : ys)
        want.push_back({y == 320 ? 667 : 670, y, 675, y});
    want.push_back({135, 570, 675, 570});
    want.push_back({135, 70, 675, 70});
    want.push_back({135, 70, 135, 570});
    want.push_back({675, 70, 675, 570});

    ASSERT_GE(p.groups.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        const auto& pts = p.groups[k].pts;
        const Line& w = want[k];
        const size_t n = static_cast<size_t>(w.x1 - w.x0 + w.y1 - w.y0 + 1);
        ASSERT_EQ(pts.size(), n) << "line " << k;
        EXPECT_EQ(pts.front(), std::make_pair(w.x0, w.y0)) << "line " << k;
        EXPECT_EQ(pts.back(), std::make_pair(w.x1, w.y1)) << "line " << k;
    }
}

// With every sample at reflectance 0.5 the curves' vertices are known: each curve starts at
// the closed form of 0 degrees, runs through y = 445 and ends in the corner (675, 70).
TEST(PassCalls, CurveVertices)
{
    set_start_state();
    const Pass p = record_pass();
    for (int curve = 0; curve < 3; ++curve) {
        SCOPED_TRACE(curve);
        const auto first = p.groups.begin() + 38 + curve * 450;
        // The first segment climbs steeply: y-major, sent from its upper end.
        EXPECT_EQ(first->pts.front(), std::make_pair(136, 445));
        EXPECT_EQ(first->pts.back(), std::make_pair(135, 560));
        // Segment m starts at sample m, 1.2 m pixels right of the origin rounded half up: in
        // whole numbers 135 + (12 m + 5) / 10, so 136, 137, 139, 140, 141, 142, 143, 145, ...
        const int first_x[] = {136, 137, 139, 140, 141, 142, 143, 145};
        for (int m = 1; m <= 8; ++m)
            EXPECT_EQ((first + m)->pts.front().first, first_x[m - 1]) << m;
        for (int m = 1; m < 449; ++m) {
            const auto& seg = (first + m)->pts;
            ASSERT_EQ(seg.front().second, 445);
            ASSERT_EQ(seg.front().first, 135 + (12 * m + 5) / 10) << m;
        }
        // Steep last segment: y-major, so it is sent from its upper end, the corner.
        const auto& last = (first + 449)->pts;
        EXPECT_EQ(last.front(), std::make_pair(675, 70));
        EXPECT_EQ(last.back(), std::make_pair(674, 445));
    }
}

// Each pass draws from the state alone: a second pass repeats the first call for call.
TEST(PassCalls, NothingCarriesOver)
{
    set_start_state();
    const Pass a = record_pass();
    const size_t n = glrecord::calls().size();
    const Pass b = record_pass();
    EXPECT_EQ(glrecord::calls().size(), n);
    ASSERT_EQ(a.groups.size(), b.groups.size());
    for (size_t g = 0; g < a.groups.size(); ++g)
        ASSERT_EQ(a.groups[g].pts, b.groups[g].pts);
}

}  // namespace
