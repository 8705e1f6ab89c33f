// Reading a decimal as typed: one reader of digits and a point for the n of the keys, the media's
// indices, the command line's angles and the lab's cells, each with its own limits.
#pragma once

#include <cstddef>
#include <string>

namespace model {

// The digits of a decimal from `at` in `text`: digits, then optionally a point ('.', or ',' with
// `decimal_comma`) and digits. Either run may be empty; no sign, exponent or blank is read.
struct DecimalDigits {
    std::string whole;     // the digits before the point
    std::string fraction;  // the digits after it
    bool point = false;    // a point was read
    std::size_t end = 0;   // one past the last character read
};
DecimalDigits decimal_digits(const std::string& text, std::size_t at, bool decimal_comma = false);

// True when the whole of `text` is a plain decimal (at least one digit, and after a point at
// least one more) no larger than `highest`, compared on the digits rather than on their rounded
// double, with no digit but 0 past `decimals` places (any number of places when negative).
// `value` is then the double nearest to it.
bool read_decimal(const std::string& text, long highest, int decimals, double& value);

// The double nearest to `text`, a number already checked to be an optional sign, digits with at
// most one point and an optional exponent ("-5.000000", "2.5e-3"), as strtod reads it. Up to 15
// significant digits and a power of ten up to 22 either way it is one exact product or quotient
// away, without strtod's long double (in software in WebAssembly); anything else goes to strtod.
double decimal_double(const std::string& text);

// The places a decimal may have, as the messages and the help say them: "no decimals", "one
// decimal", "two decimals" up to "nine decimals", beyond that in digits.
std::string decimals_in_words(int places);

}  // namespace model
