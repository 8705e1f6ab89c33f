// utf82sjis: characters and their codes, malformed UTF-8, the captions, and the 511-byte cut.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "jtext/jtext.h"

namespace {

// Larger than the 513 bytes the converter may use, so stray writes land on the guard.
constexpr std::size_t out_size = 600;
// Never written by the converter: not a single byte and not a lead byte.
constexpr char guard = '\xFF';

// Takes int values because a braced list of char would reject constants such as 0xE3 as narrowing
// where char is signed; the cast keeps the low eight bits. push_back also stores a zero byte as
// data instead of ending the string there.
std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (const int v : values) {
        s.push_back(static_cast<char>(v));
    }
    return s;
}

// Converts `text` and checks that nothing is written past the output's NUL.
std::string convert(const std::string& text)
{
    // The converter takes a writable pointer and may put a NUL into its input, so it gets a
    // private copy and the caller's string stays as it was.
    std::vector<char> in(text.begin(), text.end());
    in.push_back('\0');
    std::vector<char> out(out_size, guard);
    jtext::utf82sjis(in.data(), out.data());

    // The first NUL marks the end of the output. A converter that wrote none would leave only
    // guard bytes after its text, and the search would reach the end.
    const auto nul = std::find(out.begin(), out.end(), '\0');
    EXPECT_NE(nul, out.end()) << "no NUL in the output";
    // EXPECT_NE records a failure but does not stop the function, and nul + 1 below would step
    // past the end of the buffer.
    if (nul == out.end()) {
        return {};
    }
    EXPECT_LE(nul - out.begin(), 512) << "output longer than 512 bytes";
    // Even a second NUL fails here: every byte after the first one must still be the guard.
    EXPECT_TRUE(std::all_of(nul + 1, out.end(), [](char c) { return c == guard; }))
        << "written past the output's NUL";
    return std::string(out.begin(), nul);
}

std::string printable_ascii()
{
    std::string s;
    for (int c = 0x20; c <= 0x7E; ++c) {
        s.push_back(static_cast<char>(c));
    }
    return s;
}

struct Case {
    const char* name;
    // Held as a byte string, since many inputs are deliberately not valid UTF-8 and the outputs
    // are Shift_JIS.
    std::string in;
    std::string out;
};

