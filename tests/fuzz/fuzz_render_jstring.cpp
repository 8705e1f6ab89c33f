// render_jstring on any text at any position: one raster position and one bitmap per character
// cell, each cell 8 pixels per Shift_JIS byte along the line, no call for an empty text, and
// the caller's text changed by the NUL of the cut at most.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz.h"
#include "jtext/jtext.h"
#include "support/glrecord.h"

namespace {

const std::size_t cut_at = 511;

bool lead_byte(unsigned b)
{
    return (b >= 0x81 && b <= 0x9F) || b >= 0xE0;
}

}  // namespace

// Input: x and y as little-endian 32-bit integers, then the text up to its first NUL.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::int32_t x = fuzz::int32_at(data, size, 0);
    const std::int32_t y = fuzz::int32_at(data, size, 4);
    std::size_t len = 0;
    char* text = size > 8 ? fuzz::exact_text(data + 8, size - 8, &len) : fuzz::exact_text(data, 0, &len);
    const std::vector<char> before(text, text + len + 1);

    // The Shift_JIS text the cells must follow, from a copy of the caller's text.
    std::vector<char> copy(before);
    char sjis[513];
    jtext::utf82sjis(copy.data(), sjis);
    const std::size_t sjis_len = std::strlen(sjis);

    glrecord::clear();
    jtext::render_jstring(x, y, text);

    for (std::size_t k = 0; k <= len; ++k)
        FUZZ_CHECK(text[k] == (k == cut_at ? '\0' : before[k]));

    const auto& calls = glrecord::calls();
    FUZZ_CHECK(calls.size() % 2 == 0);
    FUZZ_CHECK((sjis_len == 0) == calls.empty());
    std::size_t i = 0;
    for (std::size_t c = 0; c < calls.size(); c += 2) {
        FUZZ_CHECK(i < sjis_len);
        const glrecord::Call& pos = calls[c];
        const glrecord::Call& bitmap = calls[c + 1];
        const int width = lead_byte(static_cast<unsigned char>(sjis[i])) ? 16 : 8;
        FUZZ_CHECK(pos.op == glrecord::op_raster_pos);
        // Unsigned: a position near the end of the int range wraps.
        FUZZ_CHECK(static_cast<std::uint32_t>(pos.i[0]) ==
                   static_cast<std::uint32_t>(x) + 8u * static_cast<std::uint32_t>(i));
        FUZZ_CHECK(pos.i[1] == y);
        FUZZ_CHECK(bitmap.op == glrecord::op_bitmap);
        FUZZ_CHECK(bitmap.i[0] == width && bitmap.i[1] == 16);
        FUZZ_CHECK(bitmap.d[0] == 0.0 && bitmap.d[1] == 0.0);
        FUZZ_CHECK(bitmap.d[2] == width && bitmap.d[3] == 0.0);
        i += static_cast<std::size_t>(width / 8);
    }
    FUZZ_CHECK(i == sjis_len);

    delete[] text;
    return 0;
}
