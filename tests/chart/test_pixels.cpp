// The display pass on a real GL (OSMesa, offscreen): the pixels the chart must light.
#include <gtest/gtest.h>

#include "model/state.h"
#include "gl/window.h"
#include "chart/chart.h"
#include "support/offscreen.h"

#include <GL/gl.h>

#include <vector>

namespace {

using offscreen::at;
using offscreen::Rgb;

const Rgb black{0, 0, 0};

bool near(Rgb a, Rgb b)
{
    auto d = [](int u, int v) { return u > v ? u - v : v - u; };
    return d(a.r, b.r) <= 1 && d(a.g, b.g) <= 1 && d(a.b, b.b) <= 1;
}

// The pass's colours in 8 bits per channel (GL may round the last bit either way).
const Rgb grey{178, 178, 178};
const Rgb red{255, 0, 0};

#define EXPECT_COLOUR(x, y, want)                                                            \
    do {                                                                                     \
        const Rgb got_ = at(x, y);                                                           \
        EXPECT_TRUE(near(got_, want)) << "(" << (x) << ", " << (y) << ") is " << int(got_.r) \
                                      << "," << int(got_.g) << "," << int(got_.b);          \
    } while (0)

void draw(double n, int mode, int width = 800, int height = 600)
{
    set_start_state();
    en = n;
    mn = mode;
    offscreen::open(width, height);
    display();
}

TEST(Pixels, TickMarksAndFrame)
{
    draw(1.33, 1);
    struct {
        int x, y;
        Rgb colour;
    } const cases[] = {
        // a short and a long tick of each row and column, and the pixel just past its end
        {195, 565, grey}, {315, 562, grey}, {195, 564, black},
        {140, 520, grey}, {143, 320, grey}, {141, 520, black},
        {670, 520, grey}, {667, 320, grey}, {669, 520, black},
        // corners of the frame; the fourth is covered by the curves
        {135, 570, grey}, {135, 70, grey},  {675, 570, grey},
        // no tick next to the frame's own sides
        {615, 565, grey}, {674, 565, black}, {140, 120, grey}, {140, 71, black},
    };
    for (const auto& c : cases)
        EXPECT_COLOUR(c.x, c.y, c.colour);
}

TEST(Pixels, CurvesAtTheStart)
{
    draw(1.33, 1);
    EXPECT_COLOUR(675, 70, red);   // every curve ends there, p last
    EXPECT_COLOUR(135, 560, red);  // and starts there
    // The p curve lies on the bottom edge around Brewster's angle, covering the grey.
    for (int x = 427; x <= 475; ++x)
        EXPECT_COLOUR(x, 570, red);
    EXPECT_COLOUR(426, 570, grey);
    EXPECT_COLOUR(476, 570, grey);
}

TEST(Pixels, StartAndTotalReflection)
{
    struct Case {
        double n;
        int mode;
        int start_y;
        int top_from;  // first column where the curves lie on y = 70; 0 for none
    } const cases[] = {
        {1.33, 2, 560, 428},
        {5.00, 1, 348, 0},
        {5.00, 2, 348, 205},
        {1.01, 1, 570, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " mode " << c.mode);
        draw(c.n, c.mode);
        EXPECT_COLOUR(135, c.start_y, red);
        if (c.top_from) {
            for (int x = c.top_from; x <= 675; ++x)
                ASSERT_TRUE(near(at(x, 70), red)) << x;
            EXPECT_FALSE(near(at(c.top_from - 1, 70), red));
        }
    }
}

TEST(Pixels, ClearedBetweenPasses)
{
    draw(5.00, 2);
    en = 1.33;
    mn = 1;
    display();
    // At n = 5 in mode 2 the curves ran along the top from x = 205; now only the frame is there.
    EXPECT_COLOUR(300, 70, grey);
    EXPECT_COLOUR(135, 348, grey);
}

// Larger surfaces show the same drawing unscaled with black beyond; smaller ones cut it off.
TEST(Pixels, SurfaceSizeChangesNothingDrawn)
{
    draw(1.33, 1, 800, 600);
    const std::vector<Rgb> ref = offscreen::pixels();

    draw(1.33, 1, 900, 700);
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 900; ++x) {
            const Rgb want = (x < 800 && y < 600) ? ref[static_cast<size_t>(y * 800 + x)] : black;
            ASSERT_EQ(at(x, y), want) << x << "," << y;
        }

    // A glyph whose raster position falls outside the window is not drawn at all: at a height
    // of 300 that is "反" at (107, 310), whose cell would show rows 295 to 299.
    draw(1.33, 1, 400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const bool dropped_glyph = x >= 107 && x <= 122 && y >= 295;
            const Rgb want = dropped_glyph ? black : ref[static_cast<size_t>(y * 800 + x)];
            ASSERT_EQ(at(x, y), want) << x << "," << y;
        }
}

// A point at (0, 0) lights the top-left pixel, one at (799, 599) the bottom-right one.
TEST(Pixels, ProjectionPutsCoordinatesOnPixelCentres)
{
    offscreen::open(800, 600);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_POINTS);
    glVertex2i(0, 0);
    glVertex2i(799, 599);
    glEnd();
    EXPECT_EQ(at(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(at(799, 599), (Rgb{255, 255, 255}));
    EXPECT_EQ(at(1, 0), black);
    EXPECT_EQ(at(798, 599), black);
}

}  // namespace
