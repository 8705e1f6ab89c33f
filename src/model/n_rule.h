// The index of refraction n as the user can choose it: its range, its step, its start, the text
// that names one, and the keys' steps; and the light's direction beside it. The window, the
// export, the fit and the page all ask here.
#pragma once

#include <string>

namespace model {

inline constexpr double n_lowest = 1.01;
inline constexpr double n_highest = 5.00;
inline constexpr double n_step = 0.01;
inline constexpr double n_start = 1.33;
inline constexpr int n_decimals = 2;  // the window's hundredths, as its keys step and it shows n

// The keys' steps: n + 0.01 while n is below 4.9901, n - 0.01 while it is above 1.0199, summed as
// the window sums them. True when n changed.
bool step_n_up(double& n);
bool step_n_down(double& n);

// An index of refraction as the window can show it: 1.01 to 5.00 with at most two decimals
// (more are taken only as zeros: "1.500"). The text, folded as model/folding.h does (full-width
// digits and point, blanks at either end), must be a plain decimal: an optional sign, then
// digits, then optionally a point and at least one more digit ("5" and "5.00" are taken, "5."
// and ".5" are not), and nothing else: no inner blank, exponent, hexadecimal, "inf", "nan",
// comma or other digits, and no NUL byte, since the text is read to its full length.
// Stores the double nearest to the two-decimal value and returns true, or returns false and
// leaves `n` alone.
bool parse_n(const std::string& typed, double& n);

// The value of n that the chart shows, with its two decimals, as parse_n() gives it for that text:
// the keys' summed steps land a few units in the last place away from it.
double shown_n(double n);

// The light's direction through the chart's pair: 1 from air into the medium, 2 from the medium
// into air, as the keys 1 and 2, the command line's --direction and the page's link give it.
inline constexpr int direction_from_air = 1;
inline constexpr int direction_from_medium = 2;
bool is_direction(int direction);
// The direction in the command lines' words: "air into the medium", "medium into air".
const char* direction_text(int direction);

// A direction as text: exactly "1" or "2". Stores it and returns true, or returns false and
// leaves `direction` alone.
bool parse_direction(const std::string& text, int& direction);

}  // namespace model
