// One whole display pass on OSMesa against a frame the test assembles from pieces it knows:
// the lines drawn alone, and the captions' glyphs taken straight from the store, laid on top
// of each other in the pass's order and colours.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/state.h"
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

// The glyphs of a caption, as the store holds them.
std::vector<bool> caption(int x, int y, const char* utf8)
{
    return glyphs::text_mask(x, y, utf8, W, H);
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

// The 14 captions in the order of the pass: header, axis labels, then the legend's average, s
// and p; each at the lower-left pixel of its first cell.
struct Text {
    int x, y;
    const char* text;
};
using Captions = std::array<Text, 14>;

Captions japanese(const char* index_line)
{
    return {{{9, 16, "光の反射率 (Fresnelの式)"},
             {9, 32, "[1]: 空中→物質中  [2]: 物質中→空中"},
             {9, 48, index_line},
             {99, 76, "100%"},
             {99, 576, "  0%"},
             {107, 310, "反"},
             {107, 326, "射"},
             {107, 342, "率"},
             {131, 588, "0°"},
             {667, 588, "90°"},
             {381, 596, "入射角"},
             {153, 126, "  平均"},
             {153, 94, "⊥偏光(s偏光)"},
             {153, 110, "∥偏光(p偏光)"}}};
}

// English: the same places, except that the axis titles are centred where the Japanese ones
// are: "R" in the middle of the vertical title's column (107 + 4), and the angle's title, 144
// pixels wide, under the axis's middle at 405 (405 - 72 = 333).
Captions english(const char* index_line)
{
    return {{{9, 16, "Reflectance of light (Fresnel's equations)"},
             {9, 32, "[1]: air→medium  [2]: medium→air"},
             {9, 48, index_line},
             {99, 76, "100%"},
             {99, 576, "  0%"},
             {111, 326, ""},
             {111, 326, "R"},
             {111, 326, ""},
             {131, 588, "0°"},
             {667, 588, "90°"},
             {333, 596, "angle of incidence"},
             {153, 126, "  average"},
             {153, 94, "⊥ s-polarised"},
             {153, 110, "∥ p-polarised"}}};
}

void expect_frame(double n, int mode, const Captions& c)
{
    set_start_state();
    en = n;
    mn = mode;
    const Rgb light_grey = stored(0.8f, 0.8f, 0.8f), grey = stored(0.7f, 0.7f, 0.7f),
              purple = stored(0.6f, 0.1f, 0.6f), blue = stored(0.0f, 0.5f, 1.0f),
              red = stored(1.0f, 0.0f, 0.0f);
    const auto text = [&](int k) { return caption(c[k].x, c[k].y, c[k].text); };

    const std::vector<Layer> layers = {
        {text(0), light_grey},
        {text(1), light_grey},
        {text(2), light_grey},
        {lines([] {
             draw_ticks();
             draw_frame();
         }),
         grey},
        {text(3), grey},
        {text(4), grey},
        {text(5), grey},
        {text(6), grey},
        {text(7), grey},
        {text(8), grey},
        {text(9), grey},
        {text(10), grey},
        {text(11), purple},
        {lines([] { draw_curve(curve_average); }), purple},
        {text(12), blue},
        {lines([] { draw_curve(curve_s); }), blue},
        {text(13), red},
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
    expect_frame(1.33, 1, japanese("[↑/↓]: 屈折率 n (1.0-5.0):  n = 1.33"));
}

// The curves climb across the legend captions; what is drawn later shows.
TEST(Frame, CurvesOverCaptions)
{
    expect_frame(5.00, 2, japanese("[↑/↓]: 屈折率 n (1.0-5.0):  n = 5.00"));
}

// The English page's chart: the glyph store's Latin letters in the captions' places and colours.
TEST(Frame, EnglishCaptions)
{
    english_captions = true;
    expect_frame(1.33, 1, english("[↑/↓]: index of refraction n (1.0-5.0):  n = 1.33"));
    expect_frame(5.00, 2, english("[↑/↓]: index of refraction n (1.0-5.0):  n = 5.00"));
    english_captions = false;
}

}  // namespace
