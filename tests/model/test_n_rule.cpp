// The rule for n: only plain decimals on the window's grid of hundredths from 1.01 to 5.00, each
// read as the double nearest to it, and the keys' steps within the same range.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/n_rule.h"

namespace {

struct NText {
    std::string text;
    bool taken;
    double value;  // the double nearest to the decimal, if taken
};

// parse_n reads text to its full length, as the browser edition passes it, so this table calls
// it directly: a NUL byte cannot come through the command line.
TEST(NRule, OnlyPlainDecimalsOnTheWindowsGrid)
{
    const double untouched = -7;
    const NText cases[] = {
        {"1.50", true, 1.5},
        {"1.5", true, 1.5},
        {"+1.5", true, 1.5},
        {"1.500", true, 1.5},
        {"01.50", true, 1.5},
        {"5", true, 5.0},
        {"5.00", true, 5.0},
        {"1.01", true, 1.01},
        {"1.33", true, 1.33},
        {"4.99", true, 4.99},
        {"2.0000000000000000000000000000001", false, 0},
        // At the bounds the decimal decides, not the double it would round to.
        {"5.000000000000000000000", true, 5.0},
        {"5.00000000000000000001", false, 0},
        {"1.00999999999999999999", false, 0},
        {"1.005", false, 0},
        {"1.001", false, 0},
        {"1.333", false, 0},
        {"5.01", false, 0},
        {"1.00", false, 0},
        {"1", false, 0},
        {"0", false, 0},
        {"-0", false, 0},
        {"-1.5", false, 0},
        {"+-1.5", false, 0},
        {"++1.5", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"", false, 0},
        // A point needs a digit on each side.
        {"5.", false, 0},
        {".5", false, 0},
        {"2.", false, 0},
        {"1..5", false, 0},
        {"1.5.0", false, 0},
        // Forms strtod would take.
        {"0x1.8p0", false, 0},
        {"15e-1", false, 0},
        {"1.5e0", false, 0},
        {"1e0", false, 0},
        {"1.5\n", false, 0},
        {"1. 5", false, 0},
        {"inf", false, 0},
        {"infinity", false, 0},
        {"nan", false, 0},
        {"1,5", false, 0},
        {"1.5x", false, 0},
        // Typed as a Japanese keyboard types them, as the media's indices are.
        {" 1.5", true, 1.5},
        {"1.5 ", true, 1.5},
        {"\t1.5", true, 1.5},
        {"\xe3\x80\x80" "1.5", true, 1.5},                  // after an ideographic space
        {"\xef\xbc\x91.\xef\xbc\x95", true, 1.5},              // full-width 1 and 5
        {"\xef\xbc\x91\xef\xbc\x8e\xef\xbc\x95\xef\xbc\x92", true, 1.52},  // and point
        {"\xef\xbc\x95\xef\xbc\x8e\xef\xbc\x90\xef\xbc\x91", false, 0},  // 5.01, out of range
        {"\xd9\xa1.\xd9\xa5", false, 0},            // Arabic-Indic 1.5
        {std::string("1.5\0<b>", 7), false, 0},
        {std::string("1.5\0", 4), false, 0},
        {std::string(100000, '1'), false, 0},
        {"1." + std::string(100000, '0'), false, 0},
        {"2." + std::string(100000, '0') + "1", false, 0},
    };
    for (const NText& c : cases) {
        SCOPED_TRACE(c.text.size() > 40 ? c.text.substr(0, 40) + "... (" + std::to_string(c.text.size()) + " bytes)"
                                        : "'" + c.text + "'");
        double n = untouched;
        EXPECT_EQ(model::parse_n(c.text, n), c.taken);
        EXPECT_EQ(n, c.taken ? c.value : untouched);
    }
}

// Every value of the grid is the double nearest to it: hundredths / 100, one rounding.
TEST(NRule, EveryValueOfTheGrid)
{
    for (int h = 101; h <= 500; ++h) {
        char text[16];
        std::snprintf(text, sizeof text, "%d.%02d", h / 100, h % 100);
        double n = 0;
        ASSERT_TRUE(model::parse_n(text, n)) << text;
        EXPECT_EQ(n, std::strtod(text, nullptr)) << text;
        EXPECT_EQ(n, h / 100.0) << text;
    }
}

// The keys' steps stop at the ends of the range, having reached them from the start.
TEST(NRule, StepsStopAtTheEnds)
{
    double n = model::n_start;
    int up = 0;
    while (model::step_n_up(n))
        ++up;
    EXPECT_EQ(up, 367);
    EXPECT_EQ(model::shown_n(n), model::n_highest);
    int down = 0;
    while (model::step_n_down(n))
        ++down;
    EXPECT_EQ(down, 399);
    EXPECT_EQ(model::shown_n(n), model::n_lowest);
}

// The direction is 1 or 2 exactly, as the command line and the page's link both read it: no
// other number, no sign, blank, leading zero or full-width digit.
TEST(NRule, DirectionIsOneOrTwoExactly)
{
    const struct {
        const char* text;
        int direction;  // 0: refused
    } cases[] = {
        {"1", 1}, {"2", 2}, {"0", 0}, {"3", 0}, {"12", 0}, {"01", 0}, {"+1", 0}, {"-2", 0}, {" 1", 0},
        {"2 ", 0}, {"1.0", 0}, {"", 0}, {"\xef\xbc\x91", 0}, {"one", 0},
    };
    for (const auto& c : cases) {
        int direction = -7;
        EXPECT_EQ(model::parse_direction(c.text, direction), c.direction != 0) << c.text;
        EXPECT_EQ(direction, c.direction != 0 ? c.direction : -7) << c.text;
    }
    for (const int d : {-1, 0, 3, 49})
        EXPECT_FALSE(model::is_direction(d)) << d;
    EXPECT_TRUE(model::is_direction(model::direction_from_air));
    EXPECT_TRUE(model::is_direction(model::direction_from_medium));
    EXPECT_EQ(model::direction_from_air, 1);
    EXPECT_EQ(model::direction_from_medium, 2);
}

}  // namespace
