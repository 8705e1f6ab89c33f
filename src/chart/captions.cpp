// Every text of the window: three header lines, the axis labels and the legend captions.
// Positions are the lower-left pixel of the first glyph cell; the colour is the caller's.
#include "chart/chart.h"

#include <cstdio>

#include "model/n_rule.h"
#include "model/state.h"
#include "jtext/jtext.h"

namespace {

void draw_caption(CaptionId id)
{
    Caption c = caption(id);
    jtext::render_jstring(c.x, c.y, c.text);
}

// Each caption's text, Japanese as the window shows it, and English for the browser edition's
// English page, in the glyph store's Latin letters. The vertical title's three glyphs become
// one letter, in the middle one's place.
const char* const texts[caption_count][2] = {
    {title_ja, title_en},
    {nullptr, nullptr},  // the directions' words below
    {nullptr, nullptr},  // formatted with n below
    {"100%", "100%"},
    {"  0%", "  0%"},
    {"反", ""},
    {"射", "R"},
    {"率", ""},
    {"0°", "0°"},
    {"90°", "90°"},
    {"入射角", "angle of incidence"},
    {"  平均", "  average"},
    {"⊥偏光(s偏光)", "⊥ s-polarised"},
    {"∥偏光(p偏光)", "∥ p-polarised"},
};

// The caption's text into `out` (63 bytes): the line of n is 43 bytes for every n the keys
// allow, 53 in English.
void caption_text(CaptionId id, bool en_text, char (&out)[64])
{
    if (id == caption_keys)
        std::snprintf(out, sizeof out, "[1]: %s  [2]: %s", direction_words(1, en_text), direction_words(2, en_text));
    else if (id == caption_index && en_text)
        std::snprintf(out, sizeof out, "[↑/↓]: index of refraction n (1.0-5.0):  n =%5.2f", en);
    else if (id == caption_index)
        std::snprintf(out, sizeof out, "[↑/↓]: 屈折率 n (1.0-5.0):  n =%5.2f", en);
    else
        std::snprintf(out, sizeof out, "%s", texts[id][en_text ? 1 : 0]);
}

// Where the caption's first glyph cell has its lower-left pixel, from the chart's geometry.
void caption_place(CaptionId id, bool en_text, Caption& c)
{
    const int xr = chart_right();
    const int yt = chart_top();
    // Midpoints between the two percent labels, and between the origin and the "90°" label.
    const int ym = (iyc + 6 + (yt + 6)) / 2;
    const int xm = (ixc + (xr - 8)) / 2;
    // English text that is wider or narrower stays centred where the Japanese is: "R" in the
    // column of the vertical title's glyphs, the angle's 144-pixel title under the axis's middle.
    const int title_x = en_text ? ixc - 24 : ixc - 28;
    switch (id) {
    case caption_title:
        c.x = 9, c.y = 16;
        break;
    case caption_keys:
        c.x = 9, c.y = 32;
        break;
    case caption_index:
        c.x = 9, c.y = 48;
        break;
    case caption_top:
        c.x = ixc - 36, c.y = yt + 6;
        break;
    case caption_bottom:
        c.x = ixc - 36, c.y = iyc + 6;
        break;
    case caption_r1:
        c.x = title_x, c.y = ym - 16;
        break;
    case caption_r2:
        c.x = title_x, c.y = ym;
        break;
    case caption_r3:
        c.x = title_x, c.y = ym + 16;
        break;
    case caption_zero:
        c.x = ixc - 4, c.y = iyc + 18;
        break;
    case caption_ninety:
        c.x = xr - 8, c.y = iyc + 18;
        break;
    case caption_angle:
        c.x = en_text ? xm - 68 : xm - 20, c.y = iyc + 26;
        break;
    case caption_average:
        c.x = ixc + 18, c.y = yt + 56;
        break;
    case caption_s:
        c.x = ixc + 18, c.y = yt + 24;
        break;
    case caption_p:
    case caption_count:
        c.x = ixc + 18, c.y = yt + 40;
        break;
    }
}

}  // namespace

bool english_captions = false;

const char* direction_words(int direction, bool english)
{
    static const char* const words_en[2] = {"air→medium", "medium→air"};
    return (english ? words_en : direction_words_ja)[direction == model::direction_from_medium ? 1 : 0];
}

Caption caption(CaptionId id)
{
    Caption c{0, 0, {}};
    caption_text(id, english_captions, c.text);
    caption_place(id, english_captions, c);
    return c;
}

void draw_header()
{
    draw_caption(caption_title);
    draw_caption(caption_keys);
    draw_caption(caption_index);
}

void draw_axis_labels()
{
    for (int id = caption_top; id <= caption_angle; ++id)
        draw_caption(static_cast<CaptionId>(id));
}

void draw_legend(Curve curve)
{
    switch (curve) {
    case curve_average:
        draw_caption(caption_average);
        break;
    case curve_s:
        draw_caption(caption_s);
        break;
    case curve_p:
        draw_caption(caption_p);
        break;
    }
}
