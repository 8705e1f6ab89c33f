// Japanese text: UTF-8 to Shift_JIS (CP932) conversion and back, Base64 glyph decoding, bitmap
// drawing.
// Names beginning with an underscore are the subsystem's internal tables and routine; they live
// in this namespace because such names are reserved at global scope.
#pragma once

#include <cstdint>

namespace jtext {

// Converts the NUL-terminated UTF-8 text `in` into Shift_JIS in `out`, which needs room for
// 513 bytes. A text of 511 bytes or more is cut in place: a NUL is stored at in[511].
// Never fails: whatever has no code becomes one space.
void utf82sjis(char* in, char* out);

// The code point of a Shift_JIS (CP932) code: a byte 0x20..0x7E or 0xA1..0xDF, or lead byte
// << 8 | trail byte; 0 for a code that the code table below does not give to any character.
std::uint32_t sjis2unicode(std::uint32_t code);

// Decodes `length` Base64 characters of `text` into `out` followed by a NUL and stores the
// number of bytes in *outlen. Returns 1, with a message on standard error and nothing written,
// when the length is not a multiple of 4; otherwise 0.
int _b64decode(const char* text, int length, unsigned char* out, int* outlen);

// Draws the UTF-8 text in the current colour, the lower-left pixel of the first glyph cell at
// (x, y) in pixel coordinates. A text of 511 bytes or more is cut in place at byte 511.
void render_jstring(int x, int y, char* text);

// The drawn text's layout: every Shift_JIS byte of a text takes this many pixels across (a
// full-width glyph, two bytes, twice as many), and every glyph cell this many rows.
inline constexpr int pixels_per_byte = 8;
inline constexpr int glyph_rows = 16;

// Code table: code point to Shift_JIS code, indexed by the code point up to U+9FFF and by the
// code point minus 0x5900 from U+F900 on.
inline constexpr int unitbl_size = 0xA700;
extern const std::uint32_t _unitbl[unitbl_size];

// Glyph store: slot k holds the Base64 text of glyph index k, NUL-terminated and zero-filled.
inline constexpr int glyph_slots = 8904;
inline constexpr int glyph_slot_size = 48;
extern const char _bmpb64[glyph_slots][glyph_slot_size];

// Base64 alphabet value of each character code 0..127; 0 for every character outside it.
extern const unsigned char _dec_table[128];

}  // namespace jtext
