// Generates the code table source (unitbl.cpp) of utf82sjis from the C library's CP932 converter.
// Usage: gen_unitbl <output file>. Writes nothing unless every check value holds.
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include <gnu/libc-version.h>  // gnu_get_libc_version, recorded as the input's version
#include <iconv.h>             // the CP932 assignments, code to character

#include "gen_common.h"   // CP932 decoding, hex, the CRC, writing the output
#include "jtext/jtext.h"  // unitbl_size

namespace {

constexpr std::size_t table_size = static_cast<std::size_t>(jtext::unitbl_size);
using Table = std::array<std::uint32_t, table_size>;

constexpr std::size_t want_nonzero = 7492;
constexpr std::size_t want_single = 160;
constexpr std::size_t want_double = 7332;
constexpr std::size_t want_distinct = 7326;
constexpr unsigned long want_crc = 0xE19E6806UL;

constexpr char32_t gap_first = 0xA000;
constexpr char32_t gap_end = 0xF900;
constexpr char32_t gap_shift = 0x5900;

constexpr std::size_t no_index = static_cast<std::size_t>(-1);

std::size_t index_of(char32_t cp)
{
    if (cp < gap_first) {
        return cp;
    }
    if (cp >= gap_end && cp <= 0xFFFF) {
        return cp - gap_shift;
    }
    return no_index;
}

bool fail(const char* what)
{
    std::fprintf(stderr, "gen_unitbl: %s\n", what);
    return false;
}

// Every step but the lowest-code-wins rule of the double-byte codes may only fill empty entries.
bool put(Table& table, char32_t cp, std::uint32_t code)
{
    const std::size_t index = index_of(cp);
    if (index == no_index || table[index] != 0) {
        std::fprintf(stderr, "gen_unitbl: U+%04X cannot take 0x%X\n", static_cast<unsigned>(cp),
                     static_cast<unsigned>(code));
        return false;
    }
    table[index] = code;
    return true;
}

bool is_lead(unsigned b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEE);
}

bool is_trail(unsigned b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

bool build(Table& table)
{
    table.fill(0);

    for (char32_t cp = 0x20; cp <= 0x7E; ++cp) {
        if (!put(table, cp, cp)) {
            return false;
        }
    }

    // JIS X 0201 Roman puts the yen sign and the overline where ASCII has backslash and tilde.
    if (!put(table, 0x00A5, 0x5C) || !put(table, 0x203E, 0x7E)) {
        return false;
    }

    for (char32_t cp = 0xFF61; cp <= 0xFF9F; ++cp) {
        if (!put(table, cp, cp - 0xFEC0)) {
            return false;
        }
    }

    // Code to character only: the converter's other direction prefers the 0xFA..0xFC codes for
    // the IBM extensions, which the glyph store does not hold.
    iconv_t cd = gendata::cp932_open();
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return fail("the C library's iconv has no CP932 converter");
    }
    bool ok = true;
    for (unsigned lead = 0x81; ok && lead <= 0xEE; ++lead) {
        for (unsigned trail = 0x40; ok && trail <= 0xFC; ++trail) {
            if (!is_lead(lead) || !is_trail(trail)) {
                continue;
            }
            std::uint32_t decoded = 0;
            const std::string problem = gendata::cp932_decode(cd, lead << 8 | trail, decoded);
            if (!problem.empty()) {
                ok = fail(problem.c_str());
                continue;
            }
            const auto cp = static_cast<char32_t>(decoded);
            if (cp == 0) {
                continue;
            }
            const std::size_t index = index_of(cp);
            if (index == no_index) {
                std::fprintf(stderr, "gen_unitbl: 0x%02X%02X decodes to U+%04X, outside the table\n",
                             lead, trail, static_cast<unsigned>(cp));
                ok = false;
            } else if (table[index] == 0) {
                table[index] = lead << 8 | trail;
            }
        }
    }
    iconv_close(cd);
    if (!ok) {
        return false;
    }

    // JIS X 0208's own code points for six characters that CP932 maps elsewhere.
    struct Alias {
        char32_t jis;
        char32_t cp932;
        std::uint32_t code;
    };
    const Alias aliases[] = {
        {0x00A2, 0xFFE0, 0x8191}, {0x00A3, 0xFFE1, 0x8192}, {0x00AC, 0xFFE2, 0x81CA},
        {0x2016, 0x2225, 0x8161}, {0x2212, 0xFF0D, 0x817C}, {0x301C, 0xFF5E, 0x8160},
    };
    for (const Alias& a : aliases) {
        if (table[index_of(a.cp932)] != a.code) {
            std::fprintf(stderr, "gen_unitbl: CP932 gives U+%04X the code 0x%X, not 0x%X\n",
                         static_cast<unsigned>(a.cp932),
                         static_cast<unsigned>(table[index_of(a.cp932)]),
                         static_cast<unsigned>(a.code));
            return false;
        }
        if (!put(table, a.jis, a.code)) {
            return false;
        }
    }
    return true;
}

bool is_single(std::uint32_t e)
{
    return (e >= 0x20 && e <= 0x7E) || (e >= 0xA1 && e <= 0xDF);
}

bool is_double(std::uint32_t e)
{
    const std::uint32_t lead = e >> 8;
    const bool lead_ok = (lead >= 0x81 && lead <= 0x84) || (lead >= 0x87 && lead <= 0x9F) ||
                         (lead >= 0xE0 && lead <= 0xEA) || lead == 0xED || lead == 0xEE;
    return lead_ok && is_trail(e & 0xFF);
}

