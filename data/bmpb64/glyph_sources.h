// Reading the installed bitmap fonts that the glyph store is made from, shared by the generator
// and the tests that compare the store with its sources. Every failure throws
// std::runtime_error with a message that names the file and the package it comes from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace glyphsrc {

// A glyph as a cell of 16 rows, top row first, each row 1 (8 wide) or 2 bytes (16 wide),
// most significant bit leftmost. Half-width cells use the first 16 bytes only.
struct Cell {
    int width = 0;  // 8 or 16
    std::array<std::uint8_t, 32> bytes{};

    std::size_t size() const { return width == 8 ? 16u : 32u; }
    bool blank() const;
};
bool operator==(const Cell& a, const Cell& b);
bool operator!=(const Cell& a, const Cell& b);

struct BdfGlyph {
    int width = 0, height = 0, xoff = 0, yoff = 0;
    std::vector<std::vector<std::uint8_t>> rows;  // top row first, as the BITMAP lines give them
};

struct BdfFont {
    std::string name;  // the file it was read from, for messages
    std::string registry, charset;  // CHARSET_REGISTRY, CHARSET_ENCODING
    int ascent = 0, descent = 0;
    std::map<int, BdfGlyph> glyphs;  // by ENCODING

    // The glyph placed in a cell `cell_width` wide as the font sets it: origin at the cell's
    // left edge, baseline `descent` rows above the bottom. Throws if ink falls outside the cell
    // or the font is not 16 pixels high.
    Cell cell(int encoding, int cell_width) const;
    bool has(int encoding) const { return glyphs.count(encoding) != 0; }
};

BdfFont parse_bdf(const std::string& text, const std::string& name);

// Runs pcf2bdf on a (gzipped) PCF font and parses its output.
BdfFont load_pcf(const std::string& path);

// GNU Unifont .hex file: code point to a 16-pixel-wide cell; 8-pixel glyphs are centred.
std::map<std::uint32_t, Cell> load_unifont_hex(const std::string& path);

// Where the Debian packages install the inputs.
struct Inputs {
    std::string half_jis;  // shnm8x16r: JIS X 0201 (yen sign at 0x5C, katakana)
    std::string half_ascii;  // shnm8x16a: ISO 8859-1 (tilde at 0x7E)
    std::string kanji;  // shnmk16: JIS X 0208, by row/cell code bytes
    std::string unifont_hex;  // unifont_jp.hex
};
Inputs installed_inputs();

// Standard output of a shell command; throws when it cannot run or exits non-zero.
std::string run_command(const std::string& command);

// CRC-32 as zlib, gzip and PNG compute it.
std::uint32_t crc32_of(const void* data, std::size_t size);

}  // namespace glyphsrc
