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

// What decoding found besides the text.
struct Decoding {
    long bad_line = 0;  // 0, or the line (LF, CRLF or CR ending each) of the first character that
                        // no encoding takes; of UTF-8 and Shift_JIS, the one that reads further
                        // decides the line
    int control = -1;   // that character when it is a control character (0x1B), else -1
    bool user_defined = false;  // Shift_JIS with user-defined characters (外字), each read as U+FFFD
};

// Decodes `size` bytes into `out` (room for decoded_capacity(size) bytes), without a byte order
// mark, and stores the length in `length`. Control characters other than tab, LF and CR are no
// text. Shift_JIS is decoded as Windows decodes its code page 932 (cp932_code_point), but for the
// user-defined codes (lead bytes 0xF0..0xF9), which stand for a different character on each
// computer: each becomes U+FFFD.
Decoding decode_text(const unsigned char* bytes, std::size_t size, char* out, std::size_t& length);

// The code point that Windows gives a CP932 byte 0x80..0xFF or double-byte code (lead byte << 8
// | trail byte), from the generated table below; 0 where CP932 has none. Bytes 0x00..0x7F are
// ASCII and not in the table.
std::uint32_t cp932_code_point(std::uint32_t code);

// The generated table (data/cp932tbl/): the bytes 0x80..0xFF at index byte - 0x80, then the
// double-byte codes of the 60 lead bytes 0x81..0x9F and 0xE0..0xFC, 188 trail bytes 0x40..0x7E
// and 0x80..0xFC each, at cp932_index.
inline constexpr int cp932_leads = 60;
inline constexpr int cp932_trails = 188;
inline constexpr int cp932tbl_size = 0x80 + cp932_leads * cp932_trails;
extern const std::uint16_t _cp932tbl[cp932tbl_size];

// The table's index of a double-byte code, or -1 for a byte pair that is none.
constexpr int cp932_index(unsigned lead, unsigned trail) noexcept
{
    const int l = lead >= 0x81 && lead <= 0x9F ? static_cast<int>(lead) - 0x81
                  : lead >= 0xE0 && lead <= 0xFC ? static_cast<int>(lead) - 0xE0 + 31
                                                 : -1;
    const int t = trail >= 0x40 && trail <= 0x7E ? static_cast<int>(trail) - 0x40
                  : trail >= 0x80 && trail <= 0xFC ? static_cast<int>(trail) - 0x80 + 63
                                                   : -1;
    return l < 0 || t < 0 ? -1 : 0x80 + l * cp932_trails + t;
}

}  // namespace jtext
