// The chart: the display pass and the pieces it draws, in pixel coordinates of the drawing area.
#pragma once

// The GLUT display callback: redraws the whole window from the program state and flushes.
void display();

// Derived positions, recomputed from the chart geometry in every pass.
int chart_right();  // xR: pixel x of 90 degrees
int chart_top();    // yT: pixel y of reflectance 1

// Pixel rounding of a chart position: add 0.5 and truncate toward zero.
int pixel(double v);

enum Curve { curve_average, curve_s, curve_p };

void draw_ticks();
void draw_frame();
void draw_curve(Curve curve);

void draw_header();
void draw_axis_labels();
void draw_legend(Curve curve);
