// The lab tools' texts: blanks filled, the line said first, and every text in both languages.
#include <gtest/gtest.h>

#include "lab/lab_text.h"

namespace {

using lab::Lang;
using lab::Note;
using lab::Text;

// One note is reused for the whole test, with its fields changed between calls, so the order of
// the statements matters: the second English check still holds the "3" put in fill[1] before the
// first.
TEST(LabText, FillsBlanksAndSaysTheLineFirst)
{
    Note note;
    // This text suits the check because its two languages use the fills in opposite order: English
    // says 2 and then 3, Japanese 3 and then 2. Filling the blanks by position instead of by
    // number would pass in one language and fail in the other.
    note.text = Text::field_count;
    note.line = 12;
    note.fill[0] = "2";
    note.fill[1] = "3";
    EXPECT_EQ(lab::words(note, Lang::en), "line 12: 2 fields where the header has 3");
    EXPECT_EQ(lab::words(note, Lang::ja), "12 行目: 見出しは 3 列なのに 2 個の値があります");
    note.line = 0;
    note.fill[0] = "{2}";  // a fill is never read as a blank
    EXPECT_EQ(lab::words(note, Lang::en), "{2} fields where the header has 3");
    // A default note gives an empty string, and the reader's tests compare with "" to see that a
    // file was accepted.
    EXPECT_EQ(lab::words(Note{}, Lang::ja), "");
}

TEST(LabText, EveryTextInBothLanguages)
{
    // The bound is Text::count, so a text added before it is checked without a change here.
    for (int k = 1; k < static_cast<int>(Text::count); ++k) {
        const auto text = static_cast<Text>(k);
        EXPECT_STRNE(lab::text_of(text, Lang::en), "") << k;
        EXPECT_STRNE(lab::text_of(text, Lang::ja), "") << k;
        // Equal strings would mean that one language was copied into the other and left
        // untranslated.
        EXPECT_STRNE(lab::text_of(text, Lang::en), lab::text_of(text, Lang::ja)) << k;
    }
}

// The spectrum reader's and the thickness fit's notes: each blank where its words put it, in
// both languages (the English the command line prints).
TEST(LabText, SpectrumAndThicknessNotesInBothLanguages)
{
    const struct {
        Text text;
        long line;
        const char* fill[3];
        const char* en;
        const char* ja;
    } cases[] = {
        {Text::wavelengths_not_rising, 9, {"400", "401"}, "line 9: the wavelengths must rise, 400 nm after 401 nm",
         "9 行目: 波長は短い順に並べてください (401 nm の次が 400 nm です)"},
        {Text::spectrum_row_numbers, 3, {"'a\\tb'"}, "line 3: expected two numbers, got 'a\\tb'",
         "3 行目: 二つの数が必要です (読んだ行: 'a\\tb')"},
        {Text::spectrum_too_few_rows, 0, {"2"}, "a spectrum needs three rows at least, the file has 2",
         "スペクトルには 3 行以上必要ですが、ファイルには 2 行しかありません"},
        {Text::dark_row_differs, 0, {"2", "500", "501"},
         "the wavelengths differ: row 2 of the sample is at 500 nm, of the dark spectrum at 501 nm",
         "波長が違います: 2 行目の波長が試料のスペクトルでは 500 nm、暗スペクトルでは 501 nm です"},
        {Text::reference_not_brighter, 0, {"500", "1", "2"},
         "at 500 nm the reference is no brighter than the dark (1 against 2)",
         "500 nm で参照スペクトルが暗スペクトルより明るくありません (1 と 2)"},
        {Text::too_few_wavelengths, 0, {"3", "2"}, "too few wavelengths: 3 for 2 parameters",
         "波長が少なすぎます: パラメーター 2 個に対して波長が 3 個です"},
        {Text::thickness_line, 0, {"612.3 ± 0.4 nm", "1"}, "d = 612.3 ± 0.4 nm (layer 1)",
         "膜厚 d = 612.3 ± 0.4 nm (第 1 層)"},
        {Text::thickness_values, 0, {"201", "0.002"}, "201 values, rms residual 0.002", "波長 201 個、残差の RMS 0.002"},
    };
    for (const auto& c : cases) {
        Note note;
        note.text = c.text;
        note.line = c.line;
        // Cases with fewer than three fills leave null pointers in the table, which become empty
        // strings here.
        for (int k = 0; k < 3; ++k)
            note.fill[k] = c.fill[k] != nullptr ? c.fill[k] : "";
        EXPECT_EQ(lab::words(note, Lang::en), c.en);
        EXPECT_EQ(lab::words(note, Lang::ja), c.ja);
    }
}

}  // namespace
