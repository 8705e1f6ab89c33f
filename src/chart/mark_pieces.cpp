// Text and dashed lines for the teaching marks, through the text drawing and the plotter.
#include "chart/mark_pieces.h"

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
