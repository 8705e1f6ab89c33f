// Reading a student's measurements: the files students really have (each encoding, the headers
// spreadsheets and hands write, titles, percent cells, powers) read to exact rows, and every
// kind of bad input one note naming its line, with the earlier measurements kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/state.h"
#include "model/csv.h"
#include "lab/measurements.h"

namespace {

using lab::Lang;
using lab::measurement_count;
using lab::measurement_lines;
using lab::measurements;
using lab::Note;
using lab::Text;

constexpr double no = -99;  // not measured

// One expected row: the angle in degrees and the readings as fractions, so 4.3 % is written 0.043.
// A member left out of the braces would be 0, which is a reading of zero; an unmeasured value has
// to be written as no.
struct Row {
    double angle, s, p, average;
};

// The return value is only the note. The rows go to the shared measurements, measurement_count and
// measurement_lines, which the next successful read replaces, so a test must check them before it
// reads another text.
Note read(const std::string& text, bool any_unit = false)
{
    lab::ReadOptions options;
    options.any_unit = any_unit;
    return lab::read_measurements(text.data(), text.size(), options);
}

// Compares by ==, with no tolerance: a cell such as 4.3% has to give the very double that the
// literal 0.043 gives. Only the angle and the three reflectances are looked at; transmittances and
// uncertainties are left to expect_measurements.
void expect_rows(const std::vector<Row>& want)
{
    // A wrong count ends this helper at once, so the loop cannot index rows that were not read. It
    // returns to the caller, which carries on with its next check.
    ASSERT_EQ(measurement_count, static_cast<int>(want.size()));
    // NaN equals nothing, itself included, so an unmeasured value is asked for with the marker no
    // and tested by isnan.
    auto same = [](double got, double w) { return w == no ? std::isnan(got) : got == w; };
    for (std::size_t k = 0; k < want.size(); ++k) {
        const lab::Measurement& m = measurements[k];
        EXPECT_TRUE(same(m.angle, want[k].angle) && same(m.s, want[k].s) && same(m.p, want[k].p) &&
                    same(m.average, want[k].average))
            << "row " << k << ": " << m.angle << " " << m.s << " " << m.p << " " << m.average;
    }
}

// UTF-8 text as UTF-16 with a byte order mark (the text has no characters beyond U+FFFF).
std::string utf16(const std::string& text, bool big_endian)
{
    std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t k = 0; k < text.size();) {
        // The unsigned type matters: where char is signed, a lead byte such as 0xCE would be
        // negative and fail both comparisons below.
        const auto b = static_cast<unsigned char>(text[k]);
        unsigned cp = b;
        std::size_t n = 1;
        // The lead byte tells the length, and each following byte adds six bits. θ is CE B8 in
        // UTF-8: 0x0E shifted left by 6 is 0x380, and 0x38 more makes 0x3B8. The following bytes
        // are read without a bounds check, so the text must be well-formed UTF-8.
        if (b >= 0xE0)
            cp = (b & 0x0Fu) << 12 | (text[k + 1] & 0x3Fu) << 6 | (text[k + 2] & 0x3Fu), n = 3;
        else if (b >= 0xC0)
            cp = (b & 0x1Fu) << 6 | (text[k + 1] & 0x3Fu), n = 2;
        const char hi = static_cast<char>(cp >> 8), lo = static_cast<char>(cp & 0xFF);
        // Appending a two-character string keeps zero bytes, which a C string would end at: the
        // letter a is 00 61 in big-endian order and 61 00 in little-endian.
        out += big_endian ? std::string{hi, lo} : std::string{lo, hi};
        k += n;
    }
    return out;
}

