// The lesson's charts: each view of the reflection at two media (model/views.h) drawn as the
// window draws its chart, with the same clear, header lines, geometry, palette and plotter. A
// display pass of its own beside the window's display(), which it leaves as it is.
#pragma once

#include <vector>

#include "model/csv.h"
#include "model/media.h"
#include "model/views.h"

// What display_lesson() draws: the view, and the media it is of.
extern model::View lesson_view;
extern model::Media lesson_media;

// A stack of films instead (chart/films.h): when set, the rows drawn in place of the media's, the
// header's line of the media, and no marks of the media's angles. Null for two media.
extern const std::vector<model::TableRow>* lesson_rows;
extern const char* lesson_media_line;

// Redraws the whole drawing area with the chart of lesson_view for lesson_media and flushes:
// the header lines (the view's title, the media, the view's name), the frame and the angle axis
// as the window has them, the view's own value axis, and its curves, each after its legend
// caption, p last, the legend where the window has it unless a curve passes there (then in the
// first place clear of every curve; the window's own chart keeps it where it is):
//   reflectance, transmittance: 0 to 1 as the window's chart; s, p and their average;
//   amplitude: -1 to +1 about a zero line; r_s and r_p, their real part where they are real
//     and their magnitude where they are complex, which the legend then says;
//   phase: -180 to 180 degrees about a zero line; arg r_s, arg r_p and their difference, the
//     lines broken where a value wraps from one end of the range to the other.
// Over the chart, when asked for: the teaching marks (marks_shown: the ticks' values, dashed
// lines at Brewster's, the critical and the principal angle where the media have them), the
// measured points (reflectance view only, as they are reflectances) and the probe.
void display_lesson();

// The display pass that shows `view` of `media`, as the export's png and the page choose it: the
// window's own display() where they are its chart (model::window_chart), with en and mn set to
// its n and direction; otherwise display_lesson(), with lesson_view and lesson_media set to them.
using DisplayPass = void (*)();
DisplayPass show_view(model::View view, const model::Media& media);
