// User text in a message, as the command line, the reader and the page quote it.
#include <gtest/gtest.h>

#include <string>

#include "jtext/quoted.h"

namespace {

struct Shown {
    std::string text;
    std::string quoted;
};

// User text in a message: one line, no byte a terminal acts on, at most 60 characters shown.
TEST(Quoted, QuoteUserTextOnOneShortLine)
{
    // Beyond 60 characters: 29 of the start, the ellipsis and 30 of the end, never cutting an
    // escape or a character apart.
    const std::string a29(29, 'a'), z30(30, 'z');
    std::string newlines14, newlines15 = "\\n";
    for (int k = 0; k < 14; ++k)
        newlines14 += "\\n";
    newlines15 += newlines14;
    const Shown cases[] = {
        {"", "''"},
        {"chart.png", "'chart.png'"},
        {"1.5\n2", "'1.5\\n2'"},
        {"a\tb\rc", "'a\\tb\\rc'"},
        {"\x1b]0;title\x07\x1b[31mred", "'\\x1b]0;title\\x07\\x1b[31mred'"},
        {std::string("1.5\0<b>", 7), "'1.5\\x00<b>'"},
        {"del\x7f", "'del\\x7f'"},
        {"back\\slash", "'back\\\\slash'"},
        {"it's", "'it's'"},
        // UTF-8 as it is; bytes that are not UTF-8 as \xNN.
        {"\xe5\x85\x89 n=\xef\xbc\x91.\xef\xbc\x95", "'\xe5\x85\x89 n=\xef\xbc\x91.\xef\xbc\x95'"},
        {"caf\xe9", "'caf\\xe9'"},
        {"\xc3", "'\\xc3'"},
        {"\xc0\xaf", "'\\xc0\\xaf'"},            // overlong '/'
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},  // a surrogate
        {"\x80x", "'\\x80x'"},
        // C1 controls (CSI) and the line separator, valid UTF-8 as they are, are escaped too.
        {"\xc2\x9b" "31m", "'\\xc2\\x9b31m'"},
        {"a\xe2\x80\xa8" "b", "'a\\xe2\\x80\\xa8b'"},
        // Long text keeps its start and its end.
        {std::string(60, 'x'), "'" + std::string(60, 'x') + "'"},
        {a29 + "mm" + z30, "'" + a29 + "\u2026" + z30 + "'"},
        {a29 + std::string(100000, 'm') + z30, "'" + a29 + "\u2026" + z30 + "'"},
        {std::string(40, '\n'), "'" + newlines14 + "\u2026" + newlines15 + "'"},
        {a29 + "\x1b" + std::string(100, 'm') + "\x1b" + z30, "'" + a29 + "\u2026" + z30 + "'"},
        {std::string(28, 'a') + "\x1b" + std::string(100, 'm') + "\xe5\x85\x89" + std::string(29, 'z'),
         "'" + std::string(28, 'a') + "\u2026\xe5\x85\x89" + std::string(29, 'z') + "'"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(jtext::quoted(c.text), c.quoted);
    }
}

}  // namespace
