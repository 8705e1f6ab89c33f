#include "support/glyphs.h"

#include <cstring>

#include "jtext/jtext.h"

namespace glyphs {

Glyph slot(int index)
{
    Glyph g{};
    g.wide = index >= 256;
    const char* text = jtext::_bmpb64[index];
    unsigned char bytes[64];
    int n = 0;
    jtext::_b64decode(text, static_cast<int>(std::strlen(text)), bytes, &n);
    for (size_t r = 0; r < 16; ++r)
        g.rows[r] = g.wide ? (unsigned{bytes[2 * r]} << 8 | bytes[2 * r + 1]) : bytes[r];
    return g;
}

}  // namespace glyphs
