// Text and dashed lines for the teaching marks, through the text drawing and the plotter.
#include "chart/mark_pieces.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/plotter.h"
#include "jtext/jtext.h"

namespace {

constexpr int dash = 4;  // pixels drawn, then as many left out

}  // namespace

void mark_text(int x, int y, const char* utf8)
{
    char line[sizeof(Caption::text)];
    std::snprintf(line, sizeof line, "%s", utf8);
    jtext::render_jstring(x, y, line);
}

int text_width(const char* utf8)
{
    char line[sizeof(Caption::text)], sjis[513];
    std::snprintf(line, sizeof line, "%s", utf8);
    jtext::utf82sjis(line, sjis);
    return jtext::pixels_per_byte * static_cast<int>(std::strlen(sjis));
}

TextCells text_cells(int x, int y, const char* utf8)
{
    return {x, x + text_width(utf8), y - (jtext::glyph_rows - 1), y + 1};
}

void dashed_line(int x, const TextCells* keep, int kept)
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

void place_legend_clear(Caption* legends, int count, const std::function<bool(const TextCells&)>& meets)
{
    if (count == 0)
        return;
    TextCells box = text_cells(legends[0].x, legends[0].y, legends[0].text);
    for (int k = 1; k < count; ++k) {
        const TextCells c = text_cells(legends[k].x, legends[k].y, legends[k].text);
        box = {std::min(box.x0, c.x0), std::max(box.x1, c.x1), std::min(box.y0, c.y0), std::max(box.y1, c.y1)};
    }
    const int right = chart_right() - (box.x0 - ixc) + 1 - box.x1;
    const int down = iyc - (box.y0 - chart_top()) + 1 - box.y1;
    // Left or right, and quarters of the way down: the corners first, then the heights between.
    const int places[][2] = {{0, 0}, {0, 4}, {1, 0}, {1, 4}, {0, 1}, {0, 3}, {1, 1}, {1, 3}, {0, 2}, {1, 2}};
    for (const auto& place : places) {
        const int shift[2] = {place[0] * right, place[1] * down / 4};
        if (!meets(TextCells{box.x0 + shift[0], box.x1 + shift[0], box.y0 + shift[1], box.y1 + shift[1]})) {
            for (int k = 0; k < count; ++k)
                legends[k].x += shift[0], legends[k].y += shift[1];
            return;
        }
    }
}
