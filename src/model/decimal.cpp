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

double decimal_double(const std::string& text)
{
    // Every power of ten to 1e22 is a double exactly, as is every integer below 2^53.
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const auto slow = [&] { return std::strtod(text.c_str(), nullptr); };
    std::size_t k = 0;
    const bool negative = k < text.size() && text[k] == '-';
    k += k < text.size() && (text[k] == '-' || text[k] == '+');
    unsigned long long digits = 0;
    int significant = 0;
    long exponent = 0;  // of the last digit read
    bool point = false, any = false;
    for (; k < text.size() && ((text[k] >= '0' && text[k] <= '9') || (text[k] == '.' && !point)); ++k) {
        if (text[k] == '.') {
            point = true;
            continue;
        }
        any = true;
        exponent -= point;
        if (significant == 0 && text[k] == '0')
            continue;
        if (++significant > 15)
            return slow();
        digits = digits * 10 + static_cast<unsigned>(text[k] - '0');
    }
    if (!any)
        return slow();
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        const bool down = k < text.size() && text[k] == '-';
        k += k < text.size() && (text[k] == '-' || text[k] == '+');
        long e = 0;
        const std::size_t first = k;
        for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k)
            if ((e = e * 10 + (text[k] - '0')) > 1000)
                return slow();
        if (k == first)
            return slow();
        exponent += down ? -e : e;
    }
    if (k != text.size())
        return slow();
    double value = 0;
    if (digits != 0 && exponent >= 0 && exponent <= 22)
        value = static_cast<double>(digits) * powers[exponent];
    else if (digits != 0 && exponent < 0 && exponent >= -22)
        value = static_cast<double>(digits) / powers[-exponent];
    else if (digits != 0)
        return slow();
    return negative ? -value : value;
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
