// _b64decode on any text of any length: a length that is not a multiple of 4 fails and writes
// nothing; any other decodes every group by RFC 4648, characters outside the alphabet as 0,
// within 3 * length / 4 + 1 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz.h"
#include "jtext/jtext.h"

namespace {

const unsigned char untouched = 0xA5;
const int untouched_length = -12345;

unsigned value(char c)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (c == '\0')
        return 0;
    const char* p = std::strchr(alphabet, c);
    return p ? static_cast<unsigned>(p - alphabet) : 0u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    // Only `size` characters may be read: the text has no terminator.
    char* text = new char[size];
    if (size)
        std::memcpy(text, data, size);
    const std::size_t room = 3 * size / 4 + 1;
    auto* out = new unsigned char[room];
    std::memset(out, untouched, room);
    int out_len = untouched_length;

    const int result = jtext::_b64decode(text, static_cast<int>(size), out, &out_len);

    if (size % 4 != 0) {
        FUZZ_CHECK(result == 1);
        FUZZ_CHECK(out_len == untouched_length);
        for (std::size_t k = 0; k < room; ++k)
            FUZZ_CHECK(out[k] == untouched);
    } else if (size == 0) {
        FUZZ_CHECK(result == 0);
        FUZZ_CHECK(out_len == 0);
        FUZZ_CHECK(out[0] == untouched);
    } else {
        const int padding = (text[size - 1] == '=') + (text[size - 2] == '=');
        const auto full = static_cast<int>(3 * size / 4);
        FUZZ_CHECK(result == 0);
        FUZZ_CHECK(out_len == full - padding);
        FUZZ_CHECK(out[out_len] == 0);
        for (std::size_t g = 0; g < size / 4; ++g) {
            const char* in = text + 4 * g;
            const unsigned word = value(in[0]) << 18 | value(in[1]) << 12 | value(in[2]) << 6 | value(in[3]);
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t at = 3 * g + k;
                if (at < static_cast<std::size_t>(out_len))
                    FUZZ_CHECK(out[at] == ((word >> (16 - 8 * k)) & 0xFFu));
            }
        }
        // The NUL falls inside the last group when it is padded; the byte after the group is
        // the buffer's last and stays unwritten then.
        if (padding > 0)
            FUZZ_CHECK(out[room - 1] == untouched);
    }

    delete[] out;
    delete[] text;
    return 0;
}
