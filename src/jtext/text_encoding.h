// The text of a file as UTF-8, from the encodings that students' files come in: UTF-8 with or
// without a byte order mark, UTF-16 with one, or Shift_JIS (CP932) when the bytes are not UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>

namespace jtext {

// The one UTF-8 decoder: the code point of the character at p (at most `left` bytes) and its
// length in `n`; n = 0 where the bytes are no UTF-8 character (a stray continuation byte, an
// overlong form, a surrogate, beyond U+10FFFF, or cut short).
std::uint32_t utf8_at(const unsigned char* p, std::size_t left, std::size_t& n);

// The most bytes of UTF-8 that `size` bytes of any of those encodings decode to: a one-byte
// Shift_JIS katakana becomes three bytes.
constexpr std::size_t decoded_capacity(std::size_t size) noexcept
{
    return 3 * size + 1;
}

// Decodes `size` bytes into `out` (room for decoded_capacity(size) bytes), without a byte order
// mark, and stores the length in `length`. Control characters other than tab, LF and CR are no
// text. Returns 0, or the line (LF, CRLF or CR ending each) of the first character that no
// encoding takes; of UTF-8 and Shift_JIS, the one that reads further decides the line.
long decode_text(const unsigned char* bytes, std::size_t size, char* out, std::size_t& length);

}  // namespace jtext
