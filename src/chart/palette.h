// The curves' colours: the curves, their legend captions and the measured points draw in them,
// and the browser edition's page gives its key to the colours the same ones.
#pragma once

#include "chart/chart.h"

struct CurveColour {
    float r;
    float g;
    float b;
};

// Indexed by Curve.
inline constexpr CurveColour curve_colours[] = {
    {0.6f, 0.1f, 0.6f},  // curve_average, purple
    {0.0f, 0.5f, 1.0f},  // curve_s, blue
    {1.0f, 0.0f, 0.0f},  // curve_p, red
};

// glColor4f of the curve's colour, opaque.
void use_curve_colour(Curve curve);

// The greys: the header lines and the marks' labels in the light one, the frame, the ticks and the
// axis labels in the other.
inline constexpr CurveColour light_grey = {0.8f, 0.8f, 0.8f};
inline constexpr CurveColour grey = {0.7f, 0.7f, 0.7f};

// The ray picture's light at full power, by Curve: the curves' hues, so that the picture and the
// chart beside it say s, p and unpolarised alike; the average's purple at full brightness, so
// that its steps of brightness reach as far as the others'.
inline constexpr CurveColour ray_colours[] = {
    {1.0f, 0.2f, 1.0f},  // unpolarised
    {0.0f, 0.5f, 1.0f},  // s
    {1.0f, 0.0f, 0.0f},  // p
};

// The ray picture's notes (total reflection, Brewster's angle, a metal), brighter than the greys,
// and the shade of its denser medium, darker than any ray.
inline constexpr CurveColour white = {1.0f, 1.0f, 1.0f};
inline constexpr CurveColour shade = {0.12f, 0.12f, 0.12f};

// glColor4f of a colour of the palette, opaque.
void use_colour(const CurveColour& colour);
