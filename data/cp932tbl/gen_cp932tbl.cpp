// Generates the decoding table source (cp932tbl.cpp) of decode_text from the C library's CP932
// converter: every byte and double-byte code as Windows decodes it.
// Usage: gen_cp932tbl <output file>. Writes nothing unless every check value holds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include <gnu/libc-version.h>  // gnu_get_libc_version, recorded as the input's version
#include <iconv.h>             // the CP932 assignments, code to character

#include "gen_common.h"            // CP932 decoding, hex, the CRC, writing the output
#include "jtext/text_encoding.h"  // the table's size and index

namespace {

using Table = std::array<std::uint16_t, jtext::cp932tbl_size>;

constexpr char32_t user_first = 0xE000;  // where the converter puts lead bytes 0xF0..0xF9

// The counts that the table must show, range by range, and its CRC-32.
struct Counts {
    std::size_t single = 0;        // bytes 0x80..0xFF with a character
    std::size_t jis = 0;           // double-byte codes of leads 0x81..0x86 and 0x88..0xEA
    std::size_t nec = 0;           // NEC special characters, lead 0x87
    std::size_t nec_ibm = 0;       // NEC-selected IBM extensions, leads 0xED and 0xEE
    std::size_t ibm = 0;           // IBM extensions, leads 0xFA..0xFC
    std::size_t user_defined = 0;  // leads 0xF0..0xF9
    std::size_t distinct = 0;      // distinct code points of every code but the user-defined
    unsigned long crc = 0;
};

constexpr Counts want = {63, 6879, 83, 374, 388, 1880, 7326, 0};
constexpr unsigned long want_crc = 0x25A90758UL;

bool problem(const std::string& what)
{
    if (!what.empty())
        std::fprintf(stderr, "gen_cp932tbl: %s\n", what.c_str());
    return what.empty();
}

std::size_t& range_of(Counts& c, unsigned lead)
{
    if (lead == 0x87)
        return c.nec;
    if (lead == 0xED || lead == 0xEE)
        return c.nec_ibm;
    if (lead >= 0xFA)
        return c.ibm;
    if (lead >= 0xF0)
        return c.user_defined;
    return c.jis;
}

// Fills the table from the converter; ASCII must decode to itself, since the table leaves it out.
bool build(iconv_t cd, Table& table)
{
    table.fill(0);
    for (unsigned b = 0; b <= 0xFF; ++b) {
        std::uint32_t cp = 0;
        if (!problem(gendata::cp932_decode_byte(cd, b, cp)))
            return false;
        if (b < 0x80 && cp != b)
            return problem("byte 0x" + gendata::hex(b, 2) + " is not ASCII");
        if (b >= 0x80)
            table[b - 0x80] = static_cast<std::uint16_t>(cp);
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            // cp932_index() refuses the bytes that are no lead or no trail.
            const int index = jtext::cp932_index(lead, trail);
            if (index < 0)
                continue;
            std::uint32_t cp = 0;
            if (!problem(gendata::cp932_decode(cd, lead << 8 | trail, cp)))
                return false;
            if (cp > 0xFFFF)
                return problem("0x" + gendata::hex(lead << 8 | trail, 4) + " decodes beyond U+FFFF");
            table[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(cp);
        }
    }
    return true;
}

// Counts the ranges, and checks that the user-defined codes, and only they, fill the private
// use area from U+E000 in order.
bool measure(const Table& table, Counts& c)
{
    bool ok = true;
    for (std::size_t k = 0; k < 0x80; ++k)
        c.single += table[k] != 0;
    std::set<std::uint16_t> distinct;
    char32_t next_user = user_first;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const int index = jtext::cp932_index(lead, trail);
            const std::uint16_t cp = index < 0 ? 0 : table[static_cast<std::size_t>(index)];
            if (cp == 0)
                continue;
            ++range_of(c, lead);
            const bool user = lead >= 0xF0 && lead <= 0xF9;
            if (user ? cp != next_user++ : cp >= 0xE000 && cp <= 0xF8FF)
                ok = problem("0x" + gendata::hex(lead << 8 | trail, 4) + " decodes to U+" +
                             gendata::hex(cp, 4) + ", out of the user-defined order");
            if (!user)
                distinct.insert(cp);
        }
    }
    c.distinct = distinct.size();
    c.crc = gendata::table_crc(table);
    return ok;
}

bool holds(const char* what, std::size_t got, std::size_t wanted)
{
    std::fprintf(stderr, "gen_cp932tbl: %-32s %zu\n", what, got);
    return wanted == got || problem("expected " + std::to_string(wanted) + " " + what);
}

