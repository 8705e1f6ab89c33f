// Every text of the window: three header lines, the axis labels and the legend captions.
// Positions are the lower-left pixel of the first glyph cell; the colour is the caller's.
// The texts live in local writable arrays because the text drawing may cut a text in place.
#include "chart/chart.h"

#include <cstdio>

#include "app/state.h"
#include "jtext/jtext.h"

using jtext::render_jstring;

void draw_header()
{
    char title[] = "光の反射率 (Fresnelの式)";
    char keys[] = "[1]: 空中→物質中  [2]: 物質中→空中";
    // 43 bytes for every n the keys allow; the buffer leaves room to spare.
    char index_line[64];
    std::snprintf(index_line, sizeof index_line, "[↑/↓]: 屈折率 n (1.0-5.0):  n =%5.2f", en);

    render_jstring(9, 16, title);
    render_jstring(9, 32, keys);
    render_jstring(9, 48, index_line);
}

void draw_axis_labels()
{
    const int xr = chart_right();
    const int yt = chart_top();
    // Midpoints between the two percent labels, and between the origin and the "90°" label.
    const int ym = (iyc + 6 + (yt + 6)) / 2;
    const int xm = (ixc + (xr - 8)) / 2;

    char top[] = "100%";
    char bottom[] = "  0%";
    char r1[] = "反";
    char r2[] = "射";
    char r3[] = "率";
    char zero[] = "0°";
    char ninety[] = "90°";
    char angle[] = "入射角";

    render_jstring(ixc - 36, yt + 6, top);
    render_jstring(ixc - 36, iyc + 6, bottom);
    render_jstring(ixc - 28, ym - 16, r1);
    render_jstring(ixc - 28, ym, r2);
    render_jstring(ixc - 28, ym + 16, r3);
    render_jstring(ixc - 4, iyc + 18, zero);
    render_jstring(xr - 8, iyc + 18, ninety);
    render_jstring(xm - 20, iyc + 26, angle);
}

void draw_legend(Curve curve)
{
    const int yt = chart_top();
    char average[] = "  平均";
    char s_pol[] = "⊥偏光(s偏光)";
    char p_pol[] = "∥偏光(p偏光)";

    switch (curve) {
    case curve_average:
        render_jstring(ixc + 18, yt + 56, average);
        break;
    case curve_s:
        render_jstring(ixc + 18, yt + 24, s_pol);
        break;
    case curve_p:
        render_jstring(ixc + 18, yt + 40, p_pol);
        break;
    }
}
