// Teaching marks over the chart: labels for its ticks every 10 degrees and every 10 percent,
// along the top and right edges (the bottom and left ones hold its own captions), dashed lines at
// Brewster's angle and, in direction 2, at the critical angle with their values, and the
// direction of the light written into the plot.
#include <GL/gl.h>

#include <cstdio>
#include <initializer_list>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/mark_pieces.h"
#include "chart/palette.h"
#include "model/readouts.h"

bool marks_shown = false;

namespace {

// Labels for the chart's own ticks: angles above the top edge, percentages right of the right
// edge, where no caption of the chart lies.
void tick_labels()
{
    const int xr = chart_right();
    char label[8];
    draw_angle_tick_labels();
    for (int k = 1; k <= reflectance_ticks; ++k) {
        std::snprintf(label, sizeof label, "%d%%", 10 * k);
        mark_text(xr + 6, reflectance_tick_y(k) + 6, label);
    }
}

}  // namespace

void draw_angle_tick_labels()
{
    char label[8];
    for (int i = 1; i <= angle_ticks; ++i) {
        std::snprintf(label, sizeof label, "%d", 10 * i);
        mark_text(angle_tick_x(i) - 8, chart_top() - 4, label);
    }
}

void draw_angle_marks(const MarkLabel* marks, int count, const TextCells* keep, int kept)
{
    for (int k = 0; k < count; ++k) {
        dashed_line(marks[k].line_x, keep, kept);
        mark_text(marks[k].x, marks[k].y, marks[k].text);
    }
}

int place_angle_labels(const double* angles, const char* const* names, int count, bool first_leftwards,
                       MarkLabel* out)
{
    const int xr = chart_right();
    char value[16];
    for (int k = 0; k < count; ++k) {
        MarkLabel& l = out[k];
        l.line_x = pixel(ixc + xscale * angles[k]);
        readout_text(angles[k], value);
        std::snprintf(l.text, sizeof l.text, "%s = %s°", names[k], value);
        l.width = text_width(l.text);
        const int right = l.line_x + 4, left = l.line_x - 4 - l.width;
        const bool fits_right = right + l.width <= xr - 2, fits_left = left >= ixc + 2;
        l.x = (k == 0 && first_leftwards) ? (fits_left ? left : right) : (fits_right ? right : left);
        l.y = chart_top() + 76;
        // Labels close together (large n, where Brewster's and the critical angle both near 11
        // degrees) take a row each.
        for (int e = 0; e < k; ++e) {
            const TextCells earlier = text_cells(out[e].x, out[e].y, out[e].text);
            if (text_cells(l.x, l.y, l.text).meet({earlier.x0 - 8, earlier.x1 + 8, earlier.y0, earlier.y1}))
                l.y += 18;
        }
    }
    return count;
}

MarkLabels mark_labels()
{
    MarkLabels m{};
    const Readouts r = readouts();
    const char* names[] = {"θB", "θc"};
    const double angles[] = {r.brewster, r.critical};
    const bool critical = r.critical >= 0;
    m.count = place_angle_labels(angles, names, critical ? 2 : 1, critical, m.labels);
    return m;
}

Caption direction_mark()
{
    Caption c{};
    std::snprintf(c.text, sizeof c.text, "%s", direction_words(mn, english_captions));
    c.x = chart_right() - 8 - text_width(c.text);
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
    TextCells keep[6];
    int kept = 0;
    for (const CaptionId id : {caption_s, caption_p, caption_average}) {
        const Caption c = caption(id);
        keep[kept++] = text_cells(c.x, c.y, c.text);
    }
    for (int k = 0; k < m.count; ++k) {
        const MarkLabel& l = m.labels[k];
        keep[kept++] = {l.x, l.x + l.width, l.y - 15, l.y + 1};
    }
    keep[kept++] = text_cells(direction.x, direction.y, direction.text);
    draw_angle_marks(m.labels, m.count, keep, kept);
    mark_text(direction.x, direction.y, direction.text);
}