bool counts_hold(const Counts& c)
{
    bool ok = holds("single bytes 0x80..0xFF", c.single, want.single);
    ok = holds("JIS X 0208 codes", c.jis, want.jis) && ok;
    ok = holds("NEC special characters (0x87)", c.nec, want.nec) && ok;
    ok = holds("NEC-selected IBM (0xED, 0xEE)", c.nec_ibm, want.nec_ibm) && ok;
    ok = holds("IBM extensions (0xFA..0xFC)", c.ibm, want.ibm) && ok;
    ok = holds("user-defined (0xF0..0xF9)", c.user_defined, want.user_defined) && ok;
    ok = holds("distinct code points", c.distinct, want.distinct) && ok;
    std::fprintf(stderr, "gen_cp932tbl: %-32s 0x%08lX\n", "CRC-32", c.crc);
    return (c.crc == want_crc || problem("expected CRC-32 0x" + gendata::hex(want_crc, 8))) && ok;
}

std::string render(const Table& table, const Counts& c)
{
    const auto n = [](std::size_t v) { return std::to_string(v); };
    const std::string version = gnu_get_libc_version();
    std::string s = "// Decoding table of decode_text: Shift_JIS as Windows decodes it (code page 932) to\n"
         "// Unicode code points.\n"
         "//\n"
         "// Generated by data/cp932tbl/gen_cp932tbl.cpp. Do not edit by hand.\n"
         "// Regenerate with: cmake --build build --target regen-cp932tbl\n"
         "// (which runs: gen_cp932tbl data/cp932tbl/cp932tbl.cpp)\n"
         "//\n"
         "// Input: the GNU C library's iconv converter CP932 (Debian's libc6), the same as for the\n"
         "// code table data/unitbl/unitbl.cpp, read from code to character for each byte and\n"
         "// each double-byte code with lead byte 0x81..0x9F or 0xE0..0xFC and trail byte\n"
         "// 0x40..0x7E or 0x80..0xFC.\n"
         "// glibc version: " + version + "\n"
         "// Licence: the table is this project's own (MIT); the mapping facts come from the C\n"
         "// library's converter (LGPL 2.1 or later).\n"
         "//\n"
         "// Index: byte - 0x80 for the bytes 0x80..0xFF; then jtext::cp932_index(lead, trail),\n"
         "// 0x80 + 188 * lead's place + trail's place, for the double-byte codes.\n"
         "// Entry: the code point, 0 = no character. Bytes 0x00..0x7F are ASCII, checked and\n"
         "// left out. The NEC and IBM extensions that share a character (0x8790 and 0x81E0,\n"
         "// 0xED40 and 0xFA5C, ...) decode alike; the user-defined codes (lead bytes\n"
         "// 0xF0..0xF9) decode to the private use area U+E000..U+E757 in order. The bytes 0x80,\n"
         "// 0xA0 and 0xFD..0xFF, which Windows passes through to code points of their own,\n"
         "// have no character here, as in the converter.\n"
         "//\n"
         "// Counts: " + n(c.single) + " single bytes (half-width katakana); double-byte codes: " +
         n(c.jis) + " JIS X 0208,\n// " + n(c.nec) + " NEC special characters (lead 0x87), " +
         n(c.nec_ibm) + " NEC-selected IBM extensions (0xED, 0xEE),\n// " + n(c.ibm) +
         " IBM extensions (0xFA..0xFC), " + n(c.user_defined) + " user-defined (0xF0..0xF9); " +
         n(c.distinct) + " distinct code points\n// besides the user-defined.\n"
         "// CRC-32 of the little-endian byte image: 0x" + gendata::hex(c.crc, 8) +
         "\n\n#include \"jtext/text_encoding.h\"\n\nnamespace jtext {\n\n"
         "const std::uint16_t _cp932tbl[cp932tbl_size] = {\n";
    // A line of eight entries at most, each lead byte's codes beginning a line of their own.
    std::size_t column = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const bool block = i == 0 || (i >= 0x80 && (i - 0x80) % jtext::cp932_trails == 0);
        if (block) {
            if (column != 0)
                s += "\n";
            column = 0;
            if (i == 0) {
                s += "    // bytes 0x80..0xFF\n";
            } else {
                const std::size_t place = (i - 0x80) / jtext::cp932_trails;
                s += "    // lead byte 0x" + gendata::hex(place < 31 ? 0x81 + place : 0xE0 + place - 31, 2) + "\n";
            }
        }
        s += column == 0 ? "    " : " ";
        s += "0x" + gendata::hex(table[i], 4) + ",";
        if (++column == 8) {
            s += "\n";
            column = 0;
        }
    }
    return s + (column != 0 ? "\n" : "") + "};\n\n}  // namespace jtext\n";
}

// The table, checked, as source text; "" when the converter is missing or a check fails.
std::string generated()
{
    iconv_t cd = gendata::cp932_open();
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        problem("the C library's iconv has no CP932 converter");
        return "";
    }
    static Table table;
    const bool built = build(cd, table);
    iconv_close(cd);
    Counts counts;
    if (built && measure(table, counts) && counts_hold(counts))
        return render(table, counts);
    problem("check values do not hold; table not written");
    return "";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        problem("usage: gen_cp932tbl <output file>");
        return 2;
    }
    const std::string text = generated();
    return !text.empty() && problem(gendata::write_file(argv[1], text)) ? 0 : 1;
}