struct Counts {
    std::size_t nonzero = 0;
    std::size_t single = 0;
    std::size_t dbl = 0;
    std::size_t distinct = 0;
    unsigned long crc = 0;
};

bool measure(const Table& table, Counts& counts)
{
    std::set<std::uint32_t> codes;
    bool ok = true;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::uint32_t e = table[i];
        if (e == 0) {
            continue;
        }
        ++counts.nonzero;
        if (is_single(e)) {
            ++counts.single;
        } else if (is_double(e)) {
            ++counts.dbl;
            codes.insert(e);
        } else {
            std::fprintf(stderr, "gen_unitbl: entry 0x%04zX holds 0x%X, not a code\n", i,
                         static_cast<unsigned>(e));
            ok = false;
        }
    }
    counts.distinct = codes.size();
    counts.crc = gendata::table_crc(table);
    return ok;
}

bool check(const char* what, std::size_t got, std::size_t want)
{
    std::fprintf(stderr, "gen_unitbl: %-28s %zu\n", what, got);
    if (got != want) {
        std::fprintf(stderr, "gen_unitbl: expected %zu %s\n", want, what);
        return false;
    }
    return true;
}

std::string render(const Table& table, const Counts& counts)
{
    std::string s;
    s += "// Code table of utf82sjis: Unicode code point to Shift_JIS (CP932) code.\n"
         "//\n"
         "// Generated by data/unitbl/gen_unitbl.cpp. Do not edit by hand.\n"
         "// Regenerate with: cmake --build build --target regen-unitbl\n"
         "//\n"
         "// Input: the GNU C library's iconv converter CP932, read from code to character for\n"
         "// each double-byte code with lead byte 0x81..0x9F or 0xE0..0xEE and trail byte\n"
         "// 0x40..0x7E or 0x80..0xFC.\n";
    s += std::string("// glibc version: ") + gnu_get_libc_version() + "\n";
    s += "// Licence: the table is this project's own (MIT); the mapping facts come from the C\n"
         "// library's converter.\n"
         "//\n"
         "// Index: the code point for U+0000..U+9FFF; the code point - 0x5900 for U+F900..U+FFFF\n"
         "// (indexes 0xA000..0xA6FF). U+A000..U+F8FF has no entries.\n"
         "// Entry: 0 = no code (the converter writes a space); 0x20..0x7E or 0xA1..0xDF = one\n"
         "// byte; otherwise lead byte << 8 | trail byte, JIS rows 1..8, 13..84 and 89..92.\n"
         "// Besides CP932's own assignments, where the lowest of several codes wins: ASCII,\n"
         "// U+00A5 -> 0x5C, U+203E -> 0x7E, half-width katakana, and U+00A2, U+00A3, U+00AC,\n"
         "// U+2016, U+2212, U+301C with the code of the character CP932 puts there.\n"
         "//\n";
    s += "// Entries: " + std::to_string(table.size()) + ", of which " +
         std::to_string(counts.nonzero) + " non-zero: " + std::to_string(counts.single) +
         " single bytes and " + std::to_string(counts.dbl) + " double-byte codes\n// (" +
         std::to_string(counts.distinct) + " distinct).\n";
    s += "// CRC-32 of the little-endian byte image: 0x" + gendata::hex(counts.crc, 8) + "\n";
    s += "\n"
         "#include \"jtext/jtext.h\"\n"
         "\n"
         "namespace jtext {\n"
         "\n"
         "const std::uint32_t _unitbl[unitbl_size] = {\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i % 0x100 == 0) {
            const auto cp = static_cast<std::uint32_t>(i < gap_first ? i : i + gap_shift);
            s += "    // U+" + gendata::hex(cp, 4);
            if (i == gap_first) {
                s += " = index 0xA000: from here on, index = code point - 0x5900";
            }
            s += "\n";
        }
        s += i % 8 == 0 ? "    " : " ";
        s += "0x" + gendata::hex(table[i], 4) + ",";
        if (i % 8 == 7) {
            s += "\n";
        }
    }
    s += "};\n"
         "\n"
         "}  // namespace jtext\n";
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_unitbl <output file>\n");
        return 2;
    }
    static Table table;
    if (!build(table)) {
        fail("table not written");
        return 1;
    }
    Counts counts;
    bool ok = measure(table, counts);
    ok = check("entries", table.size(), 0xA700) && ok;
    ok = check("non-zero entries", counts.nonzero, want_nonzero) && ok;
    ok = check("single bytes", counts.single, want_single) && ok;
    ok = check("double-byte entries", counts.dbl, want_double) && ok;
    ok = check("distinct double-byte codes", counts.distinct, want_distinct) && ok;
    std::fprintf(stderr, "gen_unitbl: %-28s 0x%08lX\n", "CRC-32", counts.crc);
    if (counts.crc != want_crc) {
        std::fprintf(stderr, "gen_unitbl: expected CRC-32 0x%08lX\n", want_crc);
        ok = false;
    }
    if (!ok) {
        fail("check values do not hold; table not written");
        return 1;
    }
    const std::string problem = gendata::write_file(argv[1], render(table, counts));
    if (!problem.empty()) {
        fail(problem.c_str());
        return 1;
    }
    return 0;
}
