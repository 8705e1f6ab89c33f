// Quoting user text for a one-line message.
#pragma once

#include <cstddef>
#include <string>

namespace jtext {

// The longest quoted text, in characters shown between the quotes (the ellipsis included).
const std::size_t quoted_max = 60;

// `text` between single quotes, as every message shows an argument, a value or a file name:
// control bytes as escapes (\n, \t, \r, \x1b, \x7f, and C1 controls and the Unicode line and
// paragraph separators as their UTF-8 bytes), a backslash doubled, bytes that are not UTF-8 as
// \xNN, and valid UTF-8 as it is. Text longer than quoted_max characters keeps its start and
// its end (where a file name is), joined by "…", so that a message always stays one short line.
std::string quoted(const std::string& text);

}  // namespace jtext