TEST(Measurements, FilesStudentsHave)
{
    // The UTF-16 LE case starts from text that already has a byte order mark, which utf16 converts
    // after writing its own; erase(2, 2) takes the second one out. The radian case repeats the
    // conversion as 0.5 * 180 / π, about 28.65 degrees, since expect_rows allows no rounding
    // difference.
    const struct {
        const char* what;
        std::string text;
        std::vector<Row> rows;
        std::vector<long> lines = {};  // checked where given
    } cases[] = {
        {"commas", "angle,Rs,Rp\n10,0.05,0.04\n20,0.06,0.03\n", {{10, 0.05, 0.04, no}, {20, 0.06, 0.03, no}}, {2, 3}},
        {"any order and case, other columns ignored", "note,RP,Angle,rs\nx,0.04,10,0.05\n", {{10, 0.05, 0.04, no}}},
        {"percent columns", "angle,Rp%,R %\n56.3,0.5,7.5\n", {{56.3, no, 0.005, 0.075}}},
        {"semicolons with decimal commas, CRLF, UTF-8 byte order mark",
         "\xEF\xBB\xBF" "angle;Rs;Rp\r\n12,5;0,042;0,037\r\n", {{12.5, 0.042, 0.037, no}}},
        {"tabs", "angle\tR\n0\t0.04\n90\t1\n", {{0, no, no, 0.04}, {90, no, no, 1}}},
        {"empty cells, blank and comment lines, quotes, blanks",
         "# lab 3, group B\n\n\"angle\", \"Rs\" ,Rp\n# warm-up\n 30 ,,0.02\n40,\"0.07\",\n\n",
         {{30, no, 0.02, no}, {40, 0.07, no, no}}, {5, 6}},
        {"exponents and signs", "angle,Rp\n+56,5E-05\n57,1e-4\n", {{56, no, 5e-5, no}, {57, no, 1e-4, no}}},
        {"no final newline", "angle,Rs\n10,0.05", {{10, 0.05, no, no}}},
        {"UTF-16 LE, 角度(°), degree signs, decimal commas in a tab file",
         utf16("\xEF\xBB\xBF角度(°)\tRs\tRp\n10°\t0.04\t0.03\n20度\t0,05\t0,02\n", false).erase(2, 2),
         {{10, 0.04, 0.03, no}, {20, 0.05, 0.02, no}}},
        {"UTF-16 BE, θ, CR alone", utf16("θ;R_avg;T_avg\r12,5;0,04;0,96\r\r13;0,05;0,95\r", true),
         {{12.5, no, no, 0.04}, {13, no, no, 0.05}}, {2, 4}},
        {"Shift_JIS: 入射角,反射率(%),メモ with full-width digits",
         "\x93\xFC\x8E\xCB\x8A\x70,\x94\xBD\x8E\xCB\x97\xA6(%),\x83\x81\x83\x82\n"  // 入射角,反射率(%),メモ
         "10,4.3,\x83\x4B\x83\x89\x83\x58\n"                                        // 10,4.3,ガラス
         "\x82\x51\x82\x4F\x81\x44\x82\x54,\x82\x54,\n",                            // ２０．５,５,
         {{10, no, no, 0.043}, {20.5, no, no, 0.05}}, {2, 3}},
        {"header styles with units", "angle (deg),Rs (%),Rp [%]\n10,4,3\n", {{10, 0.04, 0.03, no}}},
        {"an angle in radians by its unit", "angle (rad),Rs\n0.5,0.05\n", {{0.5 * 180 / 3.14159265358979323846, 0.05, no, no}}},
        {"unit in brackets and after a space", "angle[deg];Rs %;R_p\n10;4;0,03\n", {{10, 0.04, 0.03, no}}},
        {"angle of incidence, s and p", "Angle of incidence,s,p\n10,0.05,0.04\n", {{10, 0.05, 0.04, no}}},
        {"the export's own header", "angle_deg,Rs,Rp,R_avg,T_avg\n0.2,0.25,0.5,0.375,0.625\n",
         {{0.2, 0.25, 0.5, 0.375}}},
        {"a title row, empty rows, trailing cells",
         "Lab 3: a glass block,,,\n,,,\nangle,Rs,Rp,\n10,0.05,0.04,,\n,,,\n20,0.06,,\n",
         {{10, 0.05, 0.04, no}, {20, 0.06, no, no}}, {4, 6}},
        {"percent cells", "angle,Rs,Rp\n10,4.3%,0.04\n20,5 %,\n", {{10, 0.043, 0.04, no}, {20, 0.05, no, no}}},
        {"a quoted decimal comma in a comma file", "angle,Rs %\n10,\"4,3\"\n\"12,5\",\"5\"\n",
         {{10, 0.043, no, no}, {12.5, 0.05, no, no}}},
        {"a doubled quote inside quotes", "angle,Rs,memo\n10,0.05,\"the \"\"good\"\" one, again\"\n",
         {{10, 0.05, no, no}}},
        {"runs of spaces", "  angle   Rs  Rp\n  10   0.05  0,04\n20 0.06 0.03  \n",
         {{10, 0.05, 0.04, no}, {20, 0.06, 0.03, no}}},
        // Spaces as separators: a title of words that name both columns is no header, since every
        // field of a header must be a column; quotes keep a name's spaces, or a cell's.
        {"a title above a header of spaces", "Rs and Rp against angle\nangle Rs Rp\n10 0.05 0.04\n",
         {{10, 0.05, 0.04, no}}, {3}},
        {"quoted names and cells among spaces", "\"angle of incidence\"  Rs \"Rp (%)\"\n10 \"0.05\"  \"4\" \n\"20\" 0.06 3\n",
         {{10, 0.05, 0.04, no}, {20, 0.06, 0.03, no}}, {2, 3}},
        {"full-width digits, signs and names",
         "\xEF\xBC\xA1ngle,\xEF\xBC\xB2s\n\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x95,"  // Ａngle,Ｒs / １０．５,
         "\xEF\xBC\x8D\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x90\xEF\xBC\x91\n",                   // －０．０１
         {{10.5, -0.01, no, no}}},
        {"powers with the incident power", "angle,Ps (mW),Pp (mW),P0 (mW)\n10,1,0.5,8\n20,,2,8\n",
         {{10, 0.125, 0.0625, no}, {20, no, 0.25, no}}},
        {"detector currents: I with I0", "angle\tI\tI0\n10\t2\t16\n", {{10, no, no, 0.125}}},
        {"P beside P0 is the unpolarised power", "angle,P,P0\n10,1,4\n", {{10, no, no, 0.25}}},
        {"readings from -5 % to 105 % are noise", "angle,Rs,Rp%\n10,-0.05,105\n20,1.05,-5\n",
         {{10, -0.05, 1.05, no}, {20, 1.05, -0.05, no}}},
        {"a row of notes only is skipped", "angle,Rs,memo\n10,0.05,a\n,,a note\n", {{10, 0.05, no, no}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Note note = read(c.text);
        // The note is compared as words, not by its code, so that a failure prints the reader's
        // own complaint.
        EXPECT_EQ(words(note, Lang::en), "");
        expect_rows(c.rows);
        // The loop runs over the expected lines, so a case that lists none checks only its rows.
        for (std::size_t k = 0; k < c.lines.size(); ++k)
            EXPECT_EQ(measurement_lines[k], c.lines[k]) << "row " << k;
    }
}

// Readings in any unit, for a fit with a free scale: taken as they are without an incident
// column, divided by it beside one; angles are checked as ever.
TEST(Measurements, ReadingsInAnyUnit)
{
    // Neither 1.7 nor -3 could be a reflectance; with any_unit they are kept as they stand.
    ASSERT_EQ(read("angle,V\n10,1.7\n20,-3\n", true).text, Text::none);
    expect_rows({{10, no, no, 1.7}, {20, no, no, -3}});
    ASSERT_EQ(read("angle,Vs,V0\n10,1,8\n", true).text, Text::none);
    expect_rows({{10, 0.125, no, no}});
    // An incident column turns the reading into a reflectance again, so its limits return even
    // with any_unit: 9 / 8 = 1.125 is above 1.05.
    EXPECT_EQ(words(read("angle,Vs,V0\n10,9,8\n", true), Lang::en),
              "line 2: the reflectance '9' / '8' is outside -5 to 105 %");
    EXPECT_EQ(words(read("angle,V\n95,1.7\n", true), Lang::en), "line 2: the angle '95' is outside 0 to 90 degrees");
    // The first reading of this test once more, now without any_unit: the same 1.7 is refused,
    // with advice on how to mark the column.
    EXPECT_EQ(words(read("angle,V\n10,1.7\n"), Lang::en),
              "line 2: the reading '1.7' is above 1: mark its column as percent (such as Rs %) or give the "
              "incident power (such as P0)");
}

// reflectance-export csv's output read back: every double as it was written.
TEST(Measurements, TheExportsCsvReadsBack)
{
    // The rows are made by the model and not typed in, so the test follows the export's format: a
    // change to the header or the digits written shows here as a failed read or an unequal double.
    const std::vector<model::Row> rows = model::curve_rows(1.5, 1);
    const std::string text = model::csv_text(rows);

    ASSERT_EQ(read(text).text, Text::none);
    ASSERT_EQ(measurement_count, static_cast<int>(rows.size()));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const lab::Measurement& m = measurements[k];
        // Dividing tenths by 10 rounds once, to the same double that the text 0.6 reads as. The
        // product 3 * 0.2 is 0.6000000000000001 and would fail the exact comparison.
        EXPECT_EQ(m.angle, rows[k].tenths / 10.0) << k;  // the decimal written, 0.6 for 3 * 0.2
        EXPECT_EQ(m.s, rows[k].s) << k;
        EXPECT_EQ(m.p, rows[k].p) << k;
        EXPECT_EQ(m.average, rows[k].average) << k;
    }
}

// Each bad text is read straight after a good one, so two things are checked at once: the note
// says what is wrong and where, and the good file's single row is still there. A reader that
// stored rows as it went, before it had accepted the whole file, would fail the second check.
TEST(Measurements, BadInputIsOneNoteAndChangesNothing)
{
    std::string many = "angle,Rs\n";
    for (int k = 0; k < 10001; ++k)
        many += "45,0.05\n";
    // The angle, Rs and c0 to c62 make 65 columns, and the case below adds x for 66, past the
    // limit of 64.
    std::string wide = "angle,Rs";
    for (int k = 0; k < 63; ++k)
        wide += ",c" + std::to_string(k);
    const std::string utf16_lone_surrogate = std::string("\xFF\xFE" "a\0\n\0" "\x00\xD8" "b\0", 10);
    // Several cases stand just past a limit that FilesStudentsHave reaches: -0.06 and 105.1 % are
    // refused where -0.05 and 105 % are read. The limits are worded in the column's own unit, as
    // fractions or as percent. A decimal comma in a comma file shows up as a field too many:
    // 10,0,05 has 3 fields under a header of 2. The text with a zero byte needs its length, 18,
    // for the same reason as the string above.
    const struct {
        std::string text;
        std::string said;  // in English
    } cases[] = {
        {"", "no line names an angle column and a reading column, such as angle,Rs,Rp"},
        {"\n# only a comment\nLab 3\n", "no line names an angle column and a reading column, such as angle,Rs,Rp"},
        {"angle,Rs\n", "the file holds no measurements below its header"},
        {"Rs,Rp\n0.1,0.2\n", "line 1: a reading but no angle column (such as angle or 入射角) in the header"},
        {"Lab 3\nangle,X\n10,0.9\n",
         "line 2: an angle but no column of readings (such as Rs, Rp, R or 反射率) in the header"},
        {"angle,Rs,θ\n1,0.1,1\n", "line 1: two columns for the same reading: 'angle' and 'θ'"},
        {"angle,Rs,Rs (%)\n10,0.1,10\n", "line 1: two columns for the same reading: 'Rs' and 'Rs (%)'"},
        {"angle;Rp;Pp;P0\n", "line 1: two columns for the same reading: 'Rp' and 'Pp'"},
        {wide + ",x\n", "line 1: more than 64 columns"},
        {"angle,Rs,Rp\n10,0.05\n", "line 2: 2 fields where the header has 3"},
        {"angle,Rs\n10,0,05\n", "line 2: 3 fields where the header has 2"},
        {"angle,Rs\n10,\"0.05\n", "line 2: a quote (\") that does not close its field"},
        {"angle,Rs\n10,\"0.05\"x\n", "line 2: a quote (\") that does not close its field"},
        {"angle Rs\n10 \"0.05\"x\n", "line 2: a quote (\") that does not close its field"},
        {"angle Rs Rp\n10 0.05 0.04 9\n", "line 2: 4 fields where the header has 3"},
        // A header of spaces that names both columns beside a word that is none: the word is
        // what keeps it from being the header, not a missing column.
        {"angle (deg) Rs Rp\n10 0.05 0.04\n",
         "line 1: the fields are separated by spaces and '(deg)' is no column name: write only column names "
         "(such as angle Rs% Rp%) or separate the fields with commas"},
        {"\"angle\" Rs \"Rp\" memo\n", "line 1: the fields are separated by spaces and 'memo' is no column name: "
         "write only column names (such as angle Rs% Rp%) or separate the fields with commas"},
        {"angle Rs Rp\n10   0.05 \n", "line 2: 2 fields where the header has 3"},
        {"angle,Rs\n10,abc\n", "line 2: 'abc' is not a number"},
        {"angle,Rs\n10,0x1p-3\n", "line 2: '0x1p-3' is not a number"},
        {"angle,Rs\n10,nan\n", "line 2: 'nan' is not a number"},
        {"angle,Rs\n10,1e999\n", "line 2: '1e999' is not a number"},
        {"angle,Rs\n10%,0.05\n", "line 2: '10%' is not a number"},
        {"angle,Rs\n,0.05\n", "line 2: no angle"},
        {"angle,Rs\n\n# c\n95,0.05\n", "line 4: the angle '95' is outside 0 to 90 degrees"},
        {"angle,Rs\n-1,0.05\n", "line 2: the angle '-1' is outside 0 to 90 degrees"},
        {"angle,Rs\n10,1.2\n",
         "line 2: the reading '1.2' is above 1: mark its column as percent (such as Rs %) or give the incident "
         "power (such as P0)"},
        {"angle,Rs\n10,-0.06\n", "line 2: the reflectance '-0.06' is outside -0.05 to 1.05"},
        {"angle,Rs%\n10,105.1\n", "line 2: the reflectance '105.1' is outside -5 to 105 %"},
        {"angle,Rs\n10,-6%\n", "line 2: the reflectance '-6%' is outside -5 to 105 %"},
        {"angle,Ps,P0\n10,9,8\n", "line 2: the reflectance '9' / '8' is outside -5 to 105 %"},
        {"angle,Ps,P0\n10,1,\n", "line 2: no incident reading in column 'P0'"},
        {"angle,Ps,P0\n10,1,0\n", "line 2: the incident reading '0' is not above 0"},
        {"angle,Rs\n10,\xff\n",
         "line 2: characters in no known encoding (UTF-8, UTF-16 or Shift_JIS): save the file as \"CSV UTF-8\""},
        {std::string("angle,Rs\n10,0.05\0\n", 18), "line 2: the control byte 0x00, which no text file holds"},
        {"angle,Rs\n10,\x1b[31m\n", "line 2: the control byte 0x1B, which no text file holds"},
        {"# \x93\xFC\x8E\xCB\x8A\x70\nangle,Rs\n10,0.05\x7F\n", "line 3: the control byte 0x7F, which no text file holds"},
        // Shift_JIS from line 1 (入射角), with a code that has no character on line 3: the encoding
        // that reads further names the line.
        {"\x93\xFC\x8E\xCB\x8A\x70,Rs\n10,0.05\n20,\x85\x40\n",
         "line 3: characters in no known encoding (UTF-8, UTF-16 or Shift_JIS): save the file as \"CSV UTF-8\""},
        {utf16_lone_surrogate,
         "line 2: characters in no known encoding (UTF-8, UTF-16 or Shift_JIS): save the file as \"CSV UTF-8\""},
        {many, "line 10002: more than 10000 rows of values"},
        {std::string((1 << 20) + 1, '#'), "the file is larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        // Read afresh for each case, so that a bad text wrongly accepted spoils only its own case
        // and not those after it.
        ASSERT_EQ(read("angle,Rs\n10,0.05\n").text, Text::none);
        SCOPED_TRACE(c.said);
        const Note note = read(c.text);
        EXPECT_EQ(words(note, Lang::en), c.said);
        // A note has to stay on one line in Japanese too, whatever it quotes from the file.
        EXPECT_EQ(words(note, Lang::ja).find('\n'), std::string::npos);
        expect_rows({{10, 0.05, no, no}});
    }
    // Exactly the most rows there may be.
    many.resize(many.size() - 8);
    // A row is 8 bytes with its line end, so the shortened text has lost exactly its last row and
    // holds 10000. The table above has its own copy of the longer text.
    EXPECT_EQ(read(many).text, Text::none);
    EXPECT_EQ(measurement_count, 10000);
}

// Shift_JIS as Excel on Windows saves it (CP932): the NEC and IBM extensions, wherever they
// stand, and the user-defined characters (外字, leads 0xF0..0xF9) kept in a title or a memo
// column but refused where the reader needs to read them.
TEST(Measurements, ShiftJisAsWindowsSavesIt)
{
    // The string holds no comma, quote or line end, so it stays within one field wherever a case
    // puts it.
    const std::string every_range =
        "\x87\x90\x87\x9C\x87\x40 \xEE\xF9\xED\x40 \xFA\x40\xFA\x56\xFA\x57\xFA\xB1\xFB\xFC";
    const std::string header = "\x93\xFC\x8E\xCB\x8A\x70,Rs,\x83\x81\x83\x82\n";  // 入射角,Rs,メモ
    const std::string gaiji = "\xF0\x40";
    // The same character is tried in places the reader may pass over, a title and a memo cell, and
    // in places it has to understand, the header's names and a number. Only the latter are
    // refused, each with the line it stands on.
    const struct {
        const char* what;
        std::string text;
        std::string said;  // in English; "" for the rows 10 and 20 read
    } cases[] = {
        {"in a title line", every_range + "\n" + header + "10,0.05,\n20,0.06,\n", ""},
        {"in the memo column", header + "10,0.05," + every_range + "\n20,0.06,\xFB\xFC\x8B\xB4\n", ""},
        {"user-defined in a title and a memo", "Lab " + gaiji + "\n" + header + "10,0.05," + gaiji + "\n20,0.06,\n",
         ""},
        {"user-defined in the header's memo name", "Lab\n\x93\xFC\x8E\xCB\x8A\x70,Rs,\x83\x81" + gaiji +
         "\n10,0.05,\n",
         "line 2: a user-defined character (外字) in the header or a value: only a title or a memo column may hold one"},
        {"user-defined in the angle's name", "\x93\xFC" + gaiji + ",Rs\n10,0.05\n",
         "line 1: a user-defined character (外字) in the header or a value: only a title or a memo column may hold one"},
        {"user-defined in a number", header + "10,0.05,\n20,0.0" + gaiji + ",\n",
         "line 3: a user-defined character (外字) in the header or a value: only a title or a memo column may hold one"},
    };
    for (const auto& c : cases) {
        // Angle 1 occurs in none of the cases, so after a refusal the row found below can only be
        // the one read here.
        ASSERT_EQ(read("angle,Rs\n1,0.01\n").text, Text::none);
        SCOPED_TRACE(c.what);
        const Note note = read(c.text);
        EXPECT_EQ(words(note, Lang::en), c.said);
        if (c.said.empty())
            expect_rows({{10, 0.05, no, no}, {20, 0.06, no, no}});
        else
            expect_rows({{1, 0.01, no, no}});
    }
}

// Every value of the rows read, uncertainties and transmittances too; NaN where not measured.
void expect_measurements(const std::vector<lab::Measurement>& want)
{
    ASSERT_EQ(measurement_count, static_cast<int>(want.size()));
    // The values compared here have been through divisions and conversions, so they may differ by
    // one part in 10^12. The tolerance is relative: where 0 is expected it is 0 too, so an
    // uncertainty of 0, meaning none, must be exactly 0. NaN is tested first because a comparison
    // with it is false.
    auto same = [](double got, double w) { return std::isnan(w) ? std::isnan(got) : std::fabs(got - w) <= 1e-12 * std::fabs(w); };
    for (std::size_t k = 0; k < want.size(); ++k) {
        const lab::Measurement& m = measurements[k];
        bool all = same(m.angle, want[k].angle);
        // Goes through the readings by column number, so transmittances are compared along with
        // reflectances, each with its uncertainty.
        for (int c = 0; c < lab::value_columns; ++c)
            all = all && same(lab::reading(m, c), lab::reading(want[k], c)) && same(m.uncertainty[c], want[k].uncertainty[c]);
        EXPECT_TRUE(all) << "row " << k << ": " << m.angle << " " << m.s << " " << m.p << " " << m.average << " "
                         << m.ts << " " << m.tp << " " << m.taverage << " u " << m.uncertainty[0] << " "
                         << m.uncertainty[1] << " " << m.uncertainty[2];
    }
}

// The mark of an unmeasured value in a lab::Measurement, as no is in a Row. The two cannot be
// exchanged: expect_measurements would take no for a reading of -99, and expect_rows would find
// nothing equal to NaN.
const double none = std::nan("");

// A row of one reading: its angle, its column, the value and its uncertainty (0: none).
lab::Measurement one(double angle, int column, double value, double u = 0)
{
    // The braces set the angle and the three reflectances; the transmittances and uncertainties
    // keep the defaults of Measurement.
    lab::Measurement m{angle, none, none, none};
    // reading gives access to the member itself, so the assignment changes the row.
    lab::reading(m, column) = value;
    m.uncertainty[column] = u;
    return m;
}

// Transmittances and uncertainties beside or instead of reflectances, angles in radians by their
// unit, and a time column T that is no transmittance.
TEST(Measurements, TransmittancesUncertaintiesAndRadians)
{
    lab::Measurement two{10, 0.05, 0.04, none};
    two.uncertainty[lab::rs_value] = 0.002, two.uncertainty[lab::rp_value] = 0.003;
    lab::Measurement ts_tp{10, none, none, none};
    ts_tp.ts = 0.95, ts_tp.tp = 0.96;
    // An uncertainty belongs to the reading its name gives, wherever it stands, or else to the
    // reading on its left. It is scaled as that reading is: under Rs % the 0.2 becomes 0.002, and
    // beside P0 = 8 the power 1 ± 0.1 becomes 0.125 ± 0.0125. Case separates T, a transmittance,
    // from t, the time.
    const struct {
        const char* what;
        std::string text;
        std::vector<lab::Measurement> rows;
    } cases[] = {
        {"σ right of its reading, u(Rp) by name", "angle,Rs,σ,Rp,u(Rp)\n10,0.05,0.002,0.04,0.003\n", {two}},
        {"named after it, before it", "angle,u_Rp,Rs,Rs err,Rp\n10,0.003,0.05,0.002,0.04\n", {two}},
        {"percent from the reading's column", "angle,Rs %,±\n10,5,0.2\n", {one(10, lab::rs_value, 0.05, 0.002)}},
        {"a power's over the incident one", "angle,Ps,σPs,P0\n10,1,0.1,8\n", {one(10, lab::rs_value, 0.125, 0.0125)}},
        {"an empty uncertainty is none", "angle,Rs,σ\n10,0.05,\n", {one(10, lab::rs_value, 0.05)}},
        {"Ts and Tp %", "angle,Ts,Tp %\n10,0.95,96\n", {ts_tp}},
        {"T and 透過率 beside R", "入射角,R,透過率\n10,0.04,0.96\n", {[] {
             lab::Measurement m{10, none, none, 0.04};
             m.taverage = 0.96;
             return m;
         }()}},
        {"radians", "angle (rad),T\n0.5,0.9\n", {one(0.5 * 180 / 3.14159265358979323846, lab::t_value, 0.9)}},
        {"t (s) is the time", "t (s),angle,Rs\n1,10,0.05\n", {one(10, lab::rs_value, 0.05)}},
        {"a lone lower-case t is the time too", "angle,Rs,t\n10,0.05,3.5\n", {one(10, lab::rs_value, 0.05)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(words(read(c.text), Lang::en), "");
        expect_measurements(c.rows);
        // Read with the default options, these files leave no notes of what each column was taken
        // as.
        EXPECT_TRUE(lab::column_notes.empty());
    }
    // A 0 in a Measurement means no uncertainty, so a written 0 is refused and not taken for that;
    // an empty cell, as in the table above, is how a file says none.
    EXPECT_EQ(words(read("angle,Rs,σ\n10,0.05,0\n"), Lang::en), "line 2: the uncertainty '0' is not above 0");
    // σ takes the reading on its left, Rs, and u(Rs) then names the same one, so the two collide.
    EXPECT_EQ(words(read("angle,Rs,σ,u(Rs)\n10,0.05,0.1,0.1\n"), Lang::en),
              "line 1: two columns for the same reading: 'σ' and 'u(Rs)'");
}

// Like read, but with the caller's options in full, for the runs, the arm and the column names.
lab::Note read_with(const std::string& text, const lab::ReadOptions& options)
{
    return lab::read_measurements(text.data(), text.size(), options);
}

// Options for a logger's file: which run holds which light, with "" for a light that is not
// assigned. any_unit is set because such files hold lux or volts, which the limits of a
// reflectance would refuse.
lab::ReadOptions runs(const char* s, const char* p, const char* unpolarised = "")
{
    lab::ReadOptions o;
    o.any_unit = true;
    o.s_run = s, o.p_run = p, o.unpolarised_run = unpolarised;
    return o;
}

// A data logger's exports and a board's serial lines: each run's rows, the runs chosen by name,
// and what each column was taken as.
TEST(Measurements, LoggerFilesAndSerialLines)
{
    const double rad = 180 / 3.14159265358979323846;
    // The angle column is the detector arm's, which turns through twice the angle of incidence: 60
    // in the file is read as 30.
    lab::ReadOptions arm = runs("", "");
    arm.arm = true;
    // With the columns named here the text needs no header, and its first line may already be
    // data. A line such as "ready" is passed over, while a line with too few numbers is refused,
    // as the second table shows.
    lab::ReadOptions serial = runs("", "");
    serial.columns = "angle,s,p";
    lab::ReadOptions serial_r = serial;
    serial_r.columns = "angle,r,σ";
    const std::string two_runs = "Angle (°) Run #1,Light Intensity (lx) Run #1,Angle (rad) Run #2,Light Intensity (lx) Run #2\n"
                                 "10,120,0.5,80\n20,130,,\n";
    // A run may be named loosely: "2", "run 2" and "Run #2" choose the same one. With no run
    // named, a file that holds a single run is taken as unpolarised light. Angles may be negative
    // here, since a scan can cross 0.
    const struct {
        const char* what;
        std::string text;
        lab::ReadOptions options;
        std::vector<lab::Measurement> rows;
        std::vector<long> lines;
        std::vector<std::string> notes;  // the first few, in English
    } cases[] = {
        {"runs side by side, degrees and radians, ragged", two_runs, runs("Run #1", "2"),
         {one(10, lab::rs_value, 120), one(0.5 * rad, lab::rp_value, 80), one(20, lab::rs_value, 130)}, {2, 2, 3},
         {"'Angle (°) Run #1': the angle of incidence in degrees", "'Light Intensity (lx) Run #1': the readings of s light",
          "'Angle (rad) Run #2': the angle of incidence in radians", "'Light Intensity (lx) Run #2': the readings of p light"}},
        {"one run of two offered", two_runs, runs("", "", "run 2"), {one(0.5 * rad, lab::r_value, 80)}, {2}, {}},
        {"the only run is unpolarised; a scan across 0", "Latest: Angle (°),Latest: Light Intensity (lux)\n-10,5\n80,7\n",
         runs("", ""), {one(-10, lab::r_value, 5), one(80, lab::r_value, 7)}, {2, 3},
         {"'Latest: Angle (°)': the angle of incidence in degrees",
          "'Latest: Light Intensity (lux)': the readings of unpolarised light"}},
        {"a shared angle, time ignored, semicolons and decimal commas",
         "Time (s);Angle (°);Run 1: Voltage (V);Run 2: Voltage (V)\n0,5;10,5;1,25;0,75\n", runs("Run 1", "run 2"),
         {one(10.5, lab::rs_value, 1.25), one(10.5, lab::rp_value, 0.75)}, {2, 2},
         {"'Angle (°)': the angle of incidence in degrees", "'Run 1: Voltage (V)': the readings of s light",
          "'Run 2: Voltage (V)': the readings of p light"}},
        {"Japanese words, a byte order mark, tabs",
         "\xEF\xBB\xBF時間 (s)\t角度 (°) 実行 #1\t照度 (lx) 実行 #1\t角度 (rad) ラン 2\t光の強さ (lx) ラン 2\n"
         "0\t30\t400\t0.1\t300\n",
         runs("1", "2"), {one(30, lab::rs_value, 400), one(0.1 * rad, lab::rp_value, 300)}, {2, 2}, {}},
        {"the detector arm's angle", "Angle (°),Voltage (V)\n60,2\n", arm, {one(30, lab::r_value, 2)}, {2},
         {"'Angle (°)': the detector arm's angle in degrees, twice the angle of incidence"}},
        {"an uncertainty column", "Angle (°),Voltage (V),σ Voltage (V)\n10,2,0.1\n", runs("", ""),
         {one(10, lab::r_value, 2, 0.1)}, {2}, {}},
        {"a title above", "Rotary sensor lab\nAngle (°),電圧 (V)\n10,2\n", runs("", ""), {one(10, lab::r_value, 2)}, {3}, {}},
        {"serial lines, a greeting skipped", "ready\n30.0,512,498\n40.0 530 470\n", serial,
         {lab::Measurement{30, 512, 498, none}, lab::Measurement{40, 530, 470, none}}, {2, 3},
         {"'angle': the angle of incidence in degrees", "'s': the readings of s light", "'p': the readings of p light"}},
        {"key=value pairs", "angle=30.0 s=512 p=498\nangle=40,s=530\n", serial,
         {lab::Measurement{30, 512, 498, none}, lab::Measurement{40, 530, none, none}}, {1, 2}, {}},
        {"an uncertainty beside the reading", "30.0\t0.04\t0.002\n", serial_r, {one(30, lab::r_value, 0.04, 0.002)}, {1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(words(read_with(c.text, c.options), Lang::en), "");
        expect_measurements(c.rows);
        for (std::size_t k = 0; k < c.lines.size(); ++k)
            EXPECT_EQ(measurement_lines[k], c.lines[k]) << "row " << k;
        // There may be more notes than the case lists, but not fewer, or the loop below would
        // index past the end.
        ASSERT_GE(lab::column_notes.size(), c.notes.size());
        for (std::size_t k = 0; k < c.notes.size(); ++k)
            EXPECT_EQ(words(lab::column_notes[k], Lang::en), c.notes[k]);
    }

    lab::ReadOptions bad_columns = serial;
    bad_columns.columns = "angle,q";
    lab::ReadOptions no_angle = serial;
    no_angle.columns = "s,p";
    // A file of two runs with none chosen is refused, because nothing in it says which light each
    // run had. The angle's limits are -90 to 90 here, so -95 is still outside. In the last case
    // the long name is cut before a three-byte character, so that no part of one is printed.
    const struct {
        std::string text;
        lab::ReadOptions options;
        std::string said;
    } refused[] = {
        {two_runs, runs("", ""),
         "the file holds the runs 'Run #1', 'Run #2': say which light each is with --s RUN, --p RUN or --unpolarised RUN"},
        {two_runs, runs("3", ""), "no run '3' in the file, which holds 'Run #1', 'Run #2'"},
        {"Angle (°),Voltage (V)\n-95,2\n", runs("", ""), "line 2: the angle '-95' is outside -90 to 90 degrees"},
        {"Angle (°),Voltage (V)\n10,x\n", runs("", ""), "line 2: 'x' is not a number"},
        {"Angle (°),Voltage (V)\n10,2\n", lab::ReadOptions{},
         "line 2: the reading '2' is above 1: mark its column as percent (such as Rs %) or give the incident power "
         "(such as P0)"},
        {"30,1,2\n", bad_columns, "'q' is no column: name them angle, s, p, r, ts, tp, t, or - for one to skip"},
        {"30,1,2\n", no_angle, "the columns need an angle and a reading, such as angle,s,p"},
        {"30,1,2\n40,1\n", serial, "line 2: 2 numbers where the columns are 3"},
        {"30,1,2\n", runs("", ""), "no line names an angle column and a reading column, such as angle,Rs,Rp"},
        // The runs listed stay one short line, however many and however long their names.
        {"Run 1: Angle,Run 1: Voltage,Run 2: Angle,Run 2: Voltage,Run 3: Angle,Run 3: Voltage,Run 4: Angle,"
         "Run 4: Voltage\n",
         runs("", ""), "the file holds the runs 'Run 1', 'Run 2', 'Run 3', …: say which light each is with --s RUN, --p "
                       "RUN or --unpolarised RUN"},
        {"a very long name of a r\xE3\x81\x82\xE3\x81\x82: Angle,a very long name of a r\xE3\x81\x82\xE3\x81\x82: Voltage\n",
         runs("9", ""), "no run '9' in the file, which holds 'a very long name of a r…'"},
    };
    for (const auto& c : refused) {
        // Read with the default options, while most of the cases use others, so the check below
        // also shows that a refusal under different options keeps the earlier row.
        ASSERT_EQ(read("angle,Rs\n10,0.05\n").text, Text::none);
        SCOPED_TRACE(c.said);
        EXPECT_EQ(words(read_with(c.text, c.options), Lang::en), c.said);
        expect_rows({{10, 0.05, no, no}});
    }
}

// A few notes word for word in Japanese, chosen for what they must carry over: two quoted names, a
// reading, a control byte in hex and a word from the header. The bad files above check only that
// the Japanese has no line end.
TEST(Measurements, ProblemsInJapanese)
{
    EXPECT_EQ(words(read("angle,Rs,Rs (%)\n10,0.1,10\n"), Lang::ja), "1 行目: 'Rs' と 'Rs (%)' は同じ測定値の列です");
    EXPECT_EQ(words(read("角度,反射率\n10,4\n"), Lang::ja),
              "2 行目: 測定値 '4' が 1 を超えています。百分率なら列名に % を付け (例: Rs %)、"
              "パワーの値なら入射光の列 (例: P0) を加えてください");
    EXPECT_EQ(words(read("angle,Rs\n10,\x1b\n"), Lang::ja), "2 行目: テキストファイルにはない制御文字 0x1B があります");
    // Spaces separate the fields here, so "(deg)" becomes a field of its own; in a comma file
    // "angle (deg)" is one name and is read.
    EXPECT_EQ(words(read("angle (deg) Rs\n10 0.05\n"), Lang::ja),
              "1 行目: 見出しが空白で区切られていて、'(deg)' は列名ではありません。列名だけを書くか "
              "(例: angle Rs% Rp%)、コンマで区切ってください");
}

}  // namespace
