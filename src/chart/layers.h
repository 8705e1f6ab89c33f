// Optional layers over the chart, drawn at the end of the display pass only when asked for, in
// the chart's own pixel coordinates and through the same plotter. With none asked for, the pass
// makes exactly the chart's GL calls; the window program never asks for one.
#pragma once

// The probe: a thin vertical line at an angle of incidence, while a reader of the chart picks
// one (the browser edition's pointer or slider).
extern bool probe_shown;
extern double probe_angle;  // degrees, 0 to 90

// Measured points: one row for each angle, its reflectances as fractions, NaN where not
// measured. Each value is a 5 x 5 square in its curve's colour, centred where the chart would
// put it; one outside the plot is left out.
struct PointRow {
    double angle;
    double s, p, average;
};
extern const PointRow* point_rows;  // nullptr: no points
extern int point_count;

// Draws every layer that is asked for; called by display() before it flushes.
void draw_layers();

// The probe's line, in its own colour, from the chart's bottom edge to its top.
void draw_probe();

// The measured points.
void draw_points();
