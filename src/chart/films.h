// The charts of a stack of films: R or T against the wavelength (a spectrum, with the visible
// spectrum's colours in a band under its axis) or against one layer's thickness (its fringes,
// the quarter wave marked, and the colour of each thickness in the band: Newton's scale for a
// soap film), drawn in the window's frame with its palette and plotter. A display pass of its
// own; the views against the angle of a stack are the lesson's pass (chart/lesson.h) with the
// stack's rows.
#pragma once

#include <string>

#include "model/film_views.h"

// What display_films() draws: the view (spectrum, spectrum-T, thickness or thickness-T), the
// stack and where it is taken.
extern model::FilmView films_view;
extern const model::Stack* films_stack;  // set before the pass
extern model::FilmSetting films_setting;
// A measured spectrum over the view spectrum: reflectances (fractions) at rising wavelengths,
// each a 5 x 5 square in the average's colour; none while the count is 0.
extern const double* films_points_nm;
extern const double* films_points_r;
extern int films_point_count;

// Redraws the whole drawing area with the chart of films_view and flushes: the header lines (the
// view's title, the stack, the angle or the wavelength and what the range leaves out), the frame
// with the window's value axis of 0 to 1, the abscissa's ticks every tenth of its range and its
// ends' values, the band of colours beneath it, the quarter-wave thickness dashed where the
// layer has one, and the curves of s, p and their average after their legend captions, the
// legend where the window has it unless a curve or the λ/4 label passes there (then in the
// first place clear of them, as the lesson's pass places its legend), and the probe's line
// (chart/layers.h) where probe_shown puts it within the range.
void display_films();

// The stack in a line of the header, at most 63 bytes: the light's medium, the layers (their
// count where they do not fit) and the substrate, "1 | MgF2 99.6 nm | crown-glass".
std::string stack_line(const model::Stack& stack);

// The same line in the captions' language, as display_films() heads its chart with it: in
// Japanese the named media by their Japanese names and the count as "20 層",
// "1 | フッ化マグネシウム 99.6 nm | クラウンガラス"; cut where a character begins.
std::string stack_caption(const model::Stack& stack);

// The pass that shows `view` of `stack` for the export's png: display_films() for the views
// against the wavelength or a thickness; for the views against the angle the lesson's pass with
// the stack's rows and its line in the header.
using FilmsPass = void (*)();
FilmsPass show_films(model::FilmView view, const model::Stack& stack, const model::FilmSetting& setting);
