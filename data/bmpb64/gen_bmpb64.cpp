// Glyph store generator: builds data/bmpb64/bmpb64.cpp from the installed Shinonome and Unifont
// fonts. Usage: gen_bmpb64 <output.cpp>. It checks every count and source glyph before it
// writes anything, and exits non-zero with the reasons when one is off.
#include "bmpb64/glyph_sources.h"
#include "gen_common.h"

#include <gnu/libc-version.h>  // gnu_get_libc_version, recorded as the input's version
#include <iconv.h>              // CP932 to Unicode

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using glyphsrc::Cell;
using gendata::hex;

namespace {

constexpr int slots = 8904;
constexpr int slot_size = 48;
constexpr int first_full = 256;

enum class Source { blank, shnm8x16r, shnm8x16a, shnmk16, unifont };

struct Slot {
    Cell cell;
    Source source = Source::blank;
};

int glyph_index(int row, int cell) { return first_full + (row - 1) * 94 + (cell - 1); }

// Shift_JIS bytes of a JIS X 0208 row and cell: two rows per lead byte.
unsigned sjis_code(int row, int cell)
{
    const int lead = (row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0);
    int trail;
    if (row % 2 == 1)
        trail = cell + (cell <= 63 ? 0x3F : 0x40);
    else
        trail = cell + 0x9E;
    return static_cast<unsigned>(lead << 8 | trail);
}

int jis_code(int row, int cell) { return (0x20 + row) << 8 | (0x20 + cell); }

// Cells per row that CP932 assigns in rows 1..92; every row not listed has none.
int expected_assigned(int row)
{
    static const std::map<int, int> special = {
        {1, 94}, {2, 53}, {3, 62},  {4, 83},  {5, 86}, {6, 48},
        {7, 66}, {8, 32}, {13, 83}, {47, 51}, {84, 6}, {92, 92},
    };
    const auto found = special.find(row);
    if (found != special.end()) return found->second;
    if ((row >= 16 && row <= 83) || (row >= 89 && row <= 91)) return 94;
    return 0;
}

bool jis0208_row(int row) { return (row >= 1 && row <= 8) || (row >= 16 && row <= 84); }

// The C library's CP932 converter, code to character, for the generation.
class Cp932 {
public:
    Cp932() : cd_(gendata::cp932_open())
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv_open(UTF-32LE, CP932): ") +
                                     std::strerror(errno));
    }
    ~Cp932() { iconv_close(cd_); }
    Cp932(const Cp932&) = delete;
    Cp932& operator=(const Cp932&) = delete;

    // The one code point CP932 assigns to a double-byte code, or 0 when it assigns none.
    std::uint32_t to_unicode(unsigned code)
    {
        std::uint32_t cp = 0;
        const std::string problem = gendata::cp932_decode(cd_, code, cp);
        if (!problem.empty()) throw std::runtime_error(problem);
        return cp;
    }

private:
    iconv_t cd_;
};

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::uint8_t* data, std::size_t size)
{
    std::string s;
    for (std::size_t i = 0; i < size; i += 3) {
        const unsigned b0 = data[i];
        const unsigned b1 = i + 1 < size ? data[i + 1] : 0u;
        const unsigned b2 = i + 2 < size ? data[i + 2] : 0u;
        s += alphabet[b0 >> 2];
        s += alphabet[(b0 & 3u) << 4 | b1 >> 4];
        s += i + 1 < size ? alphabet[(b1 & 15u) << 2 | b2 >> 6] : '=';
        s += i + 2 < size ? alphabet[b2 & 63u] : '=';
    }
    return s;
}