TEST(Utf82sjis, ConvertsCharactersAndMalformedSequences)
{
    // The malformed rows follow from the lead byte fixing the length and each following byte
    // giving its low six bits. E3 41 42 is 3<<12 | 1<<6 | 2 = U+3042, hence 82 A0; C3 41 is
    // U+00C1, which has no code, hence one space. A lead at the end takes its missing bits as
    // zero: CF alone gives U+03C0 and E3 alone U+3000. EB alone gives U+B000, inside the range
    // without entries, so a space. A four-byte sequence gives one space per byte.
    const Case cases[] = {
        {"Empty", "", ""},
        {"PrintableAsciiUnchanged", printable_ascii(), printable_ascii()},
        {"ControlBytesBecomeSpaces", "a\tb\nc\x01\x1F\x7F", "a b c   "},
        {"C1ControlBecomesSpace", u8"\u0085", " "},

        {"YenSign", u8"\u00A5", "\\"},
        {"Overline", u8"\u203E", "~"},
        {"WaveDash", u8"\u301C", bytes({0x81, 0x60})},
        {"FullwidthTilde", u8"\uFF5E", bytes({0x81, 0x60})},
        {"DoubleVerticalLine", u8"\u2016", bytes({0x81, 0x61})},
        {"ParallelTo", u8"\u2225", bytes({0x81, 0x61})},
        {"MinusSign", u8"\u2212", bytes({0x81, 0x7C})},
        {"FullwidthHyphenMinus", u8"\uFF0D", bytes({0x81, 0x7C})},
        {"NotSign", u8"\u00AC", bytes({0x81, 0xCA})},
        {"FullwidthNotSign", u8"\uFFE2", bytes({0x81, 0xCA})},
        {"CentSign", u8"\u00A2", bytes({0x81, 0x91})},
        {"PoundSign", u8"\u00A3", bytes({0x81, 0x92})},
        {"FullwidthCentSign", u8"\uFFE0", bytes({0x81, 0x91})},
        {"EmDashHasNoCode", u8"\u2014", " "},
        {"HorizontalBar", u8"\u2015", bytes({0x81, 0x5C})},
        {"LatinSymbolsWithoutCode", u8"\u00A0\u00A6\u00B7", "   "},
        {"IdeographicSpace", u8"\u3000", bytes({0x81, 0x40})},
        {"HalfwidthKatakana", u8"\uFF61\uFF71\uFF9F", bytes({0xA1, 0xB1, 0xDF})},

        // Characters with two codes in rows 1..92: the lower code.
        {"ApproximatelyEqual", u8"\u2252", bytes({0x81, 0xE0})},
        {"IdenticalTo", u8"\u2261", bytes({0x81, 0xDF})},
        {"Integral", u8"\u222B", bytes({0x81, 0xE7})},
        {"SquareRoot", u8"\u221A", bytes({0x81, 0xE3})},
        {"UpTack", u8"\u22A5", bytes({0x81, 0xDB})},
        {"Angle", u8"\u2220", bytes({0x81, 0xDA})},
        {"Because", u8"\u2235", bytes({0x81, 0xE6})},
        {"Intersection", u8"\u2229", bytes({0x81, 0xBF})},
        {"Union", u8"\u222A", bytes({0x81, 0xBE})},

        // NEC row 13 and the NEC-selected IBM rows, never the IBM codes 0xFA..0xFC.
        {"CircledDigitOne", u8"\u2460", bytes({0x87, 0x40})},
        {"RomanNumeralOne", u8"\u2160", bytes({0x87, 0x54})},
        {"SmallRomanNumeralOne", u8"\u2170", bytes({0xEE, 0xEF})},
        {"IbmKanji", u8"\u7E8A", bytes({0xED, 0x40})},

        {"ReplacementCharacter", u8"\uFFFD", " "},
        {"LastCodePoint", u8"\uFFFF", " "},
        {"FourByteSequence", u8"A\U0001F600B", "A    B"},
        {"LoneContinuationByte", bytes({0x80}), " "},
        {"LeadSwallowsLetter", bytes({0xC3, 0x41}), " "},
        {"ZeroCodePointWritesNothing", bytes({0x41, 0xE0, 0x80, 0x80, 0x42}), "AB"},
        {"OverlongThreeByteForm", bytes({0xE0, 0x81, 0x81}), "A"},
        {"C0IsNotALead", bytes({0xC0, 0xAF}), "  "},
        {"OnlyLowSixBitsOfContinuations", bytes({0xE3, 0x41, 0x42}), bytes({0x82, 0xA0})},
        {"TwoByteLeadAtEnd", bytes({0x41, 0xCF}), bytes({0x41, 0x83, 0xCE})},
        {"ThreeByteLeadAtEnd", bytes({0x41, 0xE3}), bytes({0x41, 0x81, 0x40})},
        {"ThreeByteSequenceCutShort", bytes({0x41, 0xE3, 0x81}), bytes({0x41, 0x20})},

        // No entries between U+A000 and U+F8FF: a space, whatever lies 0x5900 lower.
        {"Hangul", u8"\uAC00", " "},
        {"PrivateUse", u8"\uE000", " "},
        {"Surrogate", bytes({0xED, 0xA0, 0x80}), " "},
        {"LoneEBAtEnd", bytes({0x41, 0xEB}), "A "},
        {"LoneEEAtEnd", bytes({0x41, 0xEE}), "A "},
        {"LoneEFAtEnd", bytes({0x41, 0xEF}), "A "},

        {"AngleOfIncidence", u8"入射角", bytes({0x93, 0xFC, 0x8E, 0xCB, 0x8A, 0x70})},
        {"ZeroDegrees", u8"0°", bytes({0x30, 0x81, 0x8B})},
        {"ParallelCaption", u8"∥偏光(p偏光)",
         bytes({0x81, 0x61, 0x95, 0xCE, 0x8C, 0xF5, 0x28, 0x70, 0x95, 0xCE, 0x8C, 0xF5, 0x29})},
        {"PerpendicularCaption", u8"⊥偏光(s偏光)",
         bytes({0x81, 0xDB, 0x95, 0xCE, 0x8C, 0xF5, 0x28, 0x73, 0x95, 0xCE, 0x8C, 0xF5, 0x29})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed expectation lets the loop go on, so one run reports every wrong case, each
        // under its name from the trace.
        EXPECT_EQ(convert(c.in), c.out);
    }
}

// Each lead byte covers two rows of 94 cells, and a trail from 0x9F up belongs to the second.
// Leads from 0xE0 continue the numbering after 0x9F, so they subtract 0xC1. For 93 FC: (0x93 -
// 0x81) * 2 + 1 + 1 = row 38; for E0 40: 31 * 2 + 1 = row 63. The bytes are not validated, so the
// caller must check the lead first.
int jis_row(unsigned lead, unsigned trail)
{
    const unsigned first = lead <= 0x9F ? 0x81 : 0xC1;
    return static_cast<int>((lead - first) * 2 + 1 + (trail >= 0x9F ? 1 : 0));
}

TEST(Utf82sjis, CaptionsConvertWhollyToCodesWithGlyphs)
{
    const char* const captions[] = {
        u8"光の反射率 (Fresnelの式)",
        u8"[1]: 空中→物質中  [2]: 物質中→空中",
        u8"[↑/↓]: 屈折率 n (1.0-5.0):  n = 1.33",
        u8"100%",
        u8"  0%",
        u8"反",
        u8"射",
        u8"率",
        u8"0°",
        u8"90°",
        u8"入射角",
        u8"  平均",
        u8"⊥偏光(s偏光)",
        u8"∥偏光(p偏光)",
    };
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        const std::string text = caption;
        const std::string sjis = convert(text);

        // Bytes of the form 10xxxxxx continue a character, so counting the others counts
        // characters: "0°" has three bytes but two characters.
        int characters = 0;
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            characters += (b & 0xC0) != 0x80 ? 1 : 0;
        }
        int converted = 0;
        // converted goes up once per code, while k moves one further inside the body for a
        // double-byte code.
        for (std::size_t k = 0; k < sjis.size(); ++k, ++converted) {
            const auto b = static_cast<unsigned char>(sjis[k]);
            if (b >= 0x20 && b <= 0x7E) {
                continue;
            }
            ASSERT_LT(k + 1, sjis.size()) << "lead byte without trail byte";
            const auto trail = static_cast<unsigned char>(sjis[++k]);
            // Single-byte half-width katakana, 0xA1 to 0xDF, would fail here too, so a caption may
            // hold only printable ASCII and double-byte characters.
            const bool lead_ok = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEE);
            ASSERT_TRUE(lead_ok) << "not a lead byte: " << static_cast<int>(b);
            const int row = jis_row(b, trail);
            EXPECT_TRUE(row >= 1 && row <= 46) << "JIS row " << row;
        }
        EXPECT_EQ(converted, characters);
        // A character without a code still yields one output code, so the count above cannot
        // notice it; an extra space can. Trail bytes start at 0x40 and are never mistaken for a
        // space.
        EXPECT_EQ(std::count(sjis.begin(), sjis.end(), ' '),
                  std::count(text.begin(), text.end(), ' '))
            << "a character became a space";
    }
}

