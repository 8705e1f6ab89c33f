// The glyph store: slot format, which cells hold ink, and the glyphs that must match their
// source fonts. Regeneration from the installed fonts is tests/jtext/regen_matches.cmake's.
#include "bmpb64/glyph_sources.h"
#include "jtext/jtext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using jtext::_bmpb64;
using jtext::glyph_slot_size;
using jtext::glyph_slots;

// Slots 0 to 255 hold the half-width glyphs, indexed by the byte itself; the full-width ones
// follow from 256.
constexpr int first_full = 256;

// Row and cell both count from 1, with 94 cells to a row: row 1 cell 1 is slot 256, and row 16
// cell 1 is 256 + 15 * 94 = 1666.
int glyph_index(int row, int cell) { return first_full + (row - 1) * 94 + (cell - 1); }

// A slot that does not decode to its size is recorded as a failure without stopping the test, and
// the cell comes back without the decoded bytes, so a later ink check on it may fail too.
glyphsrc::Cell decoded(int slot)
{
    const char* text = _bmpb64[slot];
    // Larger than a glyph because the decoder writes past the length it reports: 18 bytes for a
    // half-width slot of 16, 33 for a full-width one of 32.
    unsigned char out[64] = {};
    int outlen = -1;
    const int result = jtext::_b64decode(text, static_cast<int>(std::strlen(text)), out, &outlen);
    glyphsrc::Cell cell;
    cell.width = slot < first_full ? 8 : 16;
    if (result == 0 && outlen == static_cast<int>(cell.size()))
        std::memcpy(cell.bytes.data(), out, cell.size());
    else
        ADD_FAILURE() << "slot " << slot << " does not decode to " << cell.size() << " bytes";
    return cell;
}

// Gives an empty string when the file cannot be opened, which the caller has to test for.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string();
}

TEST(GlyphStore, EverySlotIsBase64TextThatDecodesToItsGlyphSize)
{
    const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int k = 0; k < glyph_slots; ++k) {
        const char* slot = _bmpb64[k];
        // The search stays within the slot, and a missing NUL ends the test here, since strspn
        // below would otherwise run on into the next slot.
        const void* nul = std::memchr(slot, 0, glyph_slot_size);
        ASSERT_NE(nul, nullptr) << "slot " << k << " has no NUL";
        const auto length = static_cast<std::size_t>(static_cast<const char*>(nul) - slot);
        for (std::size_t i = length; i < glyph_slot_size; ++i)
            ASSERT_EQ(slot[i], 0) << "slot " << k << " byte " << i;

        // A character outside the alphabet would decode silently as 0.
        const std::string padding = k < first_full ? "==" : "=";
        // The body stops at the first character outside the alphabet, so whatever is left must be
        // exactly the padding: 16 bytes take 24 characters ending in "==", 32 bytes take 44 ending
        // in "=".
        const std::size_t body = std::strspn(slot, alphabet);
        EXPECT_EQ(std::string(slot + body, length - body), padding) << "slot " << k;

        unsigned char out[64];
        int outlen = -1;
        EXPECT_EQ(jtext::_b64decode(slot, static_cast<int>(length), out, &outlen), 0)
            << "slot " << k;
        EXPECT_EQ(outlen, k < first_full ? 16 : 32) << "slot " << k;
    }
}

