// Optional layers over the chart, drawn at the end of the display pass only when asked for, in
// the chart's own pixel coordinates and through the same plotter. With none asked for, the pass
// makes exactly the chart's GL calls; the window program never asks for one.
#pragma once

#include "chart/chart.h"
#include "lab/fit.h"
#include "lab/measurement.h"
#include "model/media.h"

// The probe: a thin vertical line at an angle of incidence, while a reader of the chart picks
// one (the browser edition's pointer or slider). The films' charts against the wavelength or a
// thickness (chart/films.h) draw it too, at probe_angle read as their abscissa's nm.
extern bool probe_shown;
extern double probe_angle;  // degrees, 0 to 90

// Teaching marks: labels on the ticks every 10 degrees and 10 percent, dashed lines at Brewster's
// angle and (direction 2) the critical angle with their values, and the light's direction.
extern bool marks_shown;

// Where the marks' angle lines and their labels go for the current state: Brewster's first,
// then the critical angle's in direction 2. Labels sit below the legend, beside their line,
// and one row apart when they would meet.
struct MarkLabel {
    int line_x;    // pixel x of the dashed line
    int x, y;      // the label's lower-left pixel, as for a caption
    int width;     // in pixels
    char text[32]; // "θB = 56.31°"
};
struct MarkLabels {
    MarkLabel labels[2];
    int count;
};
MarkLabels mark_labels();

// Labels "θB = 56.31°" for dashed lines at `count` angles (degrees), named by `names`, into
// `out`: below the legend, beside each line on the side where the curves lie low, its right,
// except for the first when `first_leftwards` (Brewster's angle before a critical angle, right of
// which the curves climb to total reflection); the other side where the plot ends first; one row
// lower for each earlier label it would come within 8 pixels of. Returns `count`.
int place_angle_labels(const double* angles, const char* const* names, int count, bool first_leftwards,
                       MarkLabel* out);

// The angle ticks' values, 10 to 80 above the plot's top edge, for the window's marks and the
// lesson's.
void draw_angle_tick_labels();

// Each mark's dashed line, which leaves the `kept` cells alone, then its label.
struct TextCells;
void draw_angle_marks(const MarkLabel* marks, int count, const TextCells* keep, int kept);

// The light's direction written into the plot's top-right corner, in the captions' language.
Caption direction_mark();

void draw_marks();

// Measured points: one row for each angle, its reflectances as fractions, NaN where not
// measured. Each value is a 5 x 5 square in its curve's colour, centred where the chart would
// put it; one outside the plot is left out.
using PointRow = lab::Measurement;
extern const PointRow* point_rows;  // nullptr: no points
extern int point_count;

// A fit over the points: its model's reflectances, each polarisation measured a dashed line in
// its curve's colour, and the points brought onto the chart's axis as the fit sees them, the
// reading (y - offset) / scale at the angle |angle read + theta0|, in place of the readings.
struct FitCurve {
    model::Media media;  // the fitted media
    double scale = 1, offset = 0, theta0 = 0;
    bool s = false, p = false, average = false;  // the curves to draw: those measured
};
extern const FitCurve* fit_curve;  // nullptr: no fit

// The layer of a fit of `rows` made with `options`: its media, scale, offset and zero, and a curve
// for each polarisation the rows measure (a reflectance or a transmittance of it).
FitCurve fit_curve_of(const lab::Fit& fit, const lab::FitOptions& options, const PointRow* rows, int count);

// A fitted curve's dashes: of every dash_period columns from the plot's left edge, the first
// dash_length are drawn.
inline constexpr int dash_period = 8;
inline constexpr int dash_length = 5;

// Draws every layer that is asked for; called by display() before it flushes.
void draw_layers();

// The probe's line, in its own colour, from the chart's bottom edge to its top: at probe_angle,
// or at pixel column x.
void draw_probe();
void draw_probe_column(int x);

// The measured points, through the fit when there is one.
void draw_points();

// The fitted curves.
void draw_fit_curve();
