// The page's stack of thin films: the stack as reflectance-export reads its options (--n1,
// --layers, --n2, --back, --wavelength, --angle), the view of it shown (the views against the
// angle, the wavelength or a thickness), and what the page reads back: the stack in the state's
// JSON, the CSV and the probe's values as reflectance-export csv gives them, and the colours of
// `angles`. Nothing here runs until the page first asks for films.
#pragma once

#include <string>
#include <vector>

#include "chart/lesson.h"
#include "model/film_views.h"
#include "model/views.h"

namespace bridge {

// The stack's texts as the page's fields and its link give them, each as the export's option of
// the same meaning takes it; an empty text is the option not given.
struct FilmsText {
    std::string light;       // --n1: a clear medium, an index or a name ("" is air)
    std::string layers;      // --layers, with repeats: "(TiO2:51.9,SiO2:94.3)x10"
    std::string substrate;   // --n2: an index, N+Ki or a name ("" is 1.33)
    std::string back;        // --back: the substrate's back face into this clear medium
    std::string wavelength;  // --wavelength: nm, named media then following their data
    std::string angle;       // --angle: the spectrum's and the thickness view's incidence
    std::string view;        // --view: R, T, amplitude, phase, spectrum, spectrum-T, thickness, thickness-T
    std::string vary;        // --vary: the layer of the thickness view, from 1
    std::string max_thickness;  // --max-thickness
};

// The page's examples of stacks, in the order of its menu: the menu's value, the key of the
// example's name in the page's texts (page_texts.h) and the texts it shows, FilmsText's in its
// order (the layers' text may repeat a group); constants, so that nothing is built until the
// page asks for them.
struct FilmsPreset {
    const char* key;
    const char* name;
    const char* texts[9];
};
extern const FilmsPreset films_presets[];
extern const int films_preset_count;

// The preset's texts as set_films() takes them.
FilmsText films_preset_texts(const FilmsPreset& preset);

// The presets as the page reads them when one is first picked, their texts in FilmsText's order:
// {"coating":{"name":"presetCoating","texts":["","MgF2:99.6","crown-glass","","550","",
//  "spectrum","",""]},...}.
std::string films_presets_json();

// Reads the texts as set_films() takes them, changing nothing but the three it fills: "" or the
// refusal, as set_films() gives it.
std::string read_films(const FilmsText& texts, model::Stack& stack, model::FilmSetting& setting,
                       model::FilmView& view);

// Takes the stack and shows its view: "" when every text is one the export takes; else nothing
// changes, and the refusal is JSON for the page to say in its language, the key of the page's
// text (page_texts.h) and its blanks' values: {"text":"filmsBadWavelength","got":"100"}; a
// layer's by its number, {"text":"filmsBadThickness","item":"2","got":"-3"}; a medium without
// data by its names and their range, {"text":"filmsOutsideData","nm":"300","medium":"TiO2",
// "ja":"酸化チタン","lowest":"430","highest":"1530"}.
std::string set_films(const FilmsText& texts);

// The films no longer shown: back to the pass of today's page.
void films_off();
bool films_shown();

// The thickness of layer `layer` (from 1) in nm, as the slider sets it, within the export's
// limits: true and redrawn, or false for no such layer or thickness.
bool set_layer_thickness(int layer, double nm);

// Layer `layer` (from 1) as `film`, a fit's result: true and redrawn, or false for no such layer.
bool set_layer(int layer, const model::Film& film);

// The angle of incidence of the spectrum's and the thickness view's, in degrees.
double films_degrees();

// Whether the view shown is one against the angle (R, T, amplitude, phase).
bool films_against_angle();

// The angle of incidence of the spectrum's and the thickness view's, as the angle's field would
// give it (degrees, 0 to 90, with at most the decimals the field reads), and redrawn.
void set_films_degrees(double degrees);

// A text as a JSON string, quoted, its control characters left out.
std::string json_text(const std::string& text);

// The pass that shows the films.
DisplayPass films_pass();

// The stack and its view as JSON, the value of the state's "films" key: the texts as taken,
// {"light":"1","layers":"MgF2:99.6","substrate":"crown-glass","back":"","wavelength":"550",
//  "angle":"0","view":"spectrum","vary":"","max_thickness":"",
//  "count":1,"thickness":["99.6"],"line":"1 | MgF2 99.6 nm | crown-glass","note":"",
//  "items":["MgF2:99.6"],"lowest":"380","highest":"780",
//  "reflected":"#rrggbb","transmitted":"#rrggbb","reflected_why":"","transmitted_why":""},
// the layers as the link writes them, the abscissa's range,
// the colours those of reflectance-export angles (null, and why, where there is none).
std::string films_json();

// The link's parts of the films shown, the stack from the media's names or indices and the
// layers' repeats folded, as link_json() reads them back: "layers=MgF2:99.6&n2=crown-glass&
// wl=550&view=spectrum"; "" without films.
std::string films_link();

// reflectance-export csv for the stack and its view.
std::string films_csv();

// The probe at `at` (degrees, nm of wavelength or of thickness, as the view's abscissa): the
// values of csv --at there, {"text":"probeFilms","a":"550.0","s":"1.23","p":"1.23","r":"1.23"}
// in percent with two decimals (for the views against the angle the names of bridge::probe()).
std::string films_probe(double at);

// The view of the stack shown by its name, as set_films() reads the view: true, and shown.
bool set_films_view(const std::string& name);

// The probe's values for a view against the angle from its row's values, as probe() gives them.
std::string angle_probe_json(model::View view, double angle, const double* values);

// The abscissa's range of the view: its lowest and highest value, for the probe's slider.
void films_range(double& lowest, double& highest);

// The stack shown and the wavelength of its views against the angle or a thickness, at which the
// ray picture beside them draws it.
const model::Stack& films_stack();
double films_nm();

}  // namespace bridge
