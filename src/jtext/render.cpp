// Bitmap text drawing (placeholder until the conversion and the glyph store land).
#include "jtext/jtext.h"

namespace jtext {

void render_jstring(int x, int y, char* text)
{
    (void)x;
    (void)y;
    (void)text;
}

}  // namespace jtext
