// What the generators in data/ need: the C library's CP932 converter read from code to
// character, hexadecimal text, and writing the generated source so that a failure leaves the
// committed one as it was.
#pragma once

#include <iconv.h>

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

// Writes text to path.tmp and renames it to path; on any failure removes path.tmp and leaves
// path untouched. Returns "" or the problem.
std::string write_file(const std::string& path, const std::string& text);

}  // namespace gendata
