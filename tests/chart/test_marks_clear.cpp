// At every n the keys allow, in both directions and both languages, no pixel of the marks falls
// in a cell of the header lines or of the legend, and the angles' two labels never meet. The
// marks' GL calls are recorded and turned into pixels here, so that all 1600 states are quick.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "jtext/jtext.h"
#include "support/glrecord.h"

namespace {

struct Box {
    int x0, x1, y0, y1;  // columns x0..x1 - 1, rows y0..y1 - 1
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box cells(int x, int y, const char* utf8)
{
    char in[128], sjis[513];
    std::snprintf(in, sizeof in, "%s", utf8);
    jtext::utf82sjis(in, sjis);
    return {x, x + 8 * static_cast<int>(std::strlen(sjis)), y - 15, y + 1};
}

// The pixels that the recorded calls light: single points, and the set bits of each bitmap at
// its raster position (bottom row first, four bytes a row).
std::vector<std::pair<int, int>> lit()
{
    std::vector<std::pair<int, int>> pixels;
    int rx = 0, ry = 0;
    for (const glrecord::Call& c : glrecord::calls()) {
        if (c.op == glrecord::op_vertex)
            pixels.emplace_back(c.i[0], c.i[1]);
        else if (c.op == glrecord::op_raster_pos)
            rx = c.i[0], ry = c.i[1];
        else if (c.op == glrecord::op_bitmap)
            for (int row = 0; row < c.i[1]; ++row)
                for (int col = 0; col < c.i[0]; ++col)
                    if (c.bitmap[4 * row + col / 8] & (0x80 >> (col % 8)))
                        pixels.emplace_back(rx + col, ry - row);
    }
    return pixels;
}

TEST(Marks, NeverOnTheHeaderOrLegendAndLabelsApart)
{
    int states = 0;
    for (const bool english : {false, true})
        for (const int mode : {1, 2})
            for (int hundredths = 101; hundredths <= 500; ++hundredths) {
                set_start_state();
                en = hundredths / 100.0;
                mn = mode;
                english_captions = english;
                std::vector<Box> kept;
                for (const CaptionId id : {caption_title, caption_keys, caption_index, caption_s, caption_p,
                                           caption_average}) {
                    const Caption c = caption(id);
                    kept.push_back(cells(c.x, c.y, c.text));
                }
                glrecord::clear();
                draw_marks();
                int on_text = 0;
                for (const auto& [x, y] : lit())
                    for (const Box& b : kept)
                        on_text += b.holds(x, y) ? 1 : 0;
                const MarkLabels m = mark_labels();
                const bool apart = m.count < 2 ||
                                   !cells(m.labels[0].x, m.labels[0].y, m.labels[0].text)
                                        .meets(cells(m.labels[1].x, m.labels[1].y, m.labels[1].text));
                if (on_text != 0 || !apart) {
                    ADD_FAILURE() << "n " << en << " direction " << mode << (english ? " English" : "") << ": "
                                  << on_text << " pixels on a caption" << (apart ? "" : ", labels meet");
                    break;
                }
                ++states;
            }
    english_captions = false;
    EXPECT_EQ(states, 1600);
}

}  // namespace
