// The n rule: its range and step, the keys' steps, and the text of an n.
#include "model/n_rule.h"

#include <cmath>

#include "model/decimal.h"
#include "model/folding.h"

namespace model {

namespace {

// The guards lie 0.0001 beyond the last value a step is taken from (4.99 and 1.02), so the
// accumulated rounding of many steps can never stop n short of 5.00 or 1.01.
const double upper_guard = 4.9901;
const double lower_guard = 1.0199;

static_assert(static_cast<long>(n_highest) == n_highest, "the highest n is whole, as the reader bounds it");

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
// third decimal other than 0 is refused rather than rounded away. Only a plain decimal is a value
// here, never what strtod would also take (hexadecimal, exponents, "inf", "nan", leading blanks,
// the locale's decimal point). The value used is the double nearest to the two-decimal number,
// hundredths / 100, as the window's start value 1.33 is. The window's summed steps land a few
// units in the last place away from it, which moves no pixel of the chart for any value
// (tests/export/test_steps.cpp checks all of them).
bool parse_n(const std::string& typed, double& n)
{
    // Typed as the media's indices are: full-width digits and blanks at either end are the
    // same number; a plus sign may stand before it.
    const std::string text = folded(typed.data(), typed.data() + typed.size());
    const std::size_t sign = !text.empty() && text[0] == '+' ? 1 : 0;
    double value = 0;
    if (!read_decimal(text.substr(sign), static_cast<long>(n_highest), n_decimals, value) || value < n_lowest)
        return false;
    n = value;
    return true;
}

double shown_n(double n)
{
    return static_cast<double>(std::lround(n * 100)) / 100.0;
}

bool is_direction(int direction)
{
    return direction == direction_from_air || direction == direction_from_medium;
}

const char* direction_text(int direction)
{
    return direction == direction_from_air ? "air into the medium" : "medium into air";
}

bool parse_direction(const std::string& text, int& direction)
{
    for (const int d : {direction_from_air, direction_from_medium})
        if (text == std::to_string(d)) {
            direction = d;
            return true;
        }
    return false;
}

}  // namespace model
