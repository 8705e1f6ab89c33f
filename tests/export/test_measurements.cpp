// Reading a student's measurements: what spreadsheets and hands write is taken, and every kind of
// bad input is one line naming its line and problem, with the earlier measurements kept.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "export/measurements.h"

namespace {

using exporter::measurement_count;
using exporter::measurements;
using exporter::read_measurements;

// Expected values in a fixed order, whatever the column order in the text. Reflectances are
// fractions, so 0.5 under Rp% is expected as 0.005. No accepted angle or reflectance is negative,
// which leaves -1 free as a marker.
struct Row {
    double angle, s, p, average;  // -1: not measured
};

// Returns the reader's message, empty on success; the values themselves land in the shared
// measurements and measurement_count, which expect_rows inspects.
std::string read(const std::string& text)
{
    // The explicit length lets a text with a zero byte inside reach the reader whole.
    return read_measurements(text.data(), text.size());
}

void expect_rows(const std::vector<Row>& want)
{
    // A wrong count leaves this function before the loop can compare entries that the last read
    // did not fill. The caller still carries on.
    ASSERT_EQ(measurement_count, static_cast<int>(want.size()));
    // A missing value is stored as NaN, which equals nothing, itself included, so it needs isnan.
    // Other values must match to the last bit, without tolerance.
    auto same = [](double got, double w) { return w < 0 ? std::isnan(got) : got == w; };
    for (std::size_t k = 0; k < want.size(); ++k) {
        const exporter::Measurement& m = measurements[k];
        EXPECT_TRUE(same(m.angle, want[k].angle) && same(m.s, want[k].s) && same(m.p, want[k].p) &&
                    same(m.average, want[k].average))
            << "row " << k << ": " << m.angle << " " << m.s << " " << m.p << " " << m.average;
    }
}

TEST(Measurements, WhatSpreadsheetsAndHandsWrite)
{
    // The separator decides what a comma means: in 12,5;0,042;0,037 it is the decimal sign, giving
    // 12.5, 0.042 and 0.037.
    const struct {
        const char* what;
        std::string text;
        std::vector<Row> rows;
    } cases[] = {
        {"commas", "angle,Rs,Rp\n10,0.05,0.04\n20,0.06,0.03\n", {{10, 0.05, 0.04, -1}, {20, 0.06, 0.03, -1}}},
        {"any order and case, other columns ignored", "note,RP,Angle,rs\nx,0.04,10,0.05\n",
         {{10, 0.05, 0.04, -1}}},
        {"percent columns", "angle,Rp%,R %\n56.3,0.5,7.5\n", {{56.3, -1, 0.005, -1}}},
        {"semicolons with decimal commas, CRLF, byte order mark",
         "\xEF\xBB\xBF" "angle;Rs;Rp\r\n12,5;0,042;0,037\r\n", {{12.5, 0.042, 0.037, -1}}},
        {"tabs", "angle\tR\n0\t0.04\n90\t1\n", {{0, -1, -1, 0.04}, {90, -1, -1, 1}}},
        {"empty cells, blank and comment lines, quotes, blanks",
         "# lab 3, group B\n\n\"angle\", \"Rs\" ,Rp\n# warm-up\n 30 ,,0.02\n40,\"0.07\",\n\n",
         {{30, -1, 0.02, -1}, {40, 0.07, -1, -1}}},
        {"exponents and signs", "angle,Rp\n+56,5E-05\n57,1e-4\n", {{56, -1, 5e-5, -1}, {57, -1, 1e-4, -1}}},
        {"no final newline", "angle,Rs\n10,0.05", {{10, 0.05, -1, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases run without a reset between them, so each successful read must also replace the
        // rows of the one before.
        EXPECT_EQ(read(c.text), "");
        expect_rows(c.rows);
    }
}

TEST(Measurements, BadInputIsOneLineAndChangesNothing)
{
    // The one row that every failing read below must leave in place; without it those checks mean
    // nothing, hence the fatal assertion.
    ASSERT_EQ(read("angle,Rs\n10,0.05\n"), "");
    std::string many = "angle,Rs\n";
    for (int k = 0; k < 10001; ++k)
        many += "45,0.05\n";
    const struct {
        // A std::string built with a length keeps the zero byte in the 18-byte case, where a plain
        // literal would end after 16.
        std::string text;
        const char* message;
    } cases[] = {
        {"", "the file holds no header and no measurements"},
        {"\n# only a comment\n", "the file holds no header and no measurements"},
        {"angle,Rs\n", "the file holds no measurements below its header"},
        {"Rs,Rp\n0.1,0.2\n", "line 1: no column named angle in the header"},
        {"angle,T\n10,0.9\n", "line 1: no column named Rs, Rp or R in the header"},
        {"angle,Rs,angle\n1,0.1,1\n", "line 1: two columns named angle"},
        {"angle,Rs,Rp\n10,0.05\n", "line 2: 2 fields where the header has 3"},
        {"angle,Rs\n10,abc\n", "line 2: 'abc' is not a number"},
        {"angle,Rs\n10,0x1p-3\n", "line 2: '0x1p-3' is not a number"},
        {"angle,Rs\n10,0,05\n", "line 2: 3 fields where the header has 2"},
        {"angle,Rs\n10,nan\n", "line 2: 'nan' is not a number"},
        {"angle,Rs\n10,1e999\n", "line 2: '1e999' is not a number"},
        {"angle,Rs\n,0.05\n", "line 2: no angle"},
        {"angle,Rs\n\n# c\n95,0.05\n", "line 4: the angle '95' is outside 0 to 90 degrees"},
        {"angle,Rs\n-1,0.05\n", "line 2: the angle '-1' is outside 0 to 90 degrees"},
        {"angle,Rs\n10,1.2\n", "line 2: the reflectance '1.2' is outside 0 to 1"},
        {"angle,Rs%\n10,101\n", "line 2: the reflectance '101' is outside 0 to 100 %"},
        {"angle,Rs\n10,\xff\n", "line 2: bytes that are not UTF-8 text"},
        {std::string("angle,Rs\n10,0.05\0\n", 18), "line 2: bytes that are not UTF-8 text"},
        {"angle,Rs\n10,\x1b[31m\n", "line 2: bytes that are not UTF-8 text"},
        {"angle,Rs\n10,\xed\xa0\x80\n", "line 2: bytes that are not UTF-8 text"},
        {many, "line 10002: more than 10000 rows of values"},
        {std::string((1 << 20) + 1, '#'), "the file is larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string got = read(c.text);
        EXPECT_EQ(got, c.message);
        EXPECT_EQ(got.find('\n'), std::string::npos);
        // Nothing restores the row between cases, so one that alters it can make later cases fail
        // too.
        expect_rows({{10, 0.05, -1, -1}});
    }
    // Exactly the most rows there may be.
    many.resize(many.size() - 8);
    // Each row, "45,0.05\n", is 8 bytes, so the cut removes exactly one and leaves 10000.
    EXPECT_EQ(read(many), "");
    EXPECT_EQ(measurement_count, 10000);
}

}  // namespace
