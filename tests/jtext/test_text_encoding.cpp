// Decoding a file's bytes: Shift_JIS as Windows saves it, every range of CP932 as Windows
// decodes it (each expected text as the C library's CP932 converter gives it), user-defined
// codes kept as U+FFFD, UTF-16's surrogate pairs as the characters beyond U+FFFF and every broken
// pair refused on its line, and a control character named with its line in every encoding.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "jtext/text_encoding.h"

namespace {

struct Decoded {
    jtext::Decoding how;
    std::string text;
};

Decoded decode(const std::string& bytes)
{
    std::vector<char> out(jtext::decoded_capacity(bytes.size()));
    std::size_t length = 0;
    Decoded d;
    d.how = jtext::decode_text(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data(),
                               length);
    d.text.assign(out.data(), length);
    return d;
}

TEST(DecodeText, ShiftJisAsWindowsDecodesIt)
{
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"NEC row 13, the nine codes that JIS X 0208 also has among them",
         "\x87\x90\x87\x91\x87\x92\x87\x93\x87\x94\x87\x95\x87\x96\x87\x97\x87\x98\x87\x99\x87\x9A\x87\x9B\x87\x9C",
         "≒≡∫∮∑√⊥∠∟⊿∵∩∪"},
        {"NEC row 13, its own characters", "\x87\x40\x87\x54\x87\x5F\x87\x8A", "①Ⅰ㍉㈱"},
        {"NEC-selected IBM extensions, 0xEEF9 among them", "\xED\x40\xEE\xEC\xEE\xEF\xEE\xF9\xEE\xFA\xEE\xFC",
         "纊黑ⅰ￢￤＂"},
        {"IBM extensions: ⅰ, Ⅰ, ￢, ￤, ＇, ＂, 﨑, 髙 and the last code",
         "\xFA\x40\xFA\x4A\xFA\x54\xFA\x55\xFA\x56\xFA\x57\xFA\xB1\xFB\xFC\xFC\x4B", "ⅰⅠ￢￤＇＂﨑髙黑"},
        {"the codes whose JIS X 0208 character Windows reads otherwise",
         "\x81\x7C\x81\x60\x81\x61\x81\x91\x81\x92\x81\xCA", "－～∥￠￡￢"},
        {"ASCII, its backslash and tilde, and half-width katakana", "a\\~\xB1\xDF\x81\x5F", "a\\~ｱﾟ＼"},
        {"髙橋 in a line of its own", "\xFB\xFC\x8B\xB4\r\n", "髙橋\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = decode(c.bytes);
        EXPECT_EQ(d.how.bad_line, 0);
        EXPECT_FALSE(d.how.user_defined);
        EXPECT_EQ(d.text, c.text);
    }
}

TEST(DecodeText, UserDefinedCodesAreKeptAsReplacementCharacters)
{
    const Decoded first_and_last = decode("\xF0\x40" "a" "\xF9\xFC" "\xF5\x80");
    EXPECT_EQ(first_and_last.how.bad_line, 0);
    EXPECT_TRUE(first_and_last.how.user_defined);
    EXPECT_EQ(first_and_last.text, "\xEF\xBF\xBD" "a" "\xEF\xBF\xBD\xEF\xBF\xBD");
    // A lead byte of them without a trail byte is no character.
    EXPECT_EQ(decode("ab\n\xF0\x7F").how.bad_line, 2);
    EXPECT_EQ(decode("ab\n\xF0").how.bad_line, 2);
    // Only Shift_JIS has them: U+FFFD written in UTF-8 is itself.
    EXPECT_FALSE(decode("\xEF\xBF\xBD").how.user_defined);
}

TEST(DecodeText, AControlCharacterIsNamedWithItsLine)
{
    const std::string utf16_bell = std::string("\xFF\xFE" "a\0\n\0\x07\0", 8);
    const struct {
        const char* what;
        std::string bytes;
        long line;
        int control;  // -1: a character in no encoding, not a control
    } cases[] = {
        {"ESC in ASCII", "angle,Rs\n10,\x1B[31m\n", 2, 0x1B},
        {"NUL", std::string("a\n\nb\0", 5), 3, 0x00},
        {"DEL", "a\x7F", 1, 0x7F},
        {"form feed in Shift_JIS", "\x93\xFC\n\x0C", 2, 0x0C},
        {"ESC in UTF-8 after Shift_JIS gave up at its à", "\xC3\xA0\n\n\x1B", 3, 0x1B},
        {"a bell in UTF-16", utf16_bell, 2, 0x07},
        {"a byte that no encoding takes", "a\n\xFF", 2, -1},
        {"a Shift_JIS code without a character", "\x93\xFC\n\x85\x40", 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = decode(c.bytes);
        EXPECT_EQ(d.how.bad_line, c.line);
        EXPECT_EQ(d.how.control, c.control);
    }
    const Decoded text = decode("a\tb\r\nc\n");
    EXPECT_EQ(text.how.bad_line, 0);
    EXPECT_EQ(text.how.control, -1);
}

// UTF-16 code units, each written in the byte order of the mark in front.
std::string utf16_units(const std::vector<unsigned>& units, bool big_endian)
{
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const unsigned u : units) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        bytes += big_endian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return bytes;
}

// A pair of surrogates is one character beyond U+FFFF, at both ends of their range; a high
// surrogate without its low one, a low one alone, or a file that stops inside a unit is no text,
// on the line where it stands.
TEST(DecodeText, Utf16SurrogatePairsAndBrokenOnes)
{
    const struct {
        const char* what;
        std::vector<unsigned> units;
        std::string text;  // when whole
        long line;         // 0, or where it breaks
    } cases[] = {
        {"the first and last pairs", {0xD800, 0xDC00, 0x0A, 0xDBFF, 0xDFFF}, "\xF0\x90\x80\x80\n\xF4\x8F\xBF\xBF", 0},
        {"𠀋 of a name, between ASCII", {0x61, 0xD840, 0xDC0B, 0x62}, "a\xF0\xA0\x80\x8B" "b", 0},
        {"a high surrogate at the end", {0x61, 0x0A, 0xD83D}, "", 2},
        {"a high surrogate before a letter", {0x0A, 0x0A, 0xD83D, 0x61}, "", 3},
        {"two high surrogates", {0xD83D, 0xD83D, 0xDE00}, "", 1},
        {"a low surrogate alone", {0x61, 0x0D, 0x0A, 0xDE00, 0xD83D}, "", 2},
    };
    for (const auto& c : cases)
        for (const bool big_endian : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (big_endian ? ", big-endian" : ", little-endian"));
            const Decoded d = decode(utf16_units(c.units, big_endian));
            EXPECT_EQ(d.how.bad_line, c.line);
            EXPECT_EQ(d.how.control, -1);
            if (c.line == 0) {
                EXPECT_EQ(d.text, c.text);
            }
        }
    // A pair cut inside its low surrogate's unit, and an odd byte after whole characters.
    EXPECT_EQ(decode(utf16_units({0x0A, 0xD83D, 0xDE00}, false).erase(7)).how.bad_line, 2);
    EXPECT_EQ(decode(utf16_units({0x61, 0x0A, 0x62}, true) + std::string(1, '\0')).how.bad_line, 2);
}

}  // namespace
