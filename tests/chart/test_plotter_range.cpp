// The line plotter at the edge of its 16-bit working range and beyond it: exact up to spans of
// 32767, an empty group past that, and the rejection of lines wholly beside the area kept.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "chart/plotter.h"
#include "support/glrecord.h"

namespace {

using glrecord::Points;

enum class Sent { nothing, empty_group, points };

struct Drawn {
    Sent sent = Sent::nothing;
    Points points;
};

Drawn draw(int x0, int y0, int x1, int y1)
{
    glrecord::clear();
    gline(x0, y0, x1, y1);
    const glrecord::PointGroup g = glrecord::point_group();
    Drawn d;
    if (!g.called)
        return d;
    EXPECT_TRUE(g.well_formed);
    d.points = g.points;
    d.sent = d.points.empty() ? Sent::empty_group : Sent::points;
    return d;
}

Points row(int y, int x_first, int x_last)
{
    Points p;
    for (int x = x_first; x <= x_last; ++x)
        p.emplace_back(x, y);
    return p;
}

Points concat(Points a, const Points& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct RangeCase {
    const char* what;
    int x0, y0, x1, y1;
    Sent sent;
    Points want;
};

TEST(PlotterRange, EdgeOfTheRangeAndBeyond)
{
    const RangeCase cases[] = {
        // Spans of exactly 32767: still walked in full, and exact.
        {"horizontal span 32767", -32000, 300, 767, 300, Sent::points, row(300, 0, 767)},
        {"x-major span 32767, the row steps at the midpoint", -16000, 0, 16767, 1, Sent::points,
         concat(row(0, 0, 383), row(1, 384, 799))},
        {"vertical span 32767 from the lowest coordinate", 0, -32767, 0, 0, Sent::points, {{0, 0}}},
        {"x at the upper 16-bit limit", 32767, 0, 799, 1, Sent::points, {{799, 1}}},
        {"y at the upper 16-bit limit", 0, 32767, 1, 599, Sent::points, {{1, 599}}},

        // Beyond: the call passes the rejection but sends no point.
        {"span 65535", -32768, 300, 32767, 300, Sent::empty_group, {}},
        {"span 40000 with coordinates in range", -20000, 5, 20000, 5, Sent::empty_group, {}},
        {"one coordinate one past the limit", 5, -32769, 5, 10, Sent::empty_group, {}},
        {"one coordinate one past the upper limit", 0, 0, 32768, 1, Sent::empty_group, {}},
        {"whole int range on both axes", INT_MIN, INT_MIN, INT_MAX, INT_MAX, Sent::empty_group, {}},
        {"whole int range across the area", INT_MIN, 300, INT_MAX, 300, Sent::empty_group, {}},
        {"whole int range, steep", 400, INT_MIN, 401, INT_MAX, Sent::empty_group, {}},

        // Wholly beside the area: no GL call at any magnitude.
        {"left of the area", INT_MIN, 0, -1, 10, Sent::nothing, {}},
        {"right of the area", INT_MAX, 0, 800, 0, Sent::nothing, {}},
        {"below the area", 0, INT_MAX, 10, 600, Sent::nothing, {}},
        {"above the area", 0, INT_MIN, INT_MAX, -1, Sent::nothing, {}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn forward = draw(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(forward.sent, c.sent);
        EXPECT_EQ(forward.points, c.want);
        const Drawn backward = draw(c.x1, c.y1, c.x0, c.y0);
        EXPECT_EQ(backward.sent, forward.sent);
        EXPECT_EQ(backward.points, forward.points);
    }
}

}  // namespace
