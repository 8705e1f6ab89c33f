// UTF-8 to Shift_JIS conversion (placeholder until the code table lands).
#include "jtext/jtext.h"

namespace jtext {

void utf82sjis(char* in, char* out)
{
    (void)in;
    out[0] = '\0';
}

}  // namespace jtext
