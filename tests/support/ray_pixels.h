// Reading a ray picture back from its pixels: a pixel of the frame, whether it is light, and the
// light a display gives out for it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "support/offscreen.h"

namespace ray_pixels {

inline offscreen::Rgb at(const std::vector<offscreen::Rgb>& frame, int x, int y)
{
    return frame[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)];
}

// Light is coloured; every text, line and mark of the picture is grey or white.
inline bool lit(offscreen::Rgb c)
{
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo > 6;
}

// The light a display gives out for an sRGB value, from 0 to 1.
inline double linear(int value)
{
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

}  // namespace ray_pixels
