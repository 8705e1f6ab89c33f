// The compiled-in code table: its check values and the range of every entry.
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "jtext/jtext.h"

namespace {

bool is_single(std::uint32_t e)
{
    return (e >= 0x20 && e <= 0x7E) || (e >= 0xA1 && e <= 0xDF);
}

bool is_lead(std::uint32_t b)
{
    return (b >= 0x81 && b <= 0x84) || (b >= 0x87 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA) ||
           b == 0xED || b == 0xEE;
}

bool is_trail(std::uint32_t b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

TEST(Unitbl, CountsMatchCheckValues)
{
    std::size_t nonzero = 0;
    std::size_t single = 0;
    std::size_t dbl = 0;
    std::set<std::uint32_t> distinct;
    for (const std::uint32_t e : jtext::_unitbl) {
        nonzero += e != 0 ? 1 : 0;
        if (is_single(e)) {
            ++single;
        } else if (e > 0xFF) {
            ++dbl;
            distinct.insert(e);
        }
    }
    EXPECT_EQ(sizeof jtext::_unitbl / sizeof jtext::_unitbl[0], 42752U);
    EXPECT_EQ(single, 160U);
    EXPECT_EQ(dbl, 7332U);
    EXPECT_EQ(distinct.size(), 7326U);
    EXPECT_EQ(nonzero, 7492U);
}

TEST(Unitbl, LittleEndianImageHasCheckCrc)
{
    std::vector<unsigned char> image;
    for (const std::uint32_t e : jtext::_unitbl) {
        for (int shift = 0; shift < 32; shift += 8) {
            image.push_back(static_cast<unsigned char>(e >> shift));
        }
    }
    ASSERT_EQ(image.size(), 171008U);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), image.data(), static_cast<uInt>(image.size()));
    EXPECT_EQ(crc, 0xE19E6806UL);
}

TEST(Unitbl, EveryEntryIsZeroOrACodeWithAGlyph)
{
    for (int i = 0; i < jtext::unitbl_size; ++i) {
        const std::uint32_t e = jtext::_unitbl[i];
        const bool ok = e == 0 || is_single(e) ||
                        (e <= 0xFFFF && is_lead(e >> 8) && is_trail(e & 0xFF));
        EXPECT_TRUE(ok) << std::hex << "entry 0x" << i << " holds 0x" << e;
    }
}

}  // namespace
