// The CSV's own shortest number text against the C++ library's std::to_chars, which the
// browser edition's library lacks: the same bytes for every value the CSV can hold, and for
// numbers where fixed and scientific notation trade places.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "model/csv.h"

namespace {

std::string library_text(double v)
{
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string own_text(double v)
{
    char buf[32];
    return model::shortest_text(v, buf);
}

TEST(ShortestText, KnownTexts)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0.0, "0"},         {-0.0, "-0"},          {0.2, "0.2"},        {89.8, "89.8"},
        {90.0, "90"},       {1.0, "1"},            {80.0, "80"},        {0.0003, "3e-04"},
        {0.00012, "0.00012"}, {0.000012, "1.2e-05"}, {1e-05, "1e-05"},  {100.0, "100"},
        {0.1 + 0.2, "0.30000000000000004"},        {1e22, "1e+22"},     {123456.0, "123456"},
        {-2.5, "-2.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(own_text(c.v), c.text) << c.text;
        EXPECT_EQ(own_text(c.v), library_text(c.v)) << c.text;
    }
}

TEST(ShortestText, PowersOfTenAndRandomDoubles)
{
    for (int e = -30; e <= 30; ++e)
        for (double m : {1.0, 1.5, 2.0, 9.99, 3.0000001}) {
            const double v = m * std::pow(10.0, e);
            EXPECT_EQ(own_text(v), library_text(v)) << m << "e" << e;
        }
    std::mt19937_64 random(12345);
    for (int k = 0; k < 20000; ++k) {
        std::uint64_t bits = random();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            continue;
        ASSERT_EQ(own_text(v), library_text(v)) << std::hex << bits;
    }
}

// The plain decimal: never an exponent, the same double read back, and the shortest text itself
// wherever that is already fixed.
TEST(DecimalText, PlainDecimalsThatReadBack)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0.0001, "0.0001"}, {0.0009, "0.0009"},   {0.00005, "0.00005"}, {1e-7, "0.0000001"},
        {0.0, "0"},         {-0.0, "-0"},         {90.0, "90"},         {89.9999999, "89.9999999"},
        {20.0, "20"},       {-2.5e-5, "-0.000025"}, {1e22, "10000000000000000000000"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::decimal_text(c.v), c.text) << c.text;
    auto check = [](double v) {
        const std::string text = model::decimal_text(v);
        ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        const std::string shortest = own_text(v);
        if (shortest.find('e') == std::string::npos) {
            ASSERT_EQ(text, shortest);
        }
    };
    for (int e = -30; e <= 30; ++e)
        for (double m : {1.0, 1.5, 9.99, 3.0000001})
            check(m * std::pow(10.0, e));
    std::mt19937_64 random(54321);
    for (int k = 0; k < 20000; ++k) {
        std::uint64_t bits = random();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v))
            check(v);
    }
}

// Every number of every CSV the keys can reach: 400 values of n in both directions.
TEST(ShortestText, EveryCsvValue)
{
    for (int direction = 1; direction <= 2; ++direction)
        for (int hundredths = 101; hundredths <= 500; ++hundredths) {
            for (const model::Row& r : model::curve_rows(hundredths / 100.0, direction))
                for (double v : {r.angle, r.s, r.p, r.average, r.transmittance})
                    ASSERT_EQ(own_text(v), library_text(v)) << "n " << hundredths << " direction " << direction;
        }
}

}  // namespace