TEST(Utf82sjis, LongTextIsCutInPlaceAt511Bytes)
{
    // A text of `length` letters, its NUL, then filler that must stay as it is.
    struct Cut {
        // Index of the NUL in the input, and below it the number of letters expected in the
        // output.
        std::size_t length;
        std::size_t converted;
    };
    // 511 is the longest text converted whole; 512 is the first to lose a letter.
    const Cut cuts[] = {{0, 0}, {510, 510}, {511, 511}, {512, 511}, {600, 511}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.length);
        std::vector<char> in(700, '#');
        for (std::size_t k = 0; k < cut.length; ++k) {
            // Neighbouring letters differ, so a skipped, repeated or shifted byte shows in the
            // comparison.
            in[k] = static_cast<char>('a' + k % 26);
        }
        in[cut.length] = '\0';
        // Copied before the call, because the converter edits the input itself. At length 511 the
        // byte set below is already the NUL, so only longer texts show a change.
        std::vector<char> expected_in = in;
        if (cut.length >= 511) {
            expected_in[511] = '\0';
        }
        std::vector<char> out(out_size, guard);

        jtext::utf82sjis(in.data(), out.data());

        EXPECT_EQ(in, expected_in) << "only byte 511 may change, and only for 511 bytes or more";
        EXPECT_EQ(std::string(out.data()), std::string(in.data(), cut.converted));
        // The comparison above places the output's NUL at index converted, so this is the first
        // byte that must be untouched.
        EXPECT_EQ(out[cut.converted + 1], guard);
    }
}

TEST(Utf82sjis, CharacterCutAtByte511GivesTheLongestOutput)
{
    // 513 bytes: the cut keeps the lead byte of U+3042 alone, read as U+3000 (0x81 0x40); the
    // continuation bytes after the cut must not be read.
    std::vector<char> in(510, 'a');
    // E3 lands at index 510, 81 at 511 and 82 at 512. The final zero is explicit because the
    // vector adds no terminator.
    for (const int b : {0xE3, 0x81, 0x82, 0x00}) {
        in.push_back(static_cast<char>(b));
    }
    std::vector<char> out(out_size, guard);

    jtext::utf82sjis(in.data(), out.data());

    EXPECT_EQ(in[511], '\0');
    // The cut replaces only the 81. If 82 were still read as the third byte, the result would be
    // U+3002, and the output would end in 81 42 instead of 81 40.
    EXPECT_EQ(in[512], '\x82');
    const std::string expected = std::string(510, 'a') + bytes({0x81, 0x40});
    // The 510 letters and one double-byte code make 512 bytes, one more than the input kept. With
    // the NUL at index 512, the output buffer needs 513 bytes.
    EXPECT_EQ(std::string(out.data(), 512), expected);
    EXPECT_EQ(out[512], '\0');
    EXPECT_TRUE(std::all_of(out.begin() + 513, out.end(), [](char c) { return c == guard; }));
}

}  // namespace
