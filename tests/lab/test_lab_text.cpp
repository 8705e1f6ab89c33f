// The lab tools' texts: blanks filled, the line said first, and every text in both languages.
#include <gtest/gtest.h>

#include "lab/lab_text.h"

namespace {

using lab::Lang;
using lab::Note;
using lab::Text;

TEST(LabText, FillsBlanksAndSaysTheLineFirst)
{
    Note note;
    note.text = Text::field_count;
    note.line = 12;
    note.fill[0] = "2";
    note.fill[1] = "3";
    EXPECT_EQ(lab::words(note, Lang::en), "line 12: 2 fields where the header has 3");
    EXPECT_EQ(lab::words(note, Lang::ja), "12 行目: 見出しは 3 列なのに 2 個の値があります");
    note.line = 0;
    note.fill[0] = "{2}";  // a fill is never read as a blank
    EXPECT_EQ(lab::words(note, Lang::en), "{2} fields where the header has 3");
    EXPECT_EQ(lab::words(Note{}, Lang::ja), "");
}

TEST(LabText, EveryTextInBothLanguages)
{
    for (int k = 1; k < static_cast<int>(Text::count); ++k) {
        const auto text = static_cast<Text>(k);
        EXPECT_STRNE(lab::text_of(text, Lang::en), "") << k;
        EXPECT_STRNE(lab::text_of(text, Lang::ja), "") << k;
        EXPECT_STRNE(lab::text_of(text, Lang::en), lab::text_of(text, Lang::ja)) << k;
    }
}

}  // namespace
