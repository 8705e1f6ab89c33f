// Base64 decoding of glyph slot texts: the decoding table and the decoder.
#include "jtext/jtext.h"

#include <cstdio>  // fprintf for the length message

namespace jtext {

// Base64 value of each character code 0..127; 0 outside the alphabet ("=" and NUL included).
const unsigned char _dec_table[128] = {
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  // 0x00
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  // 0x10
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 62,  0,  0,  0, 63,  // 0x20: + /
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61,  0,  0,  0,  0,  0,  0,  // 0x30: 0-9
     0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13, 14,  // 0x40: A-O
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,  0,  0,  0,  0,  0,  // 0x50: P-Z
     0, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,  // 0x60: a-o
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,  0,  0,  0,  0,  0,  // 0x70: p-z
};

namespace {

// Codes of 128 and above lie outside the table and count as 0, like any non-alphabet character.
unsigned value_of(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code < 128 ? _dec_table[code] : 0u;
}

}  // namespace

int _b64decode(const char* text, int length, unsigned char* out, int* outlen)
{
    if (length % 4 != 0) {
        std::fprintf(stderr, "String length (%u) must be a multiple of 4.\n",
                     static_cast<unsigned>(length));
        return 1;
    }
    if (length <= 0) {
        *outlen = 0;
        return 0;
    }

    const int padding = (text[length - 1] == '=' ? 1 : 0) + (text[length - 2] == '=' ? 1 : 0);

    // Every group writes all three bytes, the padded last one too; the NUL below then covers
    // the first byte that padding produced.
    for (int g = 0; g < length / 4; ++g) {
        const char* in = text + 4 * g;
        const unsigned v0 = value_of(in[0]);
        const unsigned v1 = value_of(in[1]);
        const unsigned v2 = value_of(in[2]);
        const unsigned v3 = value_of(in[3]);
        out[3 * g] = static_cast<unsigned char>((v0 << 2 | v1 >> 4) & 0xFFu);
        out[3 * g + 1] = static_cast<unsigned char>((v1 << 4 | v2 >> 2) & 0xFFu);
        out[3 * g + 2] = static_cast<unsigned char>((v2 << 6 | v3) & 0xFFu);
    }

    const int decoded = length / 4 * 3 - padding;
    out[decoded] = 0;
    *outlen = decoded;
    return 0;
}

}  // namespace jtext
