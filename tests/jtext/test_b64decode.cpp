// Base64 decoder and its decoding table.
#include "jtext/jtext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned char sentinel = 0xA5;
constexpr int length_sentinel = -7;

struct DecodeCase {
    const char* name;
    std::string text;
    int length;                        // characters passed; may be fewer than text holds
    int result;
    const char* message;               // expected on standard error
    int outlen;                        // expected decoded length (length_sentinel: untouched)
    std::vector<unsigned char> bytes;  // every byte the decoder writes, the NUL included
};

std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

std::vector<unsigned char> zeros(int n)
{
    return std::vector<unsigned char>(static_cast<std::size_t>(n), 0);
}

// n zero bytes with one byte set at position k.
std::vector<unsigned char> zeros_but(int n, int k, unsigned char v)
{
    std::vector<unsigned char> z = zeros(n);
    z[static_cast<std::size_t>(k)] = v;
    return z;
}

const std::vector<DecodeCase>& cases()
{
    static const std::vector<DecodeCase> all = {
        {"length 6 is refused, nothing written", "QUJDQU", 6, 1,
         "String length (6) must be a multiple of 4.\n", length_sentinel, {}},
        {"empty text writes nothing", "", 0, 0, "", 0, {}},
        // A half-width slot text: 18 bytes come out of the groups, the NUL then lands on byte 16
        // and byte 17 is the padded group's last byte.
        {"half-width slot text (the letter A)", "AAAICBQUFCIiPiJBQUEAAA==", 24, 0, "", 16,
         {0x00, 0x00, 0x08, 0x08, 0x14, 0x14, 0x14, 0x22, 0x22, 0x3E, 0x22, 0x41, 0x41, 0x41, 0x00,
          0x00, 0x00, 0x00}},
        // The padded group yields 0xC0 at byte 32, which the NUL must overwrite.
        {"full-width slot text", repeat('A', 40) + "AB/=", 44, 0, "", 32,
         zeros_but(33, 31, 0x1F)},
        {"blank full-width slot text", repeat('A', 43) + "=", 44, 0, "", 32, zeros(33)},
        {"blanks, '-', '_' and bytes of 128 and above count as 0",
         "Q-Q_ /\x80/\xff" "A\xc3w", 12, 0, "", 9,
         {0x40, 0x04, 0x00, 0x03, 0xF0, 0x3F, 0x00, 0x00, 0x30, 0x00}},
        {"'=' before the last two characters counts as 0", "/=//QUJD", 8, 0, "", 6,
         {0xFC, 0x0F, 0xFF, 0x41, 0x42, 0x43, 0x00}},
        {"'=' then one more character is one padding", "QU=D", 4, 0, "", 2, {0x41, 0x40, 0x00}},
        {"only the first length characters are read", "QU==QUJD", 4, 0, "", 1, {0x41, 0x00, 0x00}},
    };
    return all;
}

TEST(B64Decode, Cases)
{
    for (const DecodeCase& c : cases()) {
        SCOPED_TRACE(c.name);
        unsigned char out[64];
        std::memset(out, sentinel, sizeof out);
        int outlen = length_sentinel;

        testing::internal::CaptureStderr();
        const int result = jtext::_b64decode(c.text.data(), c.length, out, &outlen);
        const std::string message = testing::internal::GetCapturedStderr();

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(outlen, c.outlen);
        for (std::size_t i = 0; i < sizeof out; ++i) {
            const unsigned expected = i < c.bytes.size() ? c.bytes[i] : sentinel;
            EXPECT_EQ(out[i], expected) << "byte " << i;
        }
    }
}

TEST(B64Decode, TableHoldsTheAlphabetAndZeroElsewhere)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int code = 0; code < 128; ++code) {
        const auto at = alphabet.find(static_cast<char>(code));
        const unsigned expected = at == std::string::npos ? 0u : static_cast<unsigned>(at);
        EXPECT_EQ(jtext::_dec_table[code], expected) << "character code " << code;
    }
}

}  // namespace
