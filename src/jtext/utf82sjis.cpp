// UTF-8 to Shift_JIS (CP932): one table read per character, no validation, no failure.
#include <cstddef>
#include <cstdint>

#include "jtext/jtext.h"

namespace jtext {

namespace {

// The longest input converted; with one trailing lead byte it still fits 512 output bytes.
constexpr std::size_t max_input = 511;

constexpr std::uint32_t gap_first = 0xA000;
constexpr std::uint32_t gap_end = 0xF900;
constexpr std::uint32_t gap_shift = 0x5900;

}  // namespace

void utf82sjis(char* in, char* out)
{
    std::size_t len = 0;
    while (len < max_input && in[len] != '\0') {
        ++len;
    }
    if (len == max_input) {
        in[max_input] = '\0';
    }

    const auto* src = reinterpret_cast<const unsigned char*>(in);
    auto* dst = reinterpret_cast<unsigned char*>(out);
    // Past the end, continuation bytes count as zero and are never read.
    const auto at = [src, len](std::size_t k) -> std::uint32_t { return k < len ? src[k] : 0U; };

    std::size_t i = 0;
    std::size_t j = 0;
    while (i < len) {
        const std::uint32_t b = src[i];
        std::uint32_t cp = 0;
        if (b <= 0x7F) {
            cp = b;
            i += 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            cp = (b & 0x1FU) << 6 | (at(i + 1) & 0x3FU);
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            cp = (b & 0x0FU) << 12 | (at(i + 1) & 0x3FU) << 6 | (at(i + 2) & 0x3FU);
            i += 3;
            if (cp == 0) {
                continue;
            }
        } else {
            // Continuation bytes, 0xC0/0xC1 and four-byte leads: one space per byte.
            dst[j++] = ' ';
            i += 1;
            continue;
        }

        // U+A000..U+F8FF has no entries: CP932 has nothing there but private use, so these
        // code points convert like any other character without a code.
        std::uint32_t e = 0;
        if (cp < gap_first) {
            e = _unitbl[cp];
        } else if (cp >= gap_end) {
            e = _unitbl[cp - gap_shift];
        }

        if (e > 0xFF) {
            dst[j++] = static_cast<unsigned char>(e >> 8);
            dst[j++] = static_cast<unsigned char>(e & 0xFF);
        } else if (e != 0) {
            dst[j++] = static_cast<unsigned char>(e);
        } else {
            dst[j++] = ' ';
        }
    }
    dst[j] = '\0';
}

}  // namespace jtext
