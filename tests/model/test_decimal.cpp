// The one reader of a plain decimal: what is a decimal, its bound read on the digits, the places
// it may have, the digits of a decimal within a longer text, and a checked number's double.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/decimal.h"

namespace {

TEST(Decimal, PlainDecimalsWithinTheirLimits)
{
    const struct {
        std::string text;
        long highest;
        int decimals;
        bool taken;
        double value;
    } cases[] = {
        {"1.33", 5, 2, true, 1.33},
        {"0001.50", 5, 2, true, 1.5},
        {"5", 5, 2, true, 5},
        {"5.00000", 5, 2, true, 5},
        {"5.01", 5, 2, false, 0},
        {"6", 5, 2, false, 0},
        {"1.234", 5, 2, false, 0},  // a third place other than 0
        {"1.2300", 5, 2, true, 1.23},
        {"10.0001", 10, 4, false, 0},
        {"9.9999", 10, 4, true, 9.9999},
        {"0.01", 10, 4, true, 0.01},
        // The bound on the digits: the double nearest to this is 90, yet it lies past 90.
        {"90.0000000000000000001", 90, -1, false, 0},
        {"90.000000000000000000", 90, -1, true, 90},
        {"089.99999999999999999", 90, -1, true, 90},
        {"12.3456789", 90, -1, true, 12.3456789},
        {"100", 90, -1, false, 0},
        {"99999999999999999999999", 90, -1, false, 0},
        {"0", 90, -1, true, 0},
        // Not plain decimals.
        {"", 90, -1, false, 0},
        {".5", 90, -1, false, 0},
        {"5.", 90, -1, false, 0},
        {"+5", 90, -1, false, 0},
        {"-0", 90, -1, false, 0},
        {"1e1", 90, -1, false, 0},
        {" 1", 90, -1, false, 0},
        {"1,5", 90, -1, false, 0},
        {"0x1", 90, -1, false, 0},
        {std::string("1\0", 2), 90, -1, false, 0},
        {"\xEF\xBC\x91", 90, -1, false, 0},  // a full-width 1: folding is the caller's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" up to " + std::to_string(c.highest));
        double value = -1;
        EXPECT_EQ(model::read_decimal(c.text, c.highest, c.decimals, value), c.taken);
        if (c.taken) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(Decimal, DigitsWithinALongerText)
{
    const struct {
        std::string text;
        std::size_t at;
        bool comma;
        const char* whole;
        const char* fraction;
        bool point;
        std::size_t end;
    } cases[] = {
        {"-12.5e3", 1, false, "12", "5", true, 5},
        {".5", 0, false, "", "5", true, 2},
        {"5.", 0, false, "5", "", true, 2},
        {"1,25", 0, true, "1", "25", true, 4},
        {"1,25", 0, false, "1", "", false, 1},
        {"abc", 0, false, "", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const model::DecimalDigits d = model::decimal_digits(c.text, c.at, c.comma);
        EXPECT_EQ(d.whole, c.whole);
        EXPECT_EQ(d.fraction, c.fraction);
        EXPECT_EQ(d.point, c.point);
        EXPECT_EQ(d.end, c.end);
    }
}

// The places in the messages' words: "one" takes the singular.
// The double of a number read as the lab's cells are, to the bit what strtod makes of it, on the
// short path and off it: halfway cases, the ends of the exact powers and integers, signs, zeros,
// the smallest and largest doubles.
TEST(Decimal, DoubleAsStrtodReadsIt)
{
    const auto same = [](const std::string& text) {
        const double ours = model::decimal_double(text), theirs = std::strtod(text.c_str(), nullptr);
        return std::memcmp(&ours, &theirs, sizeof ours) == 0;
    };
    const char* const cases[] = {
        "0", "-0", "+0", "0.000", "-0.0", "0e5", "-0e-400", "5", "-5.000000", "10.5996", "+250", ".5", "5.", "-.25",
        "0.1", "0.2", "0.3", "0.30000000000000004", "1.1", "2.675", "1e22", "1e23", "9e22", "1e-22", "1e-23",
        "123456789012345", "1234567890123456", "999999999999999e22", "999999999999999e-22", "9007199254740993",
        "0.000123456789012345", "00000123.4500000", "1.00000000000000000000", "3.14159265358979",
        "2.5E-3", "2.5e+3", "1e0", "1e-0", "4.9e-324", "2.2250738585072011e-308", "1.7976931348623157e308",
        "1e309", "-1e309", "1e-400", "1e1000", "1e10000", "7e-10", "8.589973e9", "89.999999", "-89.999999",
        "0.1e1", "100e-2", "1.5e-20", "1.5e-21", "12345e-27", "1e-7"};
    for (const char* text : cases)
        EXPECT_TRUE(same(text)) << text;
    // Printed as the loggers and sheets print them, at each number of places.
    char text[64];
    for (int k = 0; k < 20000; ++k) {
        const double v = (k - 10000) * 0.0123456789 + k * 1e-7;
        for (const char* format : {"%.0f", "%.2f", "%.4f", "%.6f", "%.9f", "%.15g", "%.17g", "%.3e", "%.14e"}) {
            std::snprintf(text, sizeof text, format, v);
            EXPECT_TRUE(same(text)) << text;
        }
    }
}

TEST(Decimal, PlacesInWords)
{
    const struct {
        int places;
        const char* words;
    } cases[] = {{0, "no decimals"}, {1, "one decimal"}, {2, "two decimals"}, {4, "four decimals"},
                 {9, "nine decimals"}, {12, "12 decimals"}};
    for (const auto& c : cases)
        EXPECT_EQ(model::decimals_in_words(c.places), c.words) << c.places;
}

}  // namespace
