// The n rule: its range and step, the keys' steps, and the text of an n.
#include "model/n_rule.h"

#include <cmath>

#include "model/folding.h"

namespace model {

namespace {

// The guards lie 0.0001 beyond the last value a step is taken from (4.99 and 1.02), so the
// accumulated rounding of many steps can never stop n short of 5.00 or 1.01.
const double upper_guard = 4.9901;
const double lower_guard = 1.0199;

constexpr long lowest_hundredths = 101, highest_hundredths = 500;
static_assert(lowest_hundredths / 100.0 == n_lowest && highest_hundredths / 100.0 == n_highest,
              "the range in hundredths is the range");

}  // namespace

bool step_n_up(double& n)
{
    if (!(n < upper_guard))
        return false;
    n = n + n_step;
    return true;
}

bool step_n_down(double& n)
{
    if (!(n > lower_guard))
        return false;
    n = n - n_step;
    return true;
}

// The window steps n by 0.01 and shows two decimals, so only values it can show are taken; a
// third decimal other than 0 is refused rather than rounded away. The text is read digit by
// digit, never by strtod, which would also take hexadecimal, exponents, "inf", "nan", leading
// blanks and the locale's decimal point: only a plain decimal is a value here. The value used
// is the double nearest to the two-decimal number, hundredths / 100 (one correctly rounded
// division), as the window's start value 1.33 is. The window's summed steps land a few units in
// the last place away from it, which moves no pixel of the chart for any value
// (tests/export/test_steps.cpp checks all of them).
bool parse_n(const std::string& typed, double& n)
{
    // Typed as the media's indices are: full-width digits and blanks at either end are the
    // same number.
    const std::string text = folded(typed.data(), typed.data() + typed.size());
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };

    // The whole part: at least one digit. Beyond 5 the value is out of range whatever follows,
    // so a long run of digits is refused without reading it all.
    if (!digit(at))
        return false;
    long hundredths = 0;
    for (; digit(at); ++at) {
        hundredths = hundredths * 10 + (text[at] - '0');
        if (hundredths > 5)
            return false;
    }
    hundredths *= 100;

    // The decimals: a point must have at least one digit after it; past the second, only zeros.
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digit(at))
            return false;
        for (long place = 10; digit(at); ++at) {
            const long d = text[at] - '0';
            if (place == 0 && d != 0)
                return false;
            hundredths += d * place;
            place /= 10;
        }
    }
    // Anything else, an embedded NUL byte included, is not part of a decimal.
    if (at != text.size() || negative || hundredths < lowest_hundredths || hundredths > highest_hundredths)
        return false;
    n = static_cast<double>(hundredths) / 100.0;
    return true;
}

double shown_n(double n)
{
    return static_cast<double>(std::lround(n * 100)) / 100.0;
}

}  // namespace model
