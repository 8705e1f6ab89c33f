// The colour that white light takes from a spectrum of reflectance or transmittance: the CIE
// 1931 2 degree observer under illuminant D65, summed every 5 nm from 380 to 780 nm and
// normalised so that a perfect mirror has Y = 1, then sRGB (IEC 61966-2-1): the matrix from XYZ,
// each linear channel clamped to [0, 1], and the standard transfer function. The tables are
// generated (data/cietbl/cietbl.cpp).
#pragma once

#include <string>

namespace model {

inline constexpr int colour_first_nm = 380;
inline constexpr int colour_step_nm = 5;
inline constexpr int colour_samples = 81;  // 380 to 780 nm
inline constexpr double colour_last_nm = colour_first_nm + colour_step_nm * (colour_samples - 1);

extern const double cie_x[colour_samples];
extern const double cie_y[colour_samples];
extern const double cie_z[colour_samples];
extern const double d65[colour_samples];

// The wavelength of sample k, in nm.
inline double colour_nm(int k)
{
    return colour_first_nm + colour_step_nm * k;
}

struct Colour {
    double xyz[3];        // Y = 1 for a perfect mirror
    double linear[3];     // linear sRGB before clamping
    unsigned char rgb[3];  // encoded sRGB, each channel clamped to [0, 1] first
    unsigned char hue[3];  // the same hue scaled so that its brightest channel is 1 (black stays black)
};

// The colour of D65 white light after a factor of `spectrum[k]` at colour_nm(k), each from 0 to 1.
Colour colour_of(const double (&spectrum)[colour_samples]);

// The colour of monochromatic light of `nm` at its brightest, each linear channel below 0 taken
// as 0 (the spectral colours lie outside sRGB): the observer's functions read linearly between
// their samples; black outside 380 to 780 nm.
void spectral_colour(double nm, unsigned char (&rgb)[3]);

// The transfer function of sRGB on a linear channel, clamped to [0, 1] first, as a byte.
unsigned char srgb_byte(double linear);

// "#rrggbb".
std::string hex_colour(const unsigned char (&rgb)[3]);

}  // namespace model
