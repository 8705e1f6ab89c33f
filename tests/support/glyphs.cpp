// Decodes the store's slot text with a Base64 reader of its own, not the text subsystem's
// _b64decode: a fault of that decoder must not show up in the expected glyphs as well.
#include "support/glyphs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "jtext/jtext.h"

namespace glyphs {
namespace {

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
    const std::size_t want = g.wide ? 32 : 16;

    // Six bits a character, most significant first; '=' pads the end.
    unsigned char bytes[48] = {};
    std::size_t n = 0;
    unsigned bits = 0;
    int pending = 0;
    for (const char* p = jtext::_bmpb64[index]; *p != '\0' && *p != '='; ++p) {
        const char* at = std::strchr(alphabet, *p);
        if (at == nullptr)
            bad_slot(index, "a character outside the Base64 alphabet");
        bits = bits << 6 | static_cast<unsigned>(at - alphabet);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            if (n == sizeof bytes)
                bad_slot(index, "too long");
            bytes[n++] = static_cast<unsigned char>(bits >> pending);
            bits &= (1u << pending) - 1;
        }
    }
    if (n != want)
        bad_slot(index, "not the glyph's size");

    for (std::size_t r = 0; r < 16; ++r)
        g.rows[r] = g.wide ? (unsigned{bytes[2 * r]} << 8 | bytes[2 * r + 1]) : bytes[r];
    return g;
}

}  // namespace glyphs
