// Optional layers over the chart, drawn at the end of the display pass only when asked for, in
// the chart's own pixel coordinates and through the same plotter. With none asked for, the pass
// makes exactly the chart's GL calls; the window program never asks for one.
#pragma once

// The probe: a thin vertical line at an angle of incidence, while a reader of the chart picks
// one (the browser edition's pointer or slider).
extern bool probe_shown;
extern double probe_angle;  // degrees, 0 to 90

// Draws every layer that is asked for; called by display() before it flushes.
void draw_layers();

// The probe's line, in its own colour, from the chart's bottom edge to its top.
void draw_probe();
