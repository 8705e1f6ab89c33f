// The line plotter's exact GL calls: which points, in which order, and when no call at all.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "chart/plotter.h"
#include "support/glrecord.h"

namespace {

using glrecord::Points;

// The points of one gline call, which must form one point group if it makes any call.
Points drawn(int x0, int y0, int x1, int y1)
{
    // Drops what earlier calls recorded, so the group read below comes from this gline call alone.
    glrecord::clear();
    gline(x0, y0, x1, y1);
    const glrecord::PointGroup g = glrecord::point_group();
    EXPECT_TRUE(!g.called || g.well_formed);
    return g.points;
}

// Builds a horizontal or vertical run, both ends included, in ascending order whatever way the
// tested line was given. Equal x values select the vertical branch, where y0 above y1 would give
// an empty list; the horizontal branch ignores y1.
Points run(int x0, int y0, int x1, int y1)
{
    Points p;
    if (x0 == x1) {
        for (int y = y0; y <= y1; ++y)
            p.emplace_back(x0, y);
    } else {
        for (int x = x0; x <= x1; ++x)
            p.emplace_back(x, y0);
    }
    return p;
}

struct LineCase {
    const char* what;
    int x0, y0, x1, y1;
    Points want;
};

TEST(Plotter, ExactPoints)
{
    // The area covers x 0 to 799 and y 0 to 599. In the tie case the line is at row 10.5 in column
    // 11 and the start's row 10 wins; reversing the ends gives the same list, as the walk starts
    // from the smaller x. In the right-edge case the row rises 0.2 a column, so it steps at 793
    // (0.6) and 798 (1.6).
    const LineCase cases[] = {
        {"zero length inside", 5, 5, 5, 5, {{5, 5}}},
        {"vertical, smaller y first", 100, 100, 100, 99, {{100, 99}, {100, 100}}},
        {"x-major tie toward the start", 10, 10, 12, 11, {{10, 10}, {11, 10}, {12, 11}}},
        {"same line reversed", 12, 11, 10, 10, {{10, 10}, {11, 10}, {12, 11}}},
        {"y-major", 10, 10, 11, 12, {{10, 10}, {10, 11}, {11, 12}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"anti-diagonal", 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        {"only the middle of the walk is inside", -5, 5, 5, -5, {{0, 0}}},
        {"walked past the right edge", 790, 100, 810, 104,
         {{790, 100}, {791, 100}, {792, 100}, {793, 101}, {794, 101}, {795, 101}, {796, 101},
          {797, 101}, {798, 102}, {799, 102}}},
        {"horizontal clipped both ends", -10, 300, 900, 300, run(0, 300, 799, 300)},
        {"vertical clipped both ends", 5, -20, 5, 700, run(5, 0, 5, 599)},
        {"horizontal reversed", 20, 7, 10, 7, run(10, 7, 20, 7)},
        {"bottom-right corner", 799, 599, 799, 599, {{799, 599}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Points compare in order, so a right set of points sent in the wrong order fails too.
        EXPECT_EQ(drawn(c.x0, c.y0, c.x1, c.y1), c.want);
    }
}

TEST(Plotter, RejectedLinesMakeNoCall)
{
    // Both ends of each line lie beyond the same edge, which is enough to reject it without
    // walking: x below 0 or above 799, y below 0 or above 599.
    const int rejected[][4] = {
        {-3, -3, -3, -3}, {800, 10, 800, 10}, {10, 700, 20, 650},   {-1, 0, -50, 599},
        {0, -1, 799, -9}, {800, 0, 900, 599}, {0, 600, 799, 10000},
    };
    for (const auto& r : rejected) {
        glrecord::clear();
        gline(r[0], r[1], r[2], r[3]);
        EXPECT_TRUE(glrecord::calls().empty()) << r[0] << "," << r[1] << " " << r[2] << "," << r[3];
    }
}

TEST(Plotter, PassedRejectionButNothingInsideSendsAnEmptyGroup)
{
    glrecord::clear();
    // Along this line x + y is -5, so no point has both coordinates at 0 or more, yet its ends are
    // not both beyond one edge.
    gline(-10, 5, 5, -10);
    const auto& calls = glrecord::calls();
    // Asserted rather than expected because the lines below index three entries.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, glrecord::op_point_size);
    EXPECT_EQ(calls[1].op, glrecord::op_begin);
    EXPECT_EQ(calls[2].op, glrecord::op_end);
}

TEST(Plotter, FullDiagonalOfTheAreaEitherWay)
{
    const Points a = drawn(0, 599, 799, 0);
    const Points b = drawn(799, 0, 0, 599);
    ASSERT_EQ(a.size(), 800u);
    EXPECT_EQ(a, b);
    // Each column climbs 599/799, about 0.75 of a row: the offsets 0, 0.75, 1.499 and 2.25 round
    // to 0, 1, 1 and 2.
    EXPECT_EQ(Points(a.begin(), a.begin() + 4), (Points{{0, 599}, {1, 598}, {2, 598}, {3, 597}}));
}

// Each column (x-major) or row (y-major) holds one point, in the row k*dy/dx rounded to the
// nearest with exact halves toward the start; the clipped line is the full line's inside part.
TEST(Plotter, MatchesTheClosedFormOverManyLines)
{
    for (int dx = -13; dx <= 13; ++dx) {
        for (int dy = -13; dy <= 13; ++dy) {
            // The first start keeps every line inside the area, the second lies beyond the left
            // edge near the top, and the third lets lines leave by the right and bottom edges.
            for (const auto& s : {std::pair<int, int>{400, 300}, {-4, 2}, {795, 596}}) {
                const int x0 = s.first, y0 = s.second, x1 = x0 + dx, y1 = y0 + dy;
                const Points got = drawn(x0, y0, x1, y1);
                const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
                // Equal spans count as y-major, so diagonals are expected in order of rising y.
                const bool xmajor = adx > ady;
                // Start: the smaller x (x-major) or the smaller y (y-major).
                int sx = x0, sy = y0, ex = x1, ey = y1;
                if ((xmajor && x1 < x0) || (!xmajor && y1 < y0)) {
                    std::swap(sx, ex);
                    std::swap(sy, ey);
                }
                const int major = xmajor ? adx : ady, minor = xmajor ? ady : adx;
                const int minor_step = xmajor ? (ey > sy ? 1 : -1) : (ex > sx ? 1 : -1);
                Points want;
                // Adding major - 1 before dividing by 2 * major rounds halves down: k 1, minor 1,
                // major 2 gives 3 / 4 = 0, while minor 3, major 4 gives 9 / 8 = 1.
                for (int k = 0; k <= major; ++k) {
                    // nearest of k*minor/major, halves toward 0
                    const int m = major == 0 ? 0 : (2 * k * minor + major - 1) / (2 * major);
                    const int px = xmajor ? sx + k : sx + minor_step * m;
                    const int py = xmajor ? sy + minor_step * m : sy + k;
                    // Filtered only after the row is computed from the unclipped start, so a
                    // plotter that restarts its rounding at the edge would be caught.
                    if (px >= 0 && px <= 799 && py >= 0 && py <= 599)
                        want.emplace_back(px, py);
                }
                ASSERT_EQ(got, want) << "from " << x0 << "," << y0 << " to " << x1 << "," << y1;
            }
        }
    }
}

}  // namespace