// A decoder of its own, strict about the alphabet, so the round trip checks the encoder
// independently of the program's decoder.
bool unbase64(const std::string& s, std::vector<std::uint8_t>& out)
{
    if (s.size() % 4 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < s.size(); i += 4) {
        unsigned v[4];
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = s[i + k];
            if (c == '=' && i + 4 == s.size() && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return false;
            const char* at = std::strchr(alphabet, c);
            if (c == '\0' || at == nullptr) return false;
            v[k] = static_cast<unsigned>(at - alphabet);
        }
        out.push_back(static_cast<std::uint8_t>((v[0] << 2 | v[1] >> 4) & 0xFF));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>((v[1] << 4 | v[2] >> 2) & 0xFF));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>((v[2] << 6 | v[3]) & 0xFF));
    }
    return true;
}

std::string package_version(const std::string& package)
{
    try {
        std::string v =
            glyphsrc::run_command("dpkg-query -W -f='${Version}' " + package + " 2>/dev/null");
        if (!v.empty()) return v;
    } catch (const std::runtime_error&) {
    }
    throw std::runtime_error("cannot read the version of the Debian package " + package +
                             " (is it installed?)");
}

struct Generated {
    std::vector<Slot> slots;
    std::vector<std::string> problems;
    std::vector<std::string> missing;
    // Full-width sources by range, for the summary.
    std::map<std::string, std::map<Source, int>> by_range;
};

const char* source_name(Source s)
{
    switch (s) {
    case Source::blank: return "blank";
    case Source::shnm8x16r: return "shnm8x16r";
    case Source::shnm8x16a: return "shnm8x16a";
    case Source::shnmk16: return "shnmk16";
    case Source::unifont: return "unifont_jp";
    }
    return "?";
}

