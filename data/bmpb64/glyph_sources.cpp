// Font reading for the glyph store: BDF (from pcf2bdf), Unifont .hex, and cell placement.
#include "bmpb64/glyph_sources.h"

#include <zlib.h>  // crc32

#include <cstdio>  // popen, fread
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace glyphsrc {

namespace {

// Turns installed bitmap fonts into fixed 16-row glyph cells for the generator. A PCF font goes
// through an external converter whose BDF text is parsed into a font with an encoding-to-glyph
// map, and a cell is cut from it only when asked for by encoding. The Unifont hex file skips that
// stage and is read straight into cells keyed by code point. Failures travel as std::runtime_error
// with the path or line in the text, so callers never get a half-read font. The checksum helper
// stands apart and works on any byte range.
std::runtime_error fail(const std::string& what) { return std::runtime_error(what); }

// Tests by opening the file, which lets load_pcf name the package to install before it starts the
// converter.
bool readable(const std::string& path) { return std::ifstream(path).good(); }

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Hex digits to bytes; false when a character is not a hex digit or the count is odd.
bool hex_bytes(const std::string& hex, std::vector<std::uint8_t>& bytes)
{
    // An empty string passes and gives zero bytes, so callers check the resulting size themselves.
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hex_digit(hex[i]);
        const int lo = hex_digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

std::string unquote(std::string s)
{
    // BDF puts string properties in quotes, while the generator compares bare text:
    // "JISX0201.1976" in quotes becomes JISX0201.1976. Unquoted text passes through unchanged.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

}  // namespace

bool Cell::blank() const
{
    // Only the first size() bytes count, the part the generator encodes.
    for (std::size_t i = 0; i < size(); ++i)
        if (bytes[i] != 0) return false;
    return true;
}

bool operator==(const Cell& a, const Cell& b) { return a.width == b.width && a.bytes == b.bytes; }
bool operator!=(const Cell& a, const Cell& b) { return !(a == b); }

// Reads line by line, with in_bitmap as the only state: outside a bitmap the first word selects a
// property, inside it each line is a row of hex until ENDCHAR. Unknown keywords are ignored.
BdfFont parse_bdf(const std::string& text, const std::string& name)
{
    BdfFont font;
    font.name = name;
    int bbox_h = 0, bbox_yoff = 0;
    bool have_ascent = false, have_descent = false;

    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    int encoding = -1;
    BdfGlyph glyph;
    bool in_bitmap = false;
    // Captures lineno by reference, so the message carries the line being read when the error is
    // raised, not the one where the lambda was made.
    auto bad = [&](const std::string& why) {
        return fail(name + ":" + std::to_string(lineno) + ": " + why);
    };

    while (std::getline(in, line)) {
        ++lineno;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (in_bitmap) {
            if (key == "ENDCHAR") {
                // cell() indexes rows by height without a further check, so the two must agree
                // here.
                if (static_cast<int>(glyph.rows.size()) != glyph.height)
                    throw bad("bitmap rows do not match BBX height");
                // Glyphs without a usable encoding are dropped here; a repeated encoding replaces
                // the earlier glyph.
                if (encoding >= 0) font.glyphs[encoding] = glyph;
                in_bitmap = false;
                continue;
            }
            std::vector<std::uint8_t> row;
            // Rows are padded to whole bytes: a glyph 9 pixels wide needs two bytes, four hex
            // digits. A shorter row would make cell() read past its end.
            if (!hex_bytes(key, row) || static_cast<int>(row.size()) * 8 < glyph.width)
                throw bad("bad bitmap row '" + key + "'");
            glyph.rows.push_back(row);
        } else if (key == "FONTBOUNDINGBOX") {
            int w = 0, x = 0;
            words >> w >> bbox_h >> x >> bbox_yoff;
        } else if (key == "CHARSET_REGISTRY") {
            std::getline(words >> std::ws, font.registry);
            font.registry = unquote(font.registry);
        } else if (key == "CHARSET_ENCODING") {
            std::getline(words >> std::ws, font.charset);
            font.charset = unquote(font.charset);
        } else if (key == "FONT_ASCENT") {
            have_ascent = static_cast<bool>(words >> font.ascent);
        } else if (key == "FONT_DESCENT") {
            have_descent = static_cast<bool>(words >> font.descent);
        } else if (key == "STARTCHAR") {
            glyph = BdfGlyph{};
            // Reset for each glyph, so one without an ENCODING line cannot inherit the previous
            // glyph's code.
            encoding = -1;
        } else if (key == "ENCODING") {
            // "ENCODING -1 n" marks a glyph outside the charset; it is not addressable.
            if (!(words >> encoding)) throw bad("bad ENCODING");
        } else if (key == "BBX") {
            if (!(words >> glyph.width >> glyph.height >> glyph.xoff >> glyph.yoff))
                throw bad("bad BBX");
        } else if (key == "BITMAP") {
            in_bitmap = true;
        }
    }
    if (in_bitmap) throw bad("file ends inside a glyph");
    // Unless both properties were read, both come from the bounding box, so they stay consistent.
    // A height of 16 with offset -2 gives ascent 14 and descent 2.
    if (!have_ascent || !have_descent) {
        font.ascent = bbox_h + bbox_yoff;
        font.descent = -bbox_yoff;
    }
    if (font.glyphs.empty()) throw fail(name + ": no glyphs read");
    return font;
}

// Places a glyph's bounding box into a 16-row cell relative to the font's baseline. Throws when
// the encoding is absent, so callers test has() first where a gap is acceptable.
Cell BdfFont::cell(int encoding, int cell_width) const
{
    const auto found = glyphs.find(encoding);
    if (found == glyphs.end())
        throw fail(name + ": no glyph for encoding " + std::to_string(encoding));
    // Ascent plus descent must fill the cell exactly, or the baseline would not land on a fixed
    // row.
    if (ascent + descent != 16)
        throw fail(name + ": font is " + std::to_string(ascent + descent) + " pixels high, not 16");

    const BdfGlyph& g = found->second;
    Cell cell;
    cell.width = cell_width;
    const int bytes_per_row = cell_width / 8;
    // BDF row i lies (yoff + height - 1 - i) rows above the baseline; the cell's top row is
    // ascent - 1 rows above it.
    const int top = ascent - g.yoff - g.height;
    for (int i = 0; i < g.height; ++i) {
        for (int x = 0; x < g.width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            const bool ink = (g.rows[static_cast<std::size_t>(i)][ux / 8] >> (7 - ux % 8)) & 1u;
            // Skipping blank pixels before the bounds test lets a bounding box overhang the cell
            // as long as no ink does.
            if (!ink) continue;
            const int row = top + i;
            const int col = g.xoff + x;
            if (row < 0 || row >= 16 || col < 0 || col >= cell_width)
                throw fail(name + ": glyph " + std::to_string(encoding) + " has ink outside its " +
                           std::to_string(cell_width) + "x16 cell");
            const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(bytes_per_row) +
                            static_cast<std::size_t>(col / 8);
            // The leftmost pixel is the high bit. In a 16-wide cell, row 3 column 10 is byte 3 * 2
            // + 1 = 7, mask 0x20.
            cell.bytes[at] = static_cast<std::uint8_t>(cell.bytes[at] | (0x80u >> (col % 8)));
        }
    }
    return cell;
}

std::string run_command(const std::string& command)
{
    // Commands are built from the configured font paths and package names, not from input.
    FILE* pipe = popen(command.c_str(), "r");  // NOLINT(cert-env33-c)
    if (pipe == nullptr) throw fail("cannot run: " + command);
    std::string out;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = pclose(pipe);
    // Output is returned only after a zero status, so text from a command that failed midway is
    // discarded. The number reported is the raw pclose status, not the plain exit code.
    if (status != 0)
        throw fail("command failed (status " + std::to_string(status) + "): " + command);
    return out;
}

BdfFont load_pcf(const std::string& path)
{
    if (!readable(path))
        throw fail(path + ": font not found (install the Debian package xfonts-shinonome)");
    // The path goes between single quotes in a shell command, and a quote within it would end the
    // quoting early.
    if (path.find('\'') != std::string::npos) throw fail(path + ": quote in font path");
    std::string bdf;
    try {
        // pcf2bdf inflates .pcf.gz itself through gzip.
        bdf = run_command("pcf2bdf '" + path + "'");
    } catch (const std::runtime_error& e) {
        throw fail(std::string(e.what()) + " (is the Debian package pcf2bdf installed?)");
    }
    return parse_bdf(bdf, path);
}

std::map<std::uint32_t, Cell> load_unifont_hex(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw fail(path + ": not found (install the Debian package unifont)");
    std::map<std::uint32_t, Cell> cells;
    std::string line;
    int lineno = 0;
    std::vector<std::uint8_t> bytes;
    while (std::getline(in, line)) {
        ++lineno;
        if (line.empty()) continue;
        const auto colon = line.find(':');
        const std::string where = path + ":" + std::to_string(lineno);
        // One to six digits may precede the colon, so the code point cannot overflow 32 bits.
        if (colon == std::string::npos || colon == 0 || colon > 6) throw fail(where + ": bad line");
        std::uint32_t cp = 0;
        for (std::size_t i = 0; i < colon; ++i) {
            const int d = hex_digit(line[i]);
            if (d < 0) throw fail(where + ": bad code point");
            cp = cp * 16 + static_cast<std::uint32_t>(d);
        }
        if (!hex_bytes(line.substr(colon + 1), bytes) || (bytes.size() != 16 && bytes.size() != 32))
            throw fail(where + ": bitmap is neither 8x16 nor 16x16");
        Cell cell;
        // Narrow glyphs are widened below, so every cell from this file fits a full-width slot.
        cell.width = 16;
        for (std::size_t r = 0; r < 16; ++r) {
            if (bytes.size() == 32) {
                cell.bytes[2 * r] = bytes[2 * r];
                cell.bytes[2 * r + 1] = bytes[2 * r + 1];
            } else {
                // Centred: four blank columns on either side.
                cell.bytes[2 * r] = static_cast<std::uint8_t>(bytes[r] >> 4);
                // A row of 0x81 becomes 0x08 0x10: the high four bits end the left byte, the low
                // four start the right one.
                cell.bytes[2 * r + 1] = static_cast<std::uint8_t>((bytes[r] << 4) & 0xF0);
            }
        }
        cells[cp] = cell;
    }
    if (cells.empty()) throw fail(path + ": no glyphs read");
    return cells;
}

Inputs installed_inputs()
{
    const std::string misc = BMPB64_SHINONOME_DIR;
    // Filled by position, so this order must follow the field order of Inputs.
    return Inputs{misc + "/shnm8x16r.pcf.gz", misc + "/shnm8x16a.pcf.gz", misc + "/shnmk16.pcf.gz",
                  BMPB64_UNIFONT_HEX};
}

std::uint32_t crc32_of(const void* data, std::size_t size)
{
    // Gives zlib's starting value, which is also the result for an empty range.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* p = static_cast<const Bytef*>(data);
    while (size > 0) {
        // zlib takes the length as uInt, which can be narrower than size_t. Feeding the running
        // value back in makes the chunked result equal to a single pass.
        const auto chunk = static_cast<uInt>(size > (1u << 30) ? (1u << 30) : size);
        crc = crc32(crc, p, chunk);
        p += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

}  // namespace glyphsrc
