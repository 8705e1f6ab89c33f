// Shift_JIS (CP932) to Unicode: the code table of utf82sjis read backwards, so that both
// directions come from one table.
#include <cstdint>

#include "jtext/jtext.h"

namespace jtext {

namespace {

struct Inverse {
    std::uint16_t code_point[0x10000] = {};

    Inverse()
    {
        // Where several code points share one code, the lowest is kept: that is the character
        // the code stands for in ASCII and JIS X 0208 (0x5C a backslash, 0x817C U+2212), and the
        // others are the aliases the table adds so that more text converts (U+00A5 to 0x5C).
        for (std::uint32_t k = 0; k < unitbl_size; ++k) {
            const std::uint32_t code = _unitbl[k];
            const std::uint32_t cp = k < 0xA000 ? k : k + 0x5900;
            if (code != 0 && code <= 0xFFFF && code_point[code] == 0)
                code_point[code] = static_cast<std::uint16_t>(cp);
        }
    }
};

}  // namespace

std::uint32_t sjis2unicode(std::uint32_t code)
{
    static const Inverse inverse;
    return code <= 0xFFFF ? inverse.code_point[code] : 0;
}

}  // namespace jtext
