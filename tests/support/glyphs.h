// The glyph a slot of the store holds, as a pixel mask, for tests that compare drawn text
// with the store.
#pragma once

#include <array>
#include <cstddef>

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

}  // namespace glyphs
