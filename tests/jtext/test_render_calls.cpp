// The text drawing's exact GL calls: one raster position and one bitmap per character, 8 pixels
// a Shift_JIS byte, bitmaps bottom row first, and the in-place cut of long texts.
#include <gtest/gtest.h>

#include <string>

#include "jtext/jtext.h"
#include "support/glrecord.h"
#include "support/glyphs.h"

namespace {

using glrecord::Call;

std::vector<Call> draw(int x, int y, std::string text)
{
    glrecord::clear();
    jtext::render_jstring(x, y, text.data());
    return glrecord::calls();
}

// The bitmap handed to GL for a glyph: row k of the buffer (bytes 4k..4k+3) is glyph row 15 - k.
void expect_bitmap(const Call& c, int slot)
{
    const glyphs::Glyph g = glyphs::slot(slot);
    for (int k = 0; k < 16; ++k) {
        const unsigned row = g.rows[static_cast<size_t>(15 - k)];
        if (g.wide) {
            EXPECT_EQ(c.bitmap[4 * k], row >> 8) << "slot " << slot << " row " << k;
            EXPECT_EQ(c.bitmap[4 * k + 1], row & 0xFF) << "slot " << slot << " row " << k;
        } else {
            EXPECT_EQ(c.bitmap[4 * k], row) << "slot " << slot << " row " << k;
        }
    }
}

struct Expected {
    int dx;    // raster x relative to the text's x
    int width;  // 8 or 16
    int slot;
};

TEST(RenderCalls, OneRasterPositionAndBitmapPerCharacter)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<Expected> want;
    } const cases[] = {
        {"0 and the full-width degree sign", "0°", {{0, 8, 0x30}, {8, 16, 330}}},
        {"100%", "100%", {{0, 8, '1'}, {8, 8, '0'}, {16, 8, '0'}, {24, 8, '%'}}},
        {"perpendicular sign, row 2 cell 61", "⊥", {{0, 16, 410}}},
        {"ideographic space takes the blank full-width slot", "\u3000a", {{0, 16, 256}, {16, 8, 'a'}}},
        {"controls draw the blank half-width slot", "\t\n", {{0, 8, 32}, {8, 8, 32}}},
        {"half-width katakana", "\uff71", {{0, 8, 0xB1}}},
        {"backslash and yen sign share slot 0x5C", "\\\u00a5", {{0, 8, 0x5C}, {8, 8, 0x5C}}},
        {"kanji of row 63", "\u6f3e", {{0, 16, 6084}}},  // 0xE0 0x40
        {"caption with half- and full-width", "  平均", {{0, 8, 32}, {8, 8, 32}, {16, 16, -1}, {32, 16, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto calls = draw(100, 200, c.text);
        ASSERT_EQ(calls.size(), 2 * c.want.size());
        for (size_t k = 0; k < c.want.size(); ++k) {
            const Call& pos = calls[2 * k];
            const Call& bmp = calls[2 * k + 1];
            ASSERT_EQ(pos.op, glrecord::op_raster_pos);
            EXPECT_EQ(pos.i[0], 100 + c.want[k].dx);
            EXPECT_EQ(pos.i[1], 200);
            ASSERT_EQ(bmp.op, glrecord::op_bitmap);
            EXPECT_EQ(bmp.i[0], c.want[k].width);
            EXPECT_EQ(bmp.i[1], 16);
            EXPECT_EQ(bmp.d[0], 0.0);
            EXPECT_EQ(bmp.d[1], 0.0);
            EXPECT_EQ(bmp.d[2], c.want[k].width);
            EXPECT_EQ(bmp.d[3], 0.0);
            if (c.want[k].slot >= 0)
                expect_bitmap(bmp, c.want[k].slot);
        }
    }
}

TEST(RenderCalls, EmptyTextMakesNoCall)
{
    EXPECT_TRUE(draw(0, 0, "").empty());
    // A text that converts to nothing at all: the zero code point of an overlong form.
    EXPECT_TRUE(draw(0, 0, "\xE0\x80\x80").empty());
}

TEST(RenderCalls, LongTextIsCutInPlace)
{
    std::string text(600, 'A');
    glrecord::clear();
    jtext::render_jstring(0, 0, text.data());
    EXPECT_EQ(text[511], '\0');
    EXPECT_EQ(text[510], 'A');
    EXPECT_EQ(text[512], 'A');
    EXPECT_EQ(glrecord::calls().size(), 2u * 511);
    EXPECT_EQ(glrecord::calls()[2 * 510].i[0], 8 * 510);

    std::string short_text(510, 'B');
    const std::string before = short_text;
    jtext::render_jstring(0, 0, short_text.data());
    EXPECT_EQ(short_text, before);
    EXPECT_EQ(short_text.c_str()[510], '\0');
}

// A text cut inside a character leaves a lone lead byte; U+3042 cut after its first byte reads
// as U+3000, the ideographic space, the last of 511 cells.
TEST(RenderCalls, CharacterCutAtTheLimit)
{
    std::string text(510, 'a');
    text += "\u3042";
    const auto calls = draw(0, 0, text);
    ASSERT_EQ(calls.size(), 2u * 511);
    EXPECT_EQ(calls[2 * 510].i[0], 8 * 510);
    EXPECT_EQ(calls[2 * 510 + 1].i[0], 16);
    expect_bitmap(calls[2 * 510 + 1], 256);
}

// Positions at the ends of the int range wrap instead of overflowing.
TEST(RenderCalls, ExtremePositions)
{
    const auto calls = draw(2147483647 - 4, -2147483647 - 1, "ab");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].i[0], 2147483647 - 4);
    EXPECT_EQ(calls[0].i[1], -2147483647 - 1);
    EXPECT_EQ(calls[2].i[0], -2147483647 - 1 + 3);
}

}  // namespace
