// The compiled-in code table against what its header records, and every code in it against the
// glyph store: each non-zero entry must be the Shift_JIS code of a glyph that has ink. The
// decoding table of CP932 against its header's check value too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "jtext/jtext.h"
#include "jtext/text_encoding.h"

namespace {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string();
}

// The number that follows `label` in the committed header, read in `base`.
unsigned long recorded(const std::string& header, const std::string& label, int base = 10)
{
    const auto at = header.find(label);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no \"" << label << "\" in the header of " << UNITBL_COMMITTED;
        return 0;
    }
    return std::stoul(header.substr(at + label.size(), 16), nullptr, base);
}

TEST(Unitbl, CountsAndCrcAreTheOnesItsHeaderRecords)
{
    const std::string source = read_file(UNITBL_COMMITTED);
    ASSERT_FALSE(source.empty()) << "cannot read " << UNITBL_COMMITTED;
    const std::string header = source.substr(0, source.find("#include"));

    std::size_t nonzero = 0, single = 0, dbl = 0;
    std::set<std::uint32_t> distinct;
    std::vector<unsigned char> image;
    for (const std::uint32_t e : jtext::_unitbl) {
        nonzero += e != 0 ? 1 : 0;
        if (e > 0xFF) {
            ++dbl;
            distinct.insert(e);
        } else if (e != 0) {
            ++single;
        }
        for (int shift = 0; shift < 32; shift += 8)
            image.push_back(static_cast<unsigned char>(e >> shift));
    }
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), image.data(), static_cast<uInt>(image.size()));

    EXPECT_EQ(recorded(header, "// Entries: "), std::size(jtext::_unitbl));
    EXPECT_EQ(recorded(header, ", of which "), nonzero);
    EXPECT_EQ(recorded(header, " non-zero: "), single);
    EXPECT_EQ(recorded(header, " single bytes and "), dbl);
    EXPECT_EQ(recorded(header, " double-byte codes\n// ("), distinct.size());
    EXPECT_EQ(recorded(header, "CRC-32 of the little-endian byte image: 0x", 16), crc)
        << "the table differs from the one its header describes: edited by hand?";
}

TEST(Cp932tbl, CrcIsTheOneItsHeaderRecords)
{
    const std::string source = read_file(CP932TBL_COMMITTED);
    const std::string label = "CRC-32 of the little-endian byte image: 0x";
    const std::size_t at = source.find(label);
    ASSERT_NE(at, std::string::npos) << "no check value in " << CP932TBL_COMMITTED;
    std::vector<unsigned char> image;
    for (const std::uint16_t e : jtext::_cp932tbl) {
        image.push_back(static_cast<unsigned char>(e & 0xFF));
        image.push_back(static_cast<unsigned char>(e >> 8));
    }
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), image.data(), static_cast<uInt>(image.size()));
    EXPECT_EQ(std::stoul(source.substr(at + label.size(), 8), nullptr, 16), crc)
        << "the table differs from the one its header describes: edited by hand?";
    // Its addressing: a byte, the last code of a lead, none in a gap of the trail bytes.
    EXPECT_EQ(jtext::cp932_code_point(0xB1), 0xFF71u);
    EXPECT_EQ(jtext::cp932_code_point(0xFBFC), 0x9AD9u);  // 髙
    EXPECT_EQ(jtext::cp932_code_point(0x9FFC), 0x6ECCu);  // 滌, the last code before lead 0xE0
    EXPECT_EQ(jtext::cp932_code_point(0xE040), 0x6F3Eu);  // 漾
    EXPECT_EQ(jtext::cp932_code_point(0x80), 0u);
    EXPECT_EQ(jtext::cp932_code_point(0x41), 0u);  // ASCII is not the table's
    EXPECT_EQ(jtext::cp932_code_point(0x817F), 0u);
    EXPECT_EQ(jtext::cp932_code_point(0x10000), 0u);
}

bool inked(int slot)
{
    const char* text = jtext::_bmpb64[slot];
    unsigned char out[64] = {};
    int outlen = 0;
    if (jtext::_b64decode(text, static_cast<int>(std::strlen(text)), out, &outlen) != 0)
        return false;
    for (int k = 0; k < outlen; ++k)
        if (out[k] != 0)
            return true;
    return false;
}

// The JIS X 0208 row and cell of a Shift_JIS double-byte code, or false when the bytes are not
// such a code.
bool row_and_cell(std::uint32_t code, int& row, int& cell)
{
    const auto lead = static_cast<int>(code >> 8), trail = static_cast<int>(code & 0xFF);
    if (code > 0xFFFF || !((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF)) ||
        trail < 0x40 || trail > 0xFC || trail == 0x7F)
        return false;
    row = (lead <= 0x9F ? lead - 0x81 : lead - 0xC1) * 2 + 1;
    if (trail >= 0x9F) {
        ++row;
        cell = trail - 0x9E;
    } else {
        cell = trail <= 0x7E ? trail - 0x3F : trail - 0x40;
    }
    return true;
}

TEST(Unitbl, EveryCodeNamesAGlyphWithInk)
{
    for (int i = 0; i < jtext::unitbl_size; ++i) {
        const std::uint32_t e = jtext::_unitbl[i];
        const int code_point = i < 0xA000 ? i : i + 0x5900;
        if (e == 0)
            continue;
        if (e <= 0xFF) {
            // The space is the one printable byte without ink.
            EXPECT_TRUE(e == 0x20 || inked(static_cast<int>(e)))
                << std::hex << "U+" << code_point << " -> 0x" << e;
            continue;
        }
        int row = 0, cell = 0;
        ASSERT_TRUE(row_and_cell(e, row, cell)) << std::hex << "U+" << code_point << " -> 0x" << e;
        // Row 1 cell 1 is the ideographic space.
        EXPECT_TRUE((row == 1 && cell == 1) || inked(256 + (row - 1) * 94 + (cell - 1)))
            << std::hex << "U+" << code_point << " -> 0x" << e << std::dec << ", row " << row
            << " cell " << cell;
    }
}

}  // namespace
