// Decodes the store's slot text with a Base64 reader of its own, not the text subsystem's
// _b64decode: a fault of that decoder must not show up in the expected glyphs as well.
#include "support/glyphs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "jtext/jtext.h"

namespace glyphs {
namespace {

// Ends the whole test program, since no expected glyph can be built from a bad slot. As it never
// returns, slot() may use its values after a check without another branch.
[[noreturn]] void bad_slot(int index, const char* why)
{
    std::fprintf(stderr, "glyph slot %d: %s\n", index, why);
    std::abort();
}

}  // namespace

Glyph slot(int index)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Glyph g{};
    g.wide = index >= 256;
    // Sixteen rows, of two bytes each when full-width and one when half-width.
    const std::size_t want = g.wide ? 32 : 16;

    // Six bits a character, most significant first; '=' pads the end.
    unsigned char bytes[48] = {};
    std::size_t n = 0;
    unsigned bits = 0;
    int pending = 0;
    // Bits left over at the end are dropped: 16 bytes take 22 characters, which carry 132 bits, so
    // 4 remain unused.
    for (const char* p = jtext::_bmpb64[index]; *p != '\0' && *p != '='; ++p) {
        const char* at = std::strchr(alphabet, *p);
        if (at == nullptr)
            bad_slot(index, "a character outside the Base64 alphabet");
        bits = bits << 6 | static_cast<unsigned>(at - alphabet);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            // Tested before the write, so overlong text is reported instead of running past the
            // buffer.
            if (n == sizeof bytes)
                bad_slot(index, "too long");
            bytes[n++] = static_cast<unsigned char>(bits >> pending);
            // Keeps just the bits not yet written: after two characters 12 are pending, the top 8
            // go out and the low 4 stay.
            bits &= (1u << pending) - 1;
        }
    }
    if (n != want)
        bad_slot(index, "not the glyph's size");

    for (std::size_t r = 0; r < 16; ++r)
        g.rows[r] = g.wide ? (unsigned{bytes[2 * r]} << 8 | bytes[2 * r + 1]) : bytes[r];
    return g;
}

std::vector<bool> text_mask(int x, int y, const char* utf8, int width, int height)
{
    // Text beyond 512 bytes is cut off by snprintf.
    char in[513], sjis[513];
    std::snprintf(in, sizeof in, "%s", utf8);
    jtext::utf82sjis(in, sjis);
    std::vector<bool> mask(static_cast<std::size_t>(width * height), false);
    for (int i = 0; sjis[i] != '\0';) {
        const int b = static_cast<unsigned char>(sjis[i]);
        // Control bytes are drawn as the space, slot 32.
        int index = b < 0x21 ? 32 : b;
        int step = 1;
        // A lead byte covers two rows of 94 cells, and a trail byte from 0x9F up selects the
        // second. Lead bytes jump from 0x9F to 0xE0, hence the two offsets; trail bytes skip 0x7F,
        // hence 0x3F and 0x40. For 0x82 0xA0, row is 4 and cell is 2, so index is 256 + 3 * 94 + 1
        // = 539.
        if ((b >= 0x81 && b <= 0x9F) || b >= 0xE0) {
            const int s = static_cast<unsigned char>(sjis[i + 1]);
            const int row = (b <= 0x9F ? b - 0x81 : b - 0xC1) * 2 + 1 + (s >= 0x9F ? 1 : 0);
            const int cell = s >= 0x9F ? s - 0x9E : (s <= 0x7E ? s - 0x3F : s - 0x40);
            index = 256 + (row - 1) * 94 + (cell - 1);
            step = 2;
        }
        const Glyph g = slot(index);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < g.width(); ++c) {
                // The byte offset i doubles as the column, so a two-byte glyph fills 16 pixels.
                // Row 15, the lowest, lands on y.
                const int px = x + 8 * i + c, py = y - 15 + r;
                if (g.inked(c, r) && px >= 0 && px < width && py >= 0 && py < height)
                    mask[static_cast<std::size_t>(py * width + px)] = true;
            }
        i += step;
    }
    return mask;
}

}  // namespace glyphs
