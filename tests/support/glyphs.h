// The glyph a slot of the store holds, as a pixel mask, for tests that compare drawn text
// with the store.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace glyphs {

// Rows top first; bit 15 of a row is the leftmost pixel of a full-width glyph, bit 7 of a
// half-width one.
struct Glyph {
    bool wide;
    std::array<unsigned, 16> rows;
    bool inked(int column, int row) const
    {
        const int bit = (wide ? 15 : 7) - column;
        return (rows[static_cast<std::size_t>(row)] >> bit) & 1u;
    }
    int width() const { return wide ? 16 : 8; }
};

Glyph slot(int index);

// The inked pixels of a line of text on a width x height frame, row by row from the top: its
// Shift_JIS bytes (from the program's converter) placed 8 pixels a byte, each glyph taken from
// the store with this file's own addressing, the lower-left pixel of the first cell at (x, y).
// Pixels beyond the frame are left out.
std::vector<bool> text_mask(int x, int y, const char* utf8, int width, int height);

}  // namespace glyphs
