// Text on a real GL (OSMesa): where the glyphs land, what clipping leaves of them, and their
// colour.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "jtext/jtext.h"
#include "support/glyphs.h"
#include "support/offscreen.h"

namespace {

using offscreen::Rgb;

const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};

// Black surface, white text.
void draw(int x, int y, std::string text, int width = 800, int height = 600)
{
    offscreen::open(width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    jtext::render_jstring(x, y, text.data());
}

// Every lit pixel of the surface, compared with the glyphs placed at their cells: glyph k's
// lower-left pixel at (x + cells[k].first, y), its rows from y - 15 to y.
void expect_only(int x, int y, const std::vector<std::pair<int, int>>& cells, Rgb ink = white)
{
    const int w = offscreen::width(), h = offscreen::height();
    std::vector<bool> want(static_cast<size_t>(w * h), false);
    for (const auto& cell : cells) {
        const glyphs::Glyph g = glyphs::slot(cell.second);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < g.width(); ++c) {
                const int px = x + cell.first + c, py = y - 15 + r;
                if (g.inked(c, r) && px >= 0 && px < w && py >= 0 && py < h)
                    want[static_cast<size_t>(py * w + px)] = true;
            }
    }
    const auto pixels = offscreen::pixels();
    int wrong = 0;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const Rgb got = pixels[static_cast<size_t>(py * w + px)];
            const Rgb expect = want[static_cast<size_t>(py * w + px)] ? ink : black;
            if (got != expect && wrong++ < 5)
                ADD_FAILURE() << "(" << px << ", " << py << ") is " << int(got.r) << ","
                              << int(got.g) << "," << int(got.b);
        }
    EXPECT_EQ(wrong, 0);
}

int count_lit(int x0, int x1, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += offscreen::at(x, y) != black;
    return n;
}

TEST(RenderPixels, GlyphsLandInTheirCells)
{
    draw(9, 16, "100%");
    expect_only(9, 16, {{0, '1'}, {8, '0'}, {16, '0'}, {24, '%'}});
    EXPECT_GT(count_lit(9, 40, 1, 16), 0);

    draw(200, 300, "0°");
    expect_only(200, 300, {{0, '0'}, {8, 330}});
    EXPECT_GT(count_lit(208, 223, 285, 300), 0);  // the degree sign is full-width

    draw(50, 60, "\\\u00a5\uff71");
    expect_only(50, 60, {{0, 0x5C}, {8, 0x5C}, {16, 0xB1}});
}

TEST(RenderPixels, SpacesDrawNothing)
{
    draw(10, 20, "\u3000 \u3000 ");
    EXPECT_EQ(count_lit(0, 799, 0, 599), 0);
}

// A glyph whose raster position lies left of the window is dropped whole; the next one, at
// x = 4, is drawn in full. Near the top only the rows inside the window remain.
TEST(RenderPixels, Clipping)
{
    draw(-4, 100, "AB");
    expect_only(-4, 100, {{8, 'B'}});

    draw(20, 5, "AB");
    expect_only(20, 5, {{0, 'A'}, {8, 'B'}});
    EXPECT_EQ(count_lit(0, 799, 6, 599), 0);

    draw(20, 600, "AB");
    EXPECT_EQ(count_lit(0, 799, 0, 599), 0);
}

TEST(RenderPixels, CurrentColourAndBackground)
{
    offscreen::open();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 0, 0, 1);
    std::string text = "反射率";
    jtext::render_jstring(300, 300, text.data());
    int red = 0, other = 0;
    for (int y = 285; y <= 300; ++y)
        for (int x = 300; x < 348; ++x) {
            const Rgb p = offscreen::at(x, y);
            red += p == Rgb{255, 0, 0};
            other += !(p == Rgb{255, 0, 0} || p == Rgb{0, 0, 255});
        }
    EXPECT_GT(red, 0);
    EXPECT_EQ(other, 0);  // clear bits leave the background

    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 0.0f);
    EXPECT_EQ(colour[2], 0.0f);
}

}  // namespace
