// Draws a line of UTF-8 text as GL bitmaps: converted to Shift_JIS, each byte 8 pixels wide,
// each character's glyph decoded from the glyph store when it is drawn. Nothing is cached and
// nothing allocated; every buffer is a fixed local.
#include <GL/gl.h>

#include <cstring>

#include "jtext/jtext.h"

namespace jtext {
namespace {

const int blank_half_slot = 32;
const int blank_full_slot = 256;
const int last_slot = glyph_slots - 1;

bool is_lead_byte(unsigned b)
{
    return (b >= 0x81 && b <= 0x9F) || b >= 0xE0;
}

// Shift_JIS lead and trail byte to the glyph index 256 + (row - 1) * 94 + (cell - 1), through
// the JIS X 0208 row and cell bytes (each 0x20 above the row and cell).
int glyph_index(int b, int s)
{
    const int base = (b <= 0x9F) ? 2 * (b - 0x71) : 2 * (b - 0xB1);
    int row_byte;
    int cell_byte;
    if (s > 0x9E) {
        row_byte = base + 2;
        cell_byte = s - 0x7E;
    } else {
        row_byte = base + 1;
        cell_byte = (s <= 0x7E) ? s - 0x1F : s - 0x20;
    }
    return 94 * row_byte + cell_byte - 2879;
}

}  // namespace

void render_jstring(int x, int y, char* text)
{
    char sjis[513];
    char slot_text[512];
    unsigned char decoded[512];
    // 16 rows of 4 bytes, bottom row first: GL's default unpack alignment of 4 pads every row
    // of an 8- or 16-pixel bitmap to 4 bytes.
    GLubyte bitmap[64];

    // At most 511 bytes of the caller's text are used; for a text of exactly 511 bytes the NUL
    // falls on its own terminator.
    if (strnlen(text, 511) == 511)
        text[511] = '\0';
    utf82sjis(text, sjis);
    const int length = static_cast<int>(std::strlen(sjis));
    std::memset(bitmap, 0, sizeof bitmap);
    if (length == 0)
        return;

    int i = 0;
    while (i < length && sjis[i] != '\0') {
        const unsigned b = static_cast<unsigned char>(sjis[i]);
        const bool wide = is_lead_byte(b);
        int slot;
        if (wide) {
            // The trail byte is taken as it is, even the NUL after a lone lead byte; only the
            // range test below guards the store.
            const int g = glyph_index(static_cast<int>(b), static_cast<unsigned char>(sjis[i + 1]));
            slot = (g <= blank_full_slot || g > last_slot) ? blank_full_slot : g;
        } else {
            slot = (b < 0x21) ? blank_half_slot : static_cast<int>(b);
        }

        std::strncpy(slot_text, _bmpb64[slot], glyph_slot_size);
        slot_text[glyph_slot_size] = '\0';
        int decoded_length = 0;
        // Every slot of the built-in store decodes; the result needs no check.
        _b64decode(slot_text, static_cast<int>(std::strlen(slot_text)), decoded, &decoded_length);

        // The store lists rows top first; GL wants the bottom row first.
        for (int r = 0; r < glyph_rows; ++r) {
            GLubyte* row = &bitmap[4 * (glyph_rows - 1 - r)];
            if (wide) {
                row[0] = decoded[2 * r];
                row[1] = decoded[2 * r + 1];
            } else {
                row[0] = decoded[r];
            }
        }

        const int width = wide ? 2 * pixels_per_byte : pixels_per_byte;
        // Unsigned addition: a position near the end of the int range wraps (and lies outside
        // any window) instead of overflowing.
        const auto gx = static_cast<GLint>(static_cast<unsigned>(x) +
                                           static_cast<unsigned>(pixels_per_byte) * static_cast<unsigned>(i));
        glRasterPos2i(gx, y);
        glBitmap(width, glyph_rows, 0.0f, 0.0f, static_cast<GLfloat>(width), 0.0f, bitmap);
        i += wide ? 2 : 1;
    }
}

}  // namespace jtext
