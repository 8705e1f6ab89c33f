// sjis2unicode: every code it decodes converts back to the same code through utf82sjis, and
// every code of the table decodes.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "jtext/jtext.h"

namespace {

std::string utf8(std::uint32_t cp)
{
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | cp >> 6);
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | cp >> 12);
        s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::uint32_t sjis_of(std::uint32_t cp)
{
    std::string in = utf8(cp);
    char out[600] = {};
    jtext::utf82sjis(&in[0], out);
    const auto* b = reinterpret_cast<const unsigned char*>(out);
    return b[1] == 0 ? b[0] : static_cast<std::uint32_t>(b[0] << 8 | b[1]);
}

TEST(Sjis2Unicode, RoundTripsThroughUtf82sjis)
{
    int decoded = 0;
    for (std::uint32_t code = 1; code <= 0xFFFF; ++code) {
        const std::uint32_t cp = jtext::sjis2unicode(code);
        if (cp == 0)
            continue;
        ++decoded;
        ASSERT_EQ(sjis_of(cp), code) << std::hex << "code " << code << " U+" << cp;
    }
    // Every distinct code of the table: 0x20..0x7E, 0xA1..0xDF and the 7326 double-byte codes
    // that the table's header counts.
    EXPECT_EQ(decoded, 95 + 63 + 7326);
}

TEST(Sjis2Unicode, KnownCodesAndTheLowestOfShared)
{
    EXPECT_EQ(jtext::sjis2unicode(0x41), 0x41u);
    EXPECT_EQ(jtext::sjis2unicode(0x5C), 0x5Cu);      // not U+00A5, which also converts to 0x5C
    EXPECT_EQ(jtext::sjis2unicode(0x7E), 0x7Eu);      // not U+203E
    EXPECT_EQ(jtext::sjis2unicode(0xB1), 0xFF71u);    // half-width katakana a
    EXPECT_EQ(jtext::sjis2unicode(0x93FC), 0x5165u);  // 入
    EXPECT_EQ(jtext::sjis2unicode(0x8A70), 0x89D2u);  // 角
    EXPECT_EQ(jtext::sjis2unicode(0x8250), 0xFF11u);  // full-width 1
    EXPECT_EQ(jtext::sjis2unicode(0x0A), 0u);         // control bytes are the reader's
    EXPECT_EQ(jtext::sjis2unicode(0x80), 0u);
    EXPECT_EQ(jtext::sjis2unicode(0x8140 - 1), 0u);
    EXPECT_EQ(jtext::sjis2unicode(0x10000), 0u);
}

}  // namespace
