// The page's core: everything the page's controls ask of the program, in C++ alone, with no
// trace of the browser, so that it runs and is tested natively. src/web/bridge.cpp is its one
// face to the page's script: functions of C that only convert their arguments and call these.
//
// It acts on the program state and the chart's globals as the window's keys do, asks GLUT for a
// redisplay when it changes what is drawn, and makes GLUT's display callback the pass that shows
// the view and media of the moment.
#pragma once

#include <cstddef>
#include <string>

#include "chart/lesson.h"
#include "lab/fit.h"
#include "lab/lab_text.h"
#include "lab/measurements.h"
#include "model/media.h"
#include "model/rays.h"
#include "model/views.h"

namespace bridge {

// A key pressed on the page, as the window's GLUT passes it: the same rules, the same ending. n's
// and the direction's keys first go back from other media to air and one medium.
void key(int key);

// `steps` steps of n, up for a positive count and down for a negative one, each by the keys'
// rule: n stops at its limits.
void step_n(int steps);

// The direction, 1 (air into the medium) or 2 (medium into air), as the keys 1 and 2 set it.
// False, and nothing changed, for any other.
bool set_direction(int direction);

// A typed n, read as reflectance-export --n reads it (NULs included, so "1.5\0x" is not "1.5").
// True when it is a value the window can show, which it then shows; false changes nothing.
bool set_n(const std::string& text);

// The view shown.
void set_view(model::View view);

// The view by the name reflectance-export's --view takes (R, T, amplitude, phase): true, and it is
// shown; false for any other text, which changes nothing.
bool set_view(const std::string& name);

// Whether the text names a view, as set_view reads it.
bool view_named(const std::string& name);

// The media from the texts of n1, n2 and k2 (null: not given), read as reflectance-export's
// --n1, --n2 and --k2 read theirs. Air and a medium of an n that the window shows (1.01 to 5.00,
// two decimals) also set the keys' n and direction, from which the keys go on. Returns none and
// shows them, or changes nothing and returns what is wrong.
model::MediaFault set_media(const std::string* n1, const std::string* n2, const std::string* k2);

// Whether the text names a medium, as set_media reads n2's names (which then give k2 too).
bool medium_named(const std::string& text);

// The link's parts from the text of the page's fragment (after its '#'), as JSON:
// {"ok":true,"n":"1.52","dir":"2"}, each part "key=value" in the link's order, its value
// percent-decoded as the page's script decodes a URI component; or {"ok":false} for a link that
// cannot be read: a key other than n, dir, marks, lang, view, n1, n2, k2, rays, angle and pol,
// a key given twice or without "=", an escape that is malformed or no UTF-8, a direction other
// than 1 or 2, marks
// other than 0 or 1, a language other than ja or en, a view set_view does not name, n or the
// direction beside n1, n2 or k2 (air and one medium, or any two), or an index given empty (which
// set_media would take as not given); for the ray picture, rays other than 0 or 1, an angle
// other than 0 to 90 with at most one decimal, a light that set_rays_light() does not name, or
// angle or pol without rays=1. n and the media are read as they are applied.
// A stack of films (bridge/films.h) adds the keys layers, back, wl, deg, vary and max, n1 and n2
// its light's medium and substrate, and the views of films: any of them, or a view only films
// have, makes the link a stack's, refused beside n, dir or k2, or where set_films() would refuse
// it; the ray picture's keys may stand beside it, the picture then drawing the stack.
std::string link_json(const std::string& fragment);

// Back to air and one medium, at the keys' n and direction, in the same view.
void chart_pair();

// The state and its readouts as JSON, the figures as the panel shows them:
// {"n":"1.50","direction":2,"normal":"4.00","brewster":"33.69","critical":"41.81",
//  "view":"R","media":false,"n1":"1.5","n2":"1","k2":"0",
//  "angles":{"normal":"4.00","brewster":"33.69","critical":"41.81","principal":null}}:
// n, the direction and their readouts for the keys' pair of air and one medium (the critical
// angle null in direction 1); the view shown; whether other media were given; the media shown,
// each index as the plain decimal that reads back to it (the chart's pair when none were given);
// and the angles of those media that apply, each null where they have none. While films are
// shown, the stack after them: "films":{...} as films_json() gives it.
std::string state_json();

// The drawing area's size and the plot's box in its pixels, as JSON:
// {"width":800,"height":600,"left":135,"right":675,"top":70,"bottom":570,"per_degree":6}, the
// box's edges at 0 and 90 degrees and at reflectance 1 and 0, and its pixels per degree.
std::string geometry_json(int width, int height);

// The curves' colours as CSS colours, each channel as the frame stores it:
// {"s":"#0080ff","p":"#ff0000","average":"#991a99"}.
std::string palette_json();

// The range of n as the page's messages state it, and the n the program starts with, as JSON:
// {"lowest":"1.01","highest":"5.00","start":"1.33"}.
std::string n_range_json();

// The named media as JSON, for the page's lists:
// [{"name":"water","ja":"水","n":"1.3317","k":"0","n1":true},...], the name as --n2 takes it, the
// page's Japanese name, the index, and whether --n1 takes the name too.
std::string named_media_json();

// The CSV of reflectance-export csv --n N for the n the chart shows (N, its two decimals, not the
// keys' summed steps, which lie a few units in the last place away) and the current direction;
// for another view or other media, that of csv --view V with the same n and direction, or with
// --n1, --n2 and --k2.
std::string csv();

// The empty measurement sheet of reflectance-export template in that language.
std::string sheet(lab::Lang lang);

// The probe at `angle` degrees (kept within 0 to 90; NaN is 0; with films, within the view's
// range, a wavelength or a thickness in nm beside the views against the angle, which the ray
// picture then does not follow): shows its line over the chart and
// returns its values as JSON, under the key of the page's text that shows them (page_texts.h) and
// the names of that text's blanks: {"text":"probeText","a":"45.0","s":"5.03","p":"0.92","r":"2.98",
// "t":"97.02"}, the angle a with one decimal and Rs, Rp, R and T in percent with two, from the same
// rows as reflectance-export csv --at for the n shown. In another view, the angle and that view's
// columns of csv --view V --at: probeT's Ts, Tp and T in percent with two decimals, s, p and r;
// probeAmplitude's real and imaginary parts with four, s and si of rs, p and pi of rp; probePhase's
// phases in degrees with two, s, p and d, the difference p - s.
std::string probe(double angle);

// The probe no longer in use: its line goes.
void probe_off();

// The teaching marks over the chart; the download holds them when on.
void show_marks(bool on);

// The chart's captions and marks, and the messages below, in English or Japanese.
void english(bool on);

// For the chart's download, which never holds the probe: the chart drawn at once, with or
// without the probe's line, and the line's state as it was left for the next pass. True when
// the probe is shown.
bool draw_chart(bool with_probe);

// How the next file is read and how the measurements are fitted (a logger's runs, the bench's
// fits); each as lab::ReadOptions and lab::FitOptions start, the fit's direction always the
// chart's. The page's controls of them set them here.
void set_lab_options(const lab::ReadOptions& read, const lab::FitOptions& fit);

// The bench's controls on the page, as it gives them: the runs' names for s, p and unpolarised
// light ("" for none), the switches, the texts of the floor and the ceiling ("" for none, else
// a plain number as --floor reads it), and the medium known: 0 none, 1 the light's side n1, 2
// the far side n2, 3 a metal (its n and k fitted, the light from `index` or from air when
// empty), with `index` read as --n1 and --n2 of fit read theirs (a clear medium's index or name).
// `curve`: each fit draws its curves and the points through it, as png --fit.
struct BenchControls {
    std::string s_run, p_run, unpolarised_run;
    bool free_scale = false, free_offset = false, free_angle = false, relative = false;
    bool curve = false;
    std::string floor, ceiling;
    int known = 0;
    std::string index;
};

// The controls as set_lab_options() for the next file read and the fit: "" when taken, else the
// key of the page's text that says which control is wrong (benchLevelBad, benchIndexBad), and nothing
// changed.
std::string set_bench(const BenchControls& controls);

// Reads `size` bytes as measurements. True, and they are drawn over the chart; or false, with
// everything as it was, and data_problem() says why.
bool load_data(const char* bytes, std::size_t size);

// Why the last file could not be read, in the captions' language. A logger's file of several
// runs, none of them named, is refused in the page's own words (page_texts' dataRunsChoose),
// which ask for its list of the runs rather than the command line's options.
std::string data_problem();

// The runs of a data logger's export last given to load_data(), read or not, as JSON:
// [{"name":"Run #1","rows":12},...], each name as the file gives it (the page passes it back
// as lab::ReadOptions' s_run, p_run or unpolarised_run) and its rows with an angle and a
// reading; [] for any other file.
std::string data_runs();

void clear_data();
int data_count();

// The first `limit` measurements drawn as JSON, a row an array of the cells angle, Rs, Rp and R
// in percent with two decimals, a value not measured empty: [["10.00","4.13","3.20",""],...].
std::string data_rows(int limit);

// The fit of the measurements drawn, in the current direction: reflectance-export fit's lines in
// the captions' language, or the reason there is none; fitted_n() is its n, or 0 for none.
std::string fit();
double fitted_n();

// The fit's n at the chart's step, as the n field takes it ("1.50"), or "" for none.
std::string fitted_n_text();

// The ray picture (chart/rays.h) beside the chart: once shown, every pass draws the chart and
// then the picture, for the media shown, at the probe's angle (the last one picked, 45 degrees
// before any), in the chosen light, with its polarisation marks while the teaching marks are on,
// in the captions' language: what reflectance-export png --view rays --angle draws for the same
// state. Between the two the pass calls `select` (true before the picture, false after), which
// the page sets to send the picture's frame to a canvas of its own; natively it may stay null.
void show_rays(bool on);
void set_rays_canvas(void (*select)(bool rays));

// The picture's angle of incidence without the probe's line, as a link gives it: kept within 0 to
// 90 (NaN is 0). Beside films' views against the wavelength or a thickness the probe is no angle.
void pick_rays_angle(double degrees);

// The pass that shows `chart`, the films' chart, with the picture after it while it is shown.
DisplayPass with_rays(DisplayPass chart);

// A drag on the picture beside films' views against the wavelength or a thickness: the angle
// (as pick_rays_angle() keeps it) becomes the stack's angle of incidence too, so that the chart
// and the picture show the same light. False, and nothing changed, beside any other chart,
// where the drag is the probe's.
bool drag_rays_angle(double degrees);

// The light of the picture by its name (unpolarised, s, p or both, as --polarisation takes it):
// true, and it is shown; false for any other text, which changes nothing.
bool set_rays_light(const std::string& name);

// The angle of incidence of a point of the picture, in its pixels (x right, y down): the angle
// of the direction from the point of incidence to it from the normal, on either side, in tenths
// of a degree; 90 on the boundary and below it.
double rays_angle_at(double x, double y);

// The picture's numbers as JSON, the figures as its text alternative reads them:
// {"shown":true,"picked":true,"angle":"56.3","light":"p","total":false,"absorbed":false,
//  "refraction":"33.69","r":"7.39","t":"92.61","rs":"14.79","rp":"0.00","ts":"85.21","tp":"100.00",
//  "depth":null}: whether it is shown, whether the angle was picked (else it is the 45 degrees
// of the start), the angle with one decimal, the light's name, total reflection, a metal, the
// angle of refraction in degrees with two decimals (null when total), R and T of unpolarised
// light and of s and p in percent with two, and the depth in wavelengths with three, where
// the light reaches in so far (null elsewhere, "inf" at the critical angle).
std::string rays_json();

}  // namespace bridge
