// One whole display pass on OSMesa against a frame the test assembles from pieces it knows:
// the lines drawn alone, and the captions' glyphs taken straight from the store, laid on top
// of each other in the pass's order and colours.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state.h"
#include "chart/chart.h"
#include "jtext/jtext.h"
#include "support/glyphs.h"
#include "support/offscreen.h"

namespace {

using offscreen::Rgb;

const int W = 800, H = 600;

struct Layer {
    std::vector<bool> mask;
    Rgb colour;
};

// The colour GL stores for these components.
Rgb stored(float r, float g, float b)
{
    offscreen::open(W, H);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(r, g, b, 1);
    glBegin(GL_POINTS);
    glVertex2i(400, 300);
    glEnd();
    return offscreen::at(400, 300);
}

// The pixels that some lines of the chart light, drawn alone.
template <typename Draw>
std::vector<bool> lines(Draw draw)
{
    offscreen::open(W, H);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    draw();
    std::vector<bool> mask;
    for (const Rgb& p : offscreen::pixels())
        mask.push_back(p != Rgb{0, 0, 0});
    return mask;
}

// The glyphs of a caption, placed from its Shift_JIS bytes: 8 pixels a byte, lower-left pixel
// of the first cell at (x, y).
std::vector<bool> caption(int x, int y, const char* utf8)
{
    std::string in = utf8;
    char sjis[513];
    jtext::utf82sjis(in.data(), sjis);
    std::vector<bool> mask(W * H, false);
    for (int i = 0; sjis[i] != '\0';) {
        const int b = static_cast<unsigned char>(sjis[i]);
        int slot = b < 0x21 ? 32 : b;
        int step = 1;
        if ((b >= 0x81 && b <= 0x9F) || b >= 0xE0) {
            const int s = static_cast<unsigned char>(sjis[i + 1]);
            const int row = (b <= 0x9F ? b - 0x81 : b - 0xC1) * 2 + 1 + (s >= 0x9F ? 1 : 0);
            const int cell = s >= 0x9F ? s - 0x9E : (s <= 0x7E ? s - 0x3F : s - 0x40);
            slot = 256 + (row - 1) * 94 + (cell - 1);
            step = 2;
        }
        const glyphs::Glyph g = glyphs::slot(slot);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < g.width(); ++c)
                if (g.inked(c, r))
                    mask[static_cast<size_t>((y - 15 + r) * W + x + 8 * i + c)] = true;
        i += step;
    }
    return mask;
}

std::vector<Rgb> assemble(const std::vector<Layer>& layers)
{
    std::vector<Rgb> frame(W * H, Rgb{0, 0, 0});
    for (const Layer& l : layers)
        for (size_t k = 0; k < frame.size(); ++k)
            if (l.mask[k])
                frame[k] = l.colour;
    return frame;
}

void expect_frame(double n, int mode, const char* index_line)
{
    set_start_state();
    en = n;
    mn = mode;
    const Rgb light_grey = stored(0.8f, 0.8f, 0.8f), grey = stored(0.7f, 0.7f, 0.7f),
              purple = stored(0.6f, 0.1f, 0.6f), blue = stored(0.0f, 0.5f, 1.0f),
              red = stored(1.0f, 0.0f, 0.0f);

    const std::vector<Layer> layers = {
        {caption(9, 16, "光の反射率 (Fresnelの式)"), light_grey},
        {caption(9, 32, "[1]: 空中→物質中  [2]: 物質中→空中"), light_grey},
        {caption(9, 48, index_line), light_grey},
        {lines([] {
             draw_ticks();
             draw_frame();
         }),
         grey},
        {caption(99, 76, "100%"), grey},
        {caption(99, 576, "  0%"), grey},
        {caption(107, 310, "反"), grey},
        {caption(107, 326, "射"), grey},
        {caption(107, 342, "率"), grey},
        {caption(131, 588, "0°"), grey},
        {caption(667, 588, "90°"), grey},
        {caption(381, 596, "入射角"), grey},
        {caption(153, 126, "  平均"), purple},
        {lines([] { draw_curve(curve_average); }), purple},
        {caption(153, 94, "⊥偏光(s偏光)"), blue},
        {lines([] { draw_curve(curve_s); }), blue},
        {caption(153, 110, "∥偏光(p偏光)"), red},
        {lines([] { draw_curve(curve_p); }), red},
    };
    const std::vector<Rgb> want = assemble(layers);

    offscreen::open(W, H);
    display();
    const std::vector<Rgb> got = offscreen::pixels();
    int wrong = 0;
    for (size_t k = 0; k < got.size(); ++k)
        if (got[k] != want[k] && wrong++ < 5)
            ADD_FAILURE() << "(" << k % W << ", " << k / W << ") is " << int(got[k].r) << ","
                          << int(got[k].g) << "," << int(got[k].b) << ", want " << int(want[k].r)
                          << "," << int(want[k].g) << "," << int(want[k].b);
    EXPECT_EQ(wrong, 0);
}

TEST(Frame, StartState)
{
    expect_frame(1.33, 1, "[↑/↓]: 屈折率 n (1.0-5.0):  n = 1.33");
}

// The curves climb across the legend captions; what is drawn later shows.
TEST(Frame, CurvesOverCaptions)
{
    expect_frame(5.00, 2, "[↑/↓]: 屈折率 n (1.0-5.0):  n = 5.00");
}

}  // namespace