Generated generate(const glyphsrc::Inputs& inputs)
{
    const glyphsrc::BdfFont half_jis = glyphsrc::load_pcf(inputs.half_jis);
    const glyphsrc::BdfFont half_ascii = glyphsrc::load_pcf(inputs.half_ascii);
    const glyphsrc::BdfFont kanji = glyphsrc::load_pcf(inputs.kanji);
    const std::map<std::uint32_t, Cell> unifont = glyphsrc::load_unifont_hex(inputs.unifont_hex);

    Generated gen;
    auto problem = [&](const std::string& p) { gen.problems.push_back(p); };

    // The encodings below are only right for these charsets.
    if (half_jis.registry != "JISX0201.1976" || half_jis.charset != "0")
        problem(half_jis.name + ": charset " + half_jis.registry + "-" + half_jis.charset +
                ", expected JISX0201.1976-0");
    if (half_ascii.registry != "ISO8859" || half_ascii.charset != "1")
        problem(half_ascii.name + ": charset " + half_ascii.registry + "-" + half_ascii.charset +
                ", expected ISO8859-1");
    if (kanji.registry.rfind("JISX0208", 0) != 0 || kanji.charset != "0")
        problem(kanji.name + ": charset " + kanji.registry + "-" + kanji.charset +
                ", expected JISX0208.*-0");

    gen.slots.resize(slots);
    for (int i = 0; i < first_full; ++i) gen.slots[static_cast<std::size_t>(i)].cell.width = 8;
    for (int i = first_full; i < slots; ++i) gen.slots[static_cast<std::size_t>(i)].cell.width = 16;

    // Half-width: JIS X 0201 Roman and katakana, the tilde from the ASCII font.
    auto take_half = [&](int code, const glyphsrc::BdfFont& font, Source source) {
        if (!font.has(code)) {
            gen.missing.push_back(font.name + " lacks byte 0x" +
                                  hex(static_cast<unsigned>(code), 2));
            return;
        }
        gen.slots[static_cast<std::size_t>(code)] = Slot{font.cell(code, 8), source};
    };
    for (int b = 0x21; b <= 0x7D; ++b) take_half(b, half_jis, Source::shnm8x16r);
    take_half(0x7E, half_ascii, Source::shnm8x16a);
    for (int b = 0xA1; b <= 0xDF; ++b) take_half(b, half_jis, Source::shnm8x16r);

    // Full-width: every CP932 double-byte character of rows 1..92.
    Cp932 cp932;
    std::map<std::uint32_t, int> jis_of;  // code point of a JIS X 0208 character to its code
    for (int row = 1; row <= 92; ++row)
        for (int cell = 1; cell <= 94; ++cell)
            if (jis0208_row(row)) {
                const std::uint32_t cp = cp932.to_unicode(sjis_code(row, cell));
                if (cp != 0) jis_of.emplace(cp, jis_code(row, cell));
            }

    int assigned_total = 0, inked_total = 0;
    for (int row = 1; row <= 92; ++row) {
        int assigned = 0;
        const std::string range = jis0208_row(row) ? "rows 1-8, 16-84"
                                  : row == 13      ? "row 13"
                                  : row >= 89      ? "rows 89-92"
                                                   : "other rows";
        for (int cell = 1; cell <= 94; ++cell) {
            const unsigned sjis = sjis_code(row, cell);
            const std::uint32_t cp = cp932.to_unicode(sjis);
            const int jis = jis_code(row, cell);
            const std::string where = "row " + std::to_string(row) + " cell " +
                                      std::to_string(cell) + " (0x" + hex(sjis, 4) + ")";
            Slot& slot = gen.slots[static_cast<std::size_t>(glyph_index(row, cell))];
            if (jis0208_row(row) && (cp != 0) != kanji.has(jis))
                problem(where + ": CP932 " +
                        (cp != 0 ? "assigns a character but " + kanji.name + " has no glyph"
                                 : "assigns nothing but " + kanji.name + " has a glyph"));
            if (cp == 0) continue;
            ++assigned;

            const auto same = jis0208_row(row) ? jis_of.end() : jis_of.find(cp);
            if (jis0208_row(row) || same != jis_of.end()) {
                const int code = jis0208_row(row) ? jis : same->second;
                if (kanji.has(code))
                    slot = Slot{kanji.cell(code, 16), Source::shnmk16};
                else
                    gen.missing.push_back(kanji.name + " lacks JIS 0x" +
                                          hex(static_cast<unsigned>(code), 4) + " for " + where);
            } else {
                const auto found = unifont.find(cp);
                if (found != unifont.end())
                    slot = Slot{found->second, Source::unifont};
                else
                    gen.missing.push_back(inputs.unifont_hex + " lacks U+" + hex(cp, 4) + " for " +
                                          where);
            }
            ++gen.by_range[range][slot.source];
            if (!slot.cell.blank())
                ++inked_total;
            else if (!(row == 1 && cell == 1))
                problem(where + ": assigned, but its glyph is blank");
        }
        if (assigned != expected_assigned(row))
            problem("row " + std::to_string(row) + ": " + std::to_string(assigned) +
                    " assigned cells, expected " + std::to_string(expected_assigned(row)));
        assigned_total += assigned;
    }

    // The checks that the addressing and the counts of the store hold.
    if (assigned_total != 7336)
        problem(std::to_string(assigned_total) + " assigned full-width cells, expected 7336");
    if (inked_total != 7335)
        problem(std::to_string(inked_total) + " inked full-width glyphs, expected 7335");
    for (const int k : {32, 0x7F, 0x80, 0xA0, glyph_index(1, 1), glyph_index(13, 31),
                        glyph_index(92, 79), glyph_index(92, 80)})
        if (!gen.slots[static_cast<std::size_t>(k)].cell.blank())
            problem("slot " + std::to_string(k) + " must be blank");
    for (int b = 0; b < 256; ++b) {
        const bool printable = (b >= 0x21 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
        if (printable == gen.slots[static_cast<std::size_t>(b)].cell.blank())
            problem("half-width 0x" + hex(static_cast<unsigned>(b), 2) +
                    (printable ? " is blank" : " is inked"));
    }
    // 0x5C is the JIS X 0201 yen sign, the same glyph as the ISO 8859-1 yen (0xA5), not a
    // backslash; 0x7E is the ASCII tilde, not the JIS X 0201 overline.
    if (half_jis.has(0x5C) && half_ascii.has(0xA5) && half_ascii.has(0x5C) && half_jis.has(0x7E) &&
        half_ascii.has(0x7E)) {
        const Cell yen = gen.slots[0x5C].cell;
        if (yen != half_jis.cell(0x5C, 8) || yen != half_ascii.cell(0xA5, 8) ||
            yen == half_ascii.cell(0x5C, 8))
            problem("slot 0x5C is not the yen sign of " + half_jis.name);
        const Cell tilde = gen.slots[0x7E].cell;
        if (tilde != half_ascii.cell(0x7E, 8) || tilde == half_jis.cell(0x7E, 8))
            problem("slot 0x7E is not the tilde of " + half_ascii.name);
    } else {
        problem("the fonts lack the glyphs that prove the yen sign and the tilde");
    }
    if (!gen.missing.empty())
        problem(std::to_string(gen.missing.size()) + " glyph(s) missing from the fonts");
    return gen;
}

struct Encoded {
    std::vector<std::string> texts;
    std::vector<unsigned char> image;  // the store as the program holds it, 48 bytes a slot
};

Encoded encode(const Generated& gen, std::vector<std::string>& problems)
{
    Encoded enc;
    enc.image.assign(static_cast<std::size_t>(slots) * slot_size, 0);
    std::vector<std::uint8_t> back;
    for (int k = 0; k < slots; ++k) {
        const Cell& cell = gen.slots[static_cast<std::size_t>(k)].cell;
        const std::string text = base64(cell.bytes.data(), cell.size());
        const std::size_t want = k < first_full ? 24 : 44;
        if (text.size() != want || !unbase64(text, back) || back.size() != cell.size() ||
            !std::equal(back.begin(), back.end(), cell.bytes.begin()))
            problems.push_back("slot " + std::to_string(k) + " does not round-trip through Base64");
        std::copy(text.begin(), text.end(),
                  enc.image.begin() + static_cast<std::ptrdiff_t>(k) * slot_size);
        enc.texts.push_back(text);
    }
    return enc;
}

struct Package {
    const char* name;
    std::string version;
    std::vector<std::string> what;
};

std::string render(const Generated& gen, const Encoded& enc, const std::vector<Package>& packages,
                   std::uint32_t crc)
{
    auto count = [&](const char* range, Source s) {
        const auto r = gen.by_range.find(range);
        if (r == gen.by_range.end()) return 0;
        const auto c = r->second.find(s);
        return c == r->second.end() ? 0 : c->second;
    };
    std::ostringstream o;
    o << "// Glyph store: 8904 Base64 glyph slots of 48 bytes (427,392 bytes).\n"
         "// GENERATED FILE, DO NOT EDIT BY HAND.\n"
         "//\n"
         "// Generator:  data/bmpb64/gen_bmpb64.cpp\n"
         "// Regenerate: cmake --build build --target regen-bmpb64\n"
         "//\n"
         "// Inputs (Debian package, version, what it gives; glibc by its own version, whatever\n"
         "// Debian's revision):\n";
    for (const Package& p : packages) {
        o << "//   " << p.name << " " << p.version << "\n";
        for (const std::string& line : p.what) o << "//       " << line << "\n";
    }
    o << "//\n"
         "// Licences: the store embeds glyphs from both fonts (see data/bmpb64/LICENSES.md).\n"
         "//   Shinonome fonts: public domain.\n"
         "//   GNU Unifont: SIL Open Font License 1.1, or GPL 2 or later with the GNU font\n"
         "//   embedding exception.\n"
         "//\n"
         "// Glyph ranges. Slot k holds glyph index k as Base64 text, zero-filled to 48 bytes.\n"
         "//   0..255     half-width 8x16, 16 bytes, by JIS X 0201 byte:\n"
         "//              0x21..0x7D and 0xA1..0xDF from shnm8x16r (0x5C is the yen sign),\n"
         "//              0x7E the tilde of shnm8x16a; every other byte blank.\n"
         "//   256..8903  full-width 16x16, 32 bytes, at 256 + (row - 1) * 94 + (cell - 1)\n"
         "//              for JIS row and cell; a glyph in each CP932 double-byte cell:\n"
         "//     rows 1-8, 16-84  JIS X 0208 from shnmk16: "
      << count("rows 1-8, 16-84", Source::shnmk16) << " cells\n"
      << "//                      (row 1 cell 1, the ideographic space, is blank)\n"
         "//     row 13           NEC special characters: "
      << count("row 13", Source::unifont) << " from unifont_jp, "
      << count("row 13", Source::shnmk16) << " from shnmk16\n"
      << "//                      (those with a JIS X 0208 code too take its shnmk16 glyph)\n"
         "//     rows 89-92       NEC-selected IBM extensions: "
      << count("rows 89-92", Source::unifont) << " from unifont_jp, "
      << count("rows 89-92", Source::shnmk16) << " from shnmk16\n"
      << "//     rows 9-12, 14, 15, 85-88 and every unassigned cell blank.\n"
         "//   A Unifont glyph 8 pixels wide sits centred in its 16-pixel cell.\n"
         "//\n"
         "// Counts: 7336 assigned full-width cells, 7335 of them inked;\n"
         "//         157 inked half-width glyphs.\n"
      << "// CRC-32 of the 427,392-byte store image: 0x" << hex(crc, 8) << "\n"
      << "#include \"jtext/jtext.h\"\n"
         "\n"
         "namespace jtext {\n"
         "\n"
         "const char _bmpb64[glyph_slots][glyph_slot_size] = {\n"
         "    // Half-width, by byte 0x00..0xFF\n";
    for (int k = 0; k < slots; ++k) {
        if (k >= first_full && (k - first_full) % 94 == 0)
            o << "    // Row " << (k - first_full) / 94 + 1 << "\n";
        o << "    \"" << enc.texts[static_cast<std::size_t>(k)] << "\",\n";
    }
    o << "};\n"
         "\n"
         "}  // namespace jtext\n";
    return o.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: gen_bmpb64 <output.cpp>\n";
        return 2;
    }
    try {
        const glyphsrc::Inputs in = glyphsrc::installed_inputs();
        const std::vector<Package> packages = {
            {"xfonts-shinonome", package_version("xfonts-shinonome"),
             {"Shinonome 16-dot gothic:", in.half_jis, in.half_ascii, in.kanji}},
            {"unifont", package_version("unifont"),
             {"GNU Unifont, Japanese variant:", in.unifont_hex}},
            {"pcf2bdf", package_version("pcf2bdf"), {"reads the Shinonome PCF fonts as BDF"}},
            {"glibc", gnu_get_libc_version(),
             {"iconv of the C library (Debian's libc6): CP932 code to Unicode, which cells are",
              "assigned"}},
        };

        const Generated gen = generate(in);
        std::vector<std::string> problems = gen.problems;
        const Encoded enc = encode(gen, problems);
        if (!problems.empty()) {
            for (const std::string& m : gen.missing)
                std::cerr << "gen_bmpb64: MISSING GLYPH: " << m << "\n";
            for (const std::string& p : problems) std::cerr << "gen_bmpb64: " << p << "\n";
            std::cerr << "gen_bmpb64: " << argv[1] << " not written\n";
            return 1;
        }

        const std::uint32_t crc = glyphsrc::crc32_of(enc.image.data(), enc.image.size());
        const std::string written = gendata::write_file(argv[1], render(gen, enc, packages, crc));
        if (!written.empty()) throw std::runtime_error(written);
        std::cout << "gen_bmpb64: wrote " << argv[1] << ": 8904 slots, "
                  << "7336 assigned full-width cells, "
                  << "7335 inked, 157 inked half-width; CRC-32 0x" << hex(crc, 8) << "\n";
        for (const auto& range : gen.by_range) {
            std::cout << "  " << range.first << ":";
            for (const auto& s : range.second)
                std::cout << " " << source_name(s.first) << " " << s.second;
            std::cout << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "gen_bmpb64: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
