// utf82sjis on any bytes: the output ends within 512 bytes and its NUL and holds only whole
// characters that have glyphs, and the input changes by the NUL of the cut at most.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz.h"
#include "jtext/jtext.h"

namespace {

const std::size_t out_size = 513;
const std::size_t cut_at = 511;

bool single_byte(unsigned b)
{
    return (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
}

// Lead bytes of JIS rows 1..8, 13..84 and 89..92, the rows the glyph store holds.
bool lead_byte(unsigned b)
{
    return (b >= 0x81 && b <= 0x84) || (b >= 0x87 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA) ||
           b == 0xED || b == 0xEE;
}

bool trail_byte(unsigned b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t len = 0;
    char* in = fuzz::exact_text(data, size, &len);
    const std::vector<char> before(in, in + len + 1);
    // Filled with a control byte, which no output holds: a missing NUL shows.
    char* out = new char[out_size];
    std::memset(out, 0x01, out_size);

    jtext::utf82sjis(in, out);

    for (std::size_t k = 0; k <= len; ++k)
        FUZZ_CHECK(in[k] == (k == cut_at ? '\0' : before[k]));

    const void* nul = std::memchr(out, 0, out_size);
    FUZZ_CHECK(nul != nullptr);
    const auto out_len = static_cast<std::size_t>(static_cast<const char*>(nul) - out);
    const std::size_t converted = len < cut_at ? len : cut_at;
    FUZZ_CHECK(out_len <= converted + 1);

    const auto* o = reinterpret_cast<const unsigned char*>(out);
    for (std::size_t i = 0; i < out_len;) {
        if (single_byte(o[i])) {
            ++i;
            continue;
        }
        FUZZ_CHECK(lead_byte(o[i]));
        FUZZ_CHECK(i + 1 < out_len);
        FUZZ_CHECK(trail_byte(o[i + 1]));
        i += 2;
    }

    delete[] out;
    delete[] in;
    return 0;
}
