// Placeholder until the generated glyph store lands.
#include "jtext/jtext.h"

namespace jtext {
const char _bmpb64[glyph_slots][glyph_slot_size] = {};
}
