// Every text of the window: three header lines, the axis labels and the legend captions.
// Positions are the lower-left pixel of the first glyph cell; the colour is the caller's.
#include "chart/chart.h"

#include <cstdio>
#include <cstring>

#include "app/state.h"
#include "jtext/jtext.h"

namespace {

Caption place(int x, int y, const char* text)
{
    Caption c{x, y, {}};
    std::strncpy(c.text, text, sizeof c.text - 1);
    return c;
}

void draw_caption(CaptionId id)
{
    Caption c = caption(id);
    jtext::render_jstring(c.x, c.y, c.text);
}

// The captions as the window shows them.
Caption caption_in_japanese(CaptionId id)
{
    const int xr = chart_right();
    const int yt = chart_top();
    // Midpoints between the two percent labels, and between the origin and the "90°" label.
    const int ym = (iyc + 6 + (yt + 6)) / 2;
    const int xm = (ixc + (xr - 8)) / 2;

    switch (id) {
    case caption_title:
        return place(9, 16, "光の反射率 (Fresnelの式)");
    case caption_keys:
        return place(9, 32, "[1]: 空中→物質中  [2]: 物質中→空中");
    case caption_index: {
        // 43 bytes for every n the keys allow; the buffer leaves room to spare.
        Caption c{9, 48, {}};
        std::snprintf(c.text, sizeof c.text, "[↑/↓]: 屈折率 n (1.0-5.0):  n =%5.2f", en);
        return c;
    }
    case caption_top:
        return place(ixc - 36, yt + 6, "100%");
    case caption_bottom:
        return place(ixc - 36, iyc + 6, "  0%");
    case caption_r1:
        return place(ixc - 28, ym - 16, "反");
    case caption_r2:
        return place(ixc - 28, ym, "射");
    case caption_r3:
        return place(ixc - 28, ym + 16, "率");
    case caption_zero:
        return place(ixc - 4, iyc + 18, "0°");
    case caption_ninety:
        return place(xr - 8, iyc + 18, "90°");
    case caption_angle:
        return place(xm - 20, iyc + 26, "入射角");
    case caption_average:
        return place(ixc + 18, yt + 56, "  平均");
    case caption_s:
        return place(ixc + 18, yt + 24, "⊥偏光(s偏光)");
    case caption_p:
    case caption_count:
        break;
    }
    return place(ixc + 18, yt + 40, "∥偏光(p偏光)");
}

}  // namespace

bool english_captions = false;

namespace {

// The English captions: the same places and colours, in the glyph store's Latin letters. Where
// the English text is longer, it is centred where the Japanese one is: the angle axis's title
// under the axis's middle, the vertical title's one letter in the column of the three glyphs.
Caption english_caption(CaptionId id, int xm, int ym)
{
    const int yt = chart_top();
    switch (id) {
    case caption_title:
        return place(9, 16, "Reflectance of light (Fresnel's equations)");
    case caption_keys:
        return place(9, 32, "[1]: air→medium  [2]: medium→air");
    case caption_index: {
        Caption c{9, 48, {}};
        std::snprintf(c.text, sizeof c.text, "[↑/↓]: index of refraction n (1.0-5.0):  n =%5.2f", en);
        return c;
    }
    case caption_r1:
    case caption_r3:
        return place(ixc - 24, ym, "");
    case caption_r2:
        return place(ixc - 24, ym, "R");
    case caption_angle:
        return place(xm - 68, iyc + 26, "angle of incidence");
    case caption_average:
        return place(ixc + 18, yt + 56, "  average");
    case caption_s:
        return place(ixc + 18, yt + 24, "⊥ s-polarised");
    case caption_p:
        return place(ixc + 18, yt + 40, "∥ p-polarised");
    default:
        return caption_in_japanese(id);
    }
}

}  // namespace

Caption caption(CaptionId id)
{
    if (!english_captions)
        return caption_in_japanese(id);
    const int xr = chart_right();
    const int yt = chart_top();
    return english_caption(id, (ixc + (xr - 8)) / 2, (iyc + 6 + (yt + 6)) / 2);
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
