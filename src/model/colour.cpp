// The colour of a spectrum: XYZ under D65, linear sRGB, its bytes.
#include "model/colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace model {

namespace {

// XYZ (white Y = 1) to linear sRGB, as IEC 61966-2-1 gives it.
constexpr double srgb_matrix[3][3] = {
    {3.2406, -1.5372, -0.4986},
    {-0.9689, 1.8758, 0.0415},
    {0.0557, -0.2040, 1.0570},
};

// The results may fall below 0 or above 1; both callers leave the final clamp to srgb_byte.
void linear_srgb(const double (&xyz)[3], double (&linear)[3])
{
    for (int i = 0; i < 3; ++i)
        linear[i] = srgb_matrix[i][0] * xyz[0] + srgb_matrix[i][1] * xyz[1] + srgb_matrix[i][2] * xyz[2];
}

// The sum leaves out the 5 nm step, which cancels because colour_of divides sums over the same
// samples by it.
double white_y()
{
    double y = 0;
    for (int k = 0; k < colour_samples; ++k)
        y += d65[k] * cie_y[k];
    return y;
}

}  // namespace

unsigned char srgb_byte(double linear)
{
    const double c = std::clamp(linear, 0.0, 1.0);
    // A linear 0.5 takes the power branch: about 0.7354, times 255 is 187.5, rounded to 188.
    const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<unsigned char>(std::lround(255 * encoded));
}

Colour colour_of(const double (&spectrum)[colour_samples])
{
    static const double white = white_y();
    Colour c{};
    for (int k = 0; k < colour_samples; ++k) {
        const double w = d65[k] * spectrum[k];
        c.xyz[0] += w * cie_x[k], c.xyz[1] += w * cie_y[k], c.xyz[2] += w * cie_z[k];
    }
    // X and Z are divided by the white's Y too, so the ratios between the three stay as summed.
    for (double& v : c.xyz)
        v /= white;
    linear_srgb(c.xyz, c.linear);
    // Taken before clamping, so channels above 1 keep their ratios in hue; a negative channel
    // becomes 0 in srgb_byte.
    const double brightest = std::max({c.linear[0], c.linear[1], c.linear[2]});
    for (int i = 0; i < 3; ++i) {
        c.rgb[i] = srgb_byte(c.linear[i]);
        c.hue[i] = srgb_byte(brightest > 0 ? c.linear[i] / brightest : 0.0);
    }
    return c;
}

void spectral_colour(double nm, unsigned char (&rgb)[3])
{
    rgb[0] = rgb[1] = rgb[2] = 0;
    // Written as a negation so that a NaN also returns black, before the cast to int below.
    if (!(nm >= colour_first_nm && nm <= colour_last_nm))
        return;
    const double place = (nm - colour_first_nm) / colour_step_nm;
    // At 780 nm place is 80, so k is held at 79 and f becomes 1: the last sample is read without
    // reaching table[81].
    const int k = std::min(static_cast<int>(place), colour_samples - 2);
    const double f = place - k;
    const auto read = [&](const double* table) { return table[k] + f * (table[k + 1] - table[k]); };
    const double xyz[3] = {read(cie_x), read(cie_y), read(cie_z)};
    double linear[3];
    linear_srgb(xyz, linear);
    for (double& v : linear)
        v = std::max(v, 0.0);
    const double brightest = std::max({linear[0], linear[1], linear[2]});
    for (int i = 0; i < 3; ++i)
        rgb[i] = srgb_byte(brightest > 0 ? linear[i] / brightest : 0.0);
}

std::string hex_colour(const unsigned char (&rgb)[3])
{
    // Seven characters and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

}  // namespace model