TEST(GlyphStore, HalfWidthInkedExactlyForThePrintableBytes)
{
    for (int b = 0; b < first_full; ++b) {
        // Checked both ways: the space 0x20, the controls and the bytes from 0x80 to 0xA0 must be
        // blank.
        const bool printable = (b >= 0x21 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
        EXPECT_EQ(!decoded(b).blank(), printable) << "half-width 0x" << std::hex << b;
    }
}

TEST(GlyphStore, FullWidthInkedCellsPerRow)
{
    // Inked cells per JIS row: the CP932 double-byte characters, less the ideographic space.
    std::map<int, int> expected = {
        {1, 93}, {2, 53}, {3, 62}, {4, 83}, {5, 86}, {6, 48}, {7, 66}, {8, 32}, {13, 83},
        {47, 51}, {84, 6}, {89, 94}, {90, 94}, {91, 94}, {92, 92},
    };
    // emplace leaves a row that is already there alone, so row 47 keeps its 51 while the other
    // rows from 16 to 83 get 94.
    for (int row = 16; row <= 83; ++row) expected.emplace(row, 94);

    int total = 0;
    for (int row = 1; row <= 92; ++row) {
        int inked = 0;
        for (int cell = 1; cell <= 94; ++cell)
            inked += decoded(glyph_index(row, cell)).blank() ? 0 : 1;
        // A row without an entry, such as 9 or 85, must be wholly blank.
        const auto want = expected.find(row);
        EXPECT_EQ(inked, want == expected.end() ? 0 : want->second) << "row " << row;
        total += inked;
    }
    // Also guards the table above: 606 for rows 1 to 13, 67 * 94 + 51 = 6349 for rows 16 to 83, 6
    // for row 84 and 374 for rows 89 to 92.
    EXPECT_EQ(total, 7335);
}

TEST(GlyphStore, FallbackAndUnassignedCellsAreBlankAndKanjiInked)
{
    const struct {
        const char* what;
        int slot;
        bool inked;
    } cells[] = {
        {"space", 32, false},
        {"ideographic space, row 1 cell 1", 256, false},
        {"row 13 cell 31", glyph_index(13, 31), false},
        {"row 92 cell 79", glyph_index(92, 79), false},
        {"row 92 cell 80", glyph_index(92, 80), false},
        {"row 16 cell 1", 1666, true},
    };
    for (const auto& c : cells) EXPECT_EQ(!decoded(c.slot).blank(), c.inked) << c.what;
}

// The half-width slots mix two fonts: 0x5C follows the JIS font and 0x7E the ASCII one, so each is
// also compared with the glyph it must not be.
TEST(GlyphStore, YenAndTildeAreTheSourceFontGlyphs)
{
    const glyphsrc::Inputs inputs = glyphsrc::installed_inputs();
    glyphsrc::BdfFont jis, ascii;
    try {
        jis = glyphsrc::load_pcf(inputs.half_jis);
        ascii = glyphsrc::load_pcf(inputs.half_ascii);
    } catch (const std::exception& e) {
        // FAIL leaves the test, so no glyph is compared with a font that was not loaded.
        FAIL() << "cannot read the Shinonome fonts: " << e.what();
    }
    // ISO 8859-1 has its yen sign at 0xA5; JIS X 0201 has an overline at 0x7E.
    EXPECT_EQ(decoded(0x5C), jis.cell(0x5C, 8));
    EXPECT_EQ(decoded(0x5C), ascii.cell(0xA5, 8));
    EXPECT_NE(decoded(0x5C), ascii.cell(0x5C, 8)) << "backslash instead of the yen sign";
    EXPECT_EQ(decoded(0x7E), ascii.cell(0x7E, 8));
    EXPECT_NE(decoded(0x7E), jis.cell(0x7E, 8)) << "overline instead of the tilde";
}

TEST(GlyphStore, RecordedCrcMatchesTheCompiledStore)
{
    const std::string source = read_file(BMPB64_COMMITTED);
    ASSERT_FALSE(source.empty()) << "cannot read " << BMPB64_COMMITTED;
    const std::string label = "CRC-32 of the 427,392-byte store image: 0x";
    const auto at = source.find(label);
    ASSERT_NE(at, std::string::npos) << "no CRC-32 in the header of " << BMPB64_COMMITTED;
    // Eight hexadecimal digits follow the label.
    const unsigned long recorded = std::stoul(source.substr(at + label.size(), 8), nullptr, 16);
    // sizeof takes in the whole array, so the zero bytes after each slot's text count towards the
    // CRC as well.
    EXPECT_EQ(glyphsrc::crc32_of(_bmpb64, sizeof _bmpb64), recorded)
        << "the store differs from the one its header describes: edited by hand?";
}

}  // namespace
