// Full-width and ideographic forms to ASCII, for text typed with a Japanese input method.
#include "model/folding.h"

#include <cstring>

namespace model {

std::string folded(const char* begin, const char* end)
{
    std::string out;
    auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; };
    for (const char* p = begin; p < end;) {
        const auto b = static_cast<unsigned char>(*p);
        // U+FF01 to U+FF5E, the full-width forms of ! to ~, are EF BC 81 to EF BD 9E.
        if (b == 0xEF && end - p >= 3 && continuation(p[1]) && continuation(p[2])) {
            const unsigned cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(p[1]) & 0x3Fu) << 6 |
                                (static_cast<unsigned char>(p[2]) & 0x3Fu);
            if (cp >= 0xFF01 && cp <= 0xFF5E) {
                out += static_cast<char>(cp - 0xFEE0);
                p += 3;
                continue;
            }
        }
        if (end - p >= 3 && std::memcmp(p, "\xE3\x80\x80", 3) == 0) {
            out += ' ';
            p += 3;
        } else if (end - p >= 3 && std::memcmp(p, "\xE2\x88\x92", 3) == 0) {
            out += '-';
            p += 3;
        } else {
            out += *p++;
        }
    }
    const std::size_t first = out.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return out.substr(first, out.find_last_not_of(" \t") - first + 1);
}

}  // namespace model
