// The one reader of a decimal's digits, and of a plain decimal within its limits.
#include "model/decimal.h"

#include <algorithm>
#include <cstdlib>

namespace model {

DecimalDigits decimal_digits(const std::string& text, std::size_t at, bool decimal_comma)
{
    DecimalDigits d;
    const auto run = [&](std::string& into) {
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            into += text[at];
    };
    run(d.whole);
    if (at < text.size() && (text[at] == '.' || (decimal_comma && text[at] == ','))) {
        d.point = true;
        ++at;
        run(d.fraction);
    }
    d.end = at;
    return d;
}

std::string decimals_in_words(int places)
{
    static const char* const words[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    const std::string number = places >= 0 && places < 10 ? words[places] : std::to_string(places);
    return number + (places == 1 ? " decimal" : " decimals");
}

bool read_decimal(const std::string& text, long highest, int decimals, double& value)
{
    const DecimalDigits d = decimal_digits(text, 0);
    if (d.whole.empty() || (d.point && d.fraction.empty()) || d.end != text.size())
        return false;
    // The bound on the text: the whole part without its leading zeros against the highest's
    // digits, which compare as text as they do as numbers when they are as many.
    const std::string bound = std::to_string(highest);
    const std::string whole = d.whole.substr(std::min(d.whole.find_first_not_of('0'), d.whole.size()));
    const bool any_fraction = d.fraction.find_first_not_of('0') != std::string::npos;
    if (whole.size() != bound.size() ? whole.size() > bound.size() : whole > bound || (whole == bound && any_fraction))
        return false;
    if (decimals < 0) {
        // Checked to be a plain decimal, so strtod reads exactly these characters.
        value = std::strtod(text.c_str(), nullptr);
        return true;
    }
    // Counted in units of the last place taken: the nearest double to the decimal is then one
    // exact division away.
    long long units = whole.empty() ? 0 : std::stoll(whole), scale = 1;
    for (int place = 0; place < decimals; ++place) {
        const auto k = static_cast<std::size_t>(place);
        units = units * 10 + (k < d.fraction.size() ? d.fraction[k] - '0' : 0);
        scale *= 10;
    }
    if (d.fraction.size() > static_cast<std::size_t>(decimals) &&
        d.fraction.find_first_not_of('0', static_cast<std::size_t>(decimals)) != std::string::npos)
        return false;
    value = static_cast<double>(units) / static_cast<double>(scale);
    return true;
}

}  // namespace model
