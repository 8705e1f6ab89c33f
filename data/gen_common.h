// What the generators in data/ need: the C library's CP932 converter read from code to
// character, hexadecimal text, a table's check value, and writing the generated source so that
// a failure leaves the committed one as it was.
#pragma once

#include <iconv.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace gendata {

// glibc's converter from CP932 to UTF-32LE; (iconv_t)-1 when the C library has none.
iconv_t cp932_open();

// The character that CP932 assigns to the double-byte code (lead << 8 | trail) into cp, or 0
// when it assigns none. Returns "" or what went wrong: the converter failed, or the code
// decoded to other than one character.
std::string cp932_decode(iconv_t cd, unsigned code, std::uint32_t& cp);

// The same for a single byte.
std::string cp932_decode_byte(iconv_t cd, unsigned byte, std::uint32_t& cp);

// v in upper-case hexadecimal digits, at least `digits` of them, without a prefix.
std::string hex(unsigned long v, int digits);

// The CRC-32 of `bytes` (zlib's).
unsigned long crc32_of(const std::string& bytes);

// The CRC-32 of a table's entries as their little-endian bytes: the check value that each
// generated source records, the same whatever the byte order of the machine that generates it.
template <typename Entry, std::size_t N>
unsigned long table_crc(const std::array<Entry, N>& table)
{
    std::string image;
    image.reserve(N * sizeof(Entry));
    for (const Entry e : table)
        for (std::size_t b = 0; b < sizeof(Entry); ++b)
            image.push_back(static_cast<char>((e >> (8 * b)) & 0xFF));
    return crc32_of(image);
}

// Writes text to path.tmp and renames it to path; on any failure removes path.tmp and leaves
// path untouched. Returns "" or the problem.
std::string write_file(const std::string& path, const std::string& text);

}  // namespace gendata
