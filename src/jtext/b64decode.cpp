// Base64 decoding of glyph slot texts (placeholder until the glyph store lands).
#include "jtext/jtext.h"

namespace jtext {

const unsigned char _dec_table[128] = {};

int _b64decode(const char* text, int length, unsigned char* out, int* outlen)
{
    (void)text;
    (void)length;
    (void)out;
    (void)outlen;
    return 1;
}

}  // namespace jtext
