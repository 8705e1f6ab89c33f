// Teaching marks over the chart: labels for its ticks every 10 degrees and every 10 percent,
// along the top and right edges (the bottom and left ones hold its own captions), dashed lines at
// Brewster's angle and, in direction 2, at the critical angle with their values, and the
// direction of the light written into the plot.
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/palette.h"
#include "chart/plotter.h"
#include "model/readouts.h"
#include "jtext/jtext.h"

bool marks_shown = false;

namespace {

constexpr int dash = 4;  // pixels drawn, then as many left out

void text(int x, int y, const char* utf8)
{
    char line[sizeof(Caption::text)];
    std::snprintf(line, sizeof line, "%s", utf8);
    jtext::render_jstring(x, y, line);
}

// Width in pixels as the text drawing lays it out.
int width(const char* utf8)
{
    char line[sizeof(Caption::text)], sjis[513];
    std::snprintf(line, sizeof line, "%s", utf8);
    jtext::utf82sjis(line, sjis);
    return jtext::pixels_per_byte * static_cast<int>(std::strlen(sjis));
}

// Labels for the chart's own ticks: angles above the top edge, percentages right of the right
// edge, where no caption of the chart lies.
void tick_labels()
{
    const int xr = chart_right(), yt = chart_top();
    char label[8];
    for (int i = 1; i <= angle_ticks; ++i) {
        std::snprintf(label, sizeof label, "%d", 10 * i);
        text(angle_tick_x(i) - 8, yt - 4, label);
    }
    for (int k = 1; k <= reflectance_ticks; ++k) {
        std::snprintf(label, sizeof label, "%d%%", 10 * k);
        text(xr + 6, reflectance_tick_y(k) + 6, label);
    }
}

// The cells of a line of text: columns x0 to x1 - 1, rows y0 to y1 - 1.
struct Cells {
    int x0, x1, y0, y1;
    bool hold(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

Cells cells(int x, int y, const char* utf8)
{
    return {x, x + width(utf8), y - (jtext::glyph_rows - 1), y + 1};
}

// A dashed line leaves the cells of the legend and of the marks' own texts as they are, so
// that every text stays whole where a line passes. Each unbroken run of a dash is one line.
void dashed(int x, const Cells* keep, int kept)
{
    int run = -1;  // first row of the run being gathered
    for (int y = chart_top(); y <= iyc + 1; ++y) {
        bool drawn = y <= iyc && (y - chart_top()) % (2 * dash) < dash;
        for (int k = 0; k < kept && drawn; ++k)
            drawn = !keep[k].hold(x, y);
        if (drawn && run < 0)
            run = y;
        if (!drawn && run >= 0) {
            gline(x, run, x, y - 1);
            run = -1;
        }
    }
}

}  // namespace

MarkLabels mark_labels()
{
    MarkLabels m{};
    const Readouts r = readouts();
    const int xr = chart_right();
    char value[16];
    const char* names[] = {"θB", "θc"};
    const double angles[] = {r.brewster, r.critical};
    const int count = r.critical >= 0 ? 2 : 1;
    m.count = count;
    for (int k = 0; k < count; ++k) {
        MarkLabel& l = m.labels[k];
        l.line_x = pixel(ixc + xscale * angles[k]);
        readout_text(angles[k], value);
        std::snprintf(l.text, sizeof l.text, "%s = %s°", names[k], value);
        l.width = width(l.text);
        // Below the legend, beside its line on the side where the curves lie low: the right,
        // except for Brewster's angle in direction 2, where the curves climb to total
        // reflection on its right; the other side where the plot ends first.
        const int right = l.line_x + 4, left = l.line_x - 4 - l.width;
        const bool fits_right = right + l.width <= xr - 2, fits_left = left >= ixc + 2;
        l.x = (k == 0 && count == 2) ? (fits_left ? left : right) : (fits_right ? right : left);
        l.y = chart_top() + 76;
    }
    // Two labels close together (large n, where both angles near 11 degrees) take two rows.
    if (m.count == 2) {
        const MarkLabel &a = m.labels[0], &b = m.labels[1];
        if (a.x < b.x + b.width + 8 && b.x < a.x + a.width + 8)
            m.labels[1].y += 18;
    }
    return m;
}

Caption direction_mark()
{
    static const char* const words[2][2] = {{"空気 → 物質", "物質 → 空気"}, {"air → medium", "medium → air"}};
    Caption c{};
    std::snprintf(c.text, sizeof c.text, "%s", words[english_captions][mn == 2]);
    c.x = chart_right() - 8 - width(c.text);
    c.y = chart_top() + 24;
    return c;
}

void draw_marks()
{
    use_colour(grey);
    tick_labels();
    use_colour(light_grey);
    const MarkLabels m = mark_labels();
    const Caption direction = direction_mark();
    Cells keep[6];
    int kept = 0;
    for (const CaptionId id : {caption_s, caption_p, caption_average}) {
        const Caption c = caption(id);
        keep[kept++] = cells(c.x, c.y, c.text);
    }
    for (int k = 0; k < m.count; ++k) {
        const MarkLabel& l = m.labels[k];
        keep[kept++] = {l.x, l.x + l.width, l.y - 15, l.y + 1};
    }
    keep[kept++] = cells(direction.x, direction.y, direction.text);
    for (int k = 0; k < m.count; ++k) {
        dashed(m.labels[k].line_x, keep, kept);
        text(m.labels[k].x, m.labels[k].y, m.labels[k].text);
    }
    text(direction.x, direction.y, direction.text);
}
