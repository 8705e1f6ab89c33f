// Text as a user types it, brought to the ASCII that the rules read: one folding for the lab's
// files and the indices of the field, the link and the command line.
#pragma once

#include <string>

namespace model {

// The UTF-8 text from `begin` to `end` with the full-width forms of ASCII (１．５, Ｒｓ, ％) and the
// ideographic space made ASCII, U+2212 made a minus, and blanks (space, tab) at either end
// trimmed. Any other byte stays as it is, an invalid sequence too.
std::string folded(const char* begin, const char* end);

}  // namespace model
