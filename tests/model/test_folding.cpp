// Typed text folded to ASCII: the full-width forms of ! to ~ and nothing beside them, the
// ideographic space and the minus sign, blanks trimmed at the ends only, and every other byte,
// a broken sequence too, passed on as it is.
#include <gtest/gtest.h>

#include <string>

#include "model/folding.h"

namespace {

TEST(Folding, FullWidthFormsSpacesAndMinus)
{
    const struct {
        const char* what;
        std::string typed;
        std::string read;
    } cases[] = {
        {"full-width digits, point and percent", "\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95\xEF\xBC\x85", "1.5%"},
        {"the first and last of the range, ! and ~", "\xEF\xBC\x81\xEF\xBD\x9E", "!~"},
        {"full-width letters", "\xEF\xBC\xB2\xEF\xBD\x93", "Rs"},
        {"U+FF00 and U+FF5F lie outside it", "\xEF\xBC\x80\xEF\xBD\x9F", "\xEF\xBC\x80\xEF\xBD\x9F"},
        {"half-width katakana stay", "\xEF\xBD\xB1", "\xEF\xBD\xB1"},
        {"the ideographic space inside", "1\xE3\x80\x80" "2", "1 2"},
        {"U+2212 is a minus", "\xE2\x88\x92" "0.01", "-0.01"},
        {"blanks at the ends, ideographic ones too", " \t\xE3\x80\x80" "1.5 \xE3\x80\x80\t", "1.5"},
        {"only blanks", "\xE3\x80\x80 \t", ""},
        {"other text as it is", "入射角 (°)", "入射角 (°)"},
        {"a sequence cut short at the end", "1\xEF\xBC", "1\xEF\xBC"},
        {"a lead byte without continuations", "\xEF" "ab", "\xEF" "ab"},
        {"an ideographic space cut short", "\xE3\x80" "1", "\xE3\x80" "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(model::folded(c.typed.data(), c.typed.data() + c.typed.size()), c.read);
    }
}

// The end is where the text stops, not at a NUL and not beyond: a full-width form straddling
// the end is left whole.
TEST(Folding, ReadsUpToTheEndGiven)
{
    const std::string text = "\xEF\xBC\x91\xEF\xBC\x92";
    EXPECT_EQ(model::folded(text.data(), text.data() + 4), "1\xEF");
    const std::string with_nul("1\0" "2", 3);
    EXPECT_EQ(model::folded(with_nul.data(), with_nul.data() + 3), with_nul);
}

}  // namespace
