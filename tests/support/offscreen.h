// Real pixels without a window: an OSMesa context that holds the drawing area, with the
// program's own one-time set-up and projection applied.
#pragma once

#include <vector>

#include "chart/chart.h"

namespace offscreen {

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// Makes the OSMesa context current on a new width x height image, with the program's own
// init() and resize(width, height). The image starts grey so that a test sees whether the
// drawing cleared it.
void open(int width = 800, int height = 600);

// Completes all drawing and returns the pixel in column x, row y counted from the top.
Rgb at(int x, int y);

// Completes all drawing and returns every pixel, row by row from the top.
std::vector<Rgb> pixels();

int width();
int height();

// The pixel in column x, row y of an 800-pixel-wide image that pixels() returned.
inline Rgb pixel_of(const std::vector<Rgb>& frame, int x, int y)
{
    return frame[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)];
}

// Whether `colour` is within a pixel of (x, y), as a curve drawn through it is.
inline bool near_colour(const std::vector<Rgb>& frame, int x, int y, Rgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (pixel_of(frame, x + dx, y + dy) == colour)
                return true;
    return false;
}

// The probe's line in `probed` against the same frame without it: the probe's amber pixels in
// column x within the plot's rows (70 to 570), and every pixel that differs elsewhere.
struct ProbeColumn {
    int amber_in_column = 0, changed_elsewhere = 0;
};
inline ProbeColumn probe_column(const std::vector<Rgb>& plain, const std::vector<Rgb>& probed, int x)
{
    const Rgb amber{255, 191, 0};
    ProbeColumn c;
    for (int y = 0; y < 600; ++y)
        for (int column = 0; column < 800; ++column) {
            const Rgb now = pixel_of(probed, column, y);
            if (column == x && y >= 70 && y <= 570)
                c.amber_in_column += now == amber ? 1 : 0;
            else
                c.changed_elsewhere += now != pixel_of(plain, column, y) ? 1 : 0;
        }
    return c;
}

// One display pass of the program state on a new 800 x 600 image, and its pixels.
inline std::vector<Rgb> pass()
{
    open();
    display();
    return pixels();
}

}  // namespace offscreen
