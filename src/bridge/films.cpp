// The page's stack of thin films: its texts read as reflectance-export reads its options, the
// pass that shows its view, and the stack, its CSV, probe and colours read back.
#include "bridge/films.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "bridge/core.h"
#include "chart/films.h"
#include "chart/layers.h"
#include "model/colour.h"
#include "model/csv.h"
#include "model/decimal.h"
#include "model/film_views.h"
#include "model/media.h"
#include "model/n_rule.h"
#include "model/repeats.h"
#include "model/stack.h"

namespace {

bool shown = false;
bridge::FilmsText taken;
// The stack shown; built on first use.
model::Stack& shown_stack()
{
    static model::Stack stack;
    return stack;
}
model::FilmView view = model::FilmView::reflectance;
model::FilmSetting setting;
DisplayPass pass = nullptr;

// What the lesson's pass had before the films took it for a view against the angle.
model::View lesson_view_before = model::View::reflectance;

// What a view's abscissa is: the angle, the wavelength or a thickness.
enum class Abscissa { angle, wavelength, thickness };
Abscissa abscissa_of(model::FilmView v)
{
    model::View today{};
    if (model::angle_view(v, today))
        return Abscissa::angle;
    return v == model::FilmView::spectrum || v == model::FilmView::spectrum_T ? Abscissa::wavelength
                                                                              : Abscissa::thickness;
}
// The abscissa of the pass drawn last, while the films are shown.
Abscissa drawn_abscissa = Abscissa::angle;

// One plain decimal from `lowest` to `highest`, as the export's options of one number read it,
// with at most the decimals the layers have, which keeps the link short.
bool one_decimal(const std::string& text, double lowest, double highest, double& value)
{
    return model::read_decimal(text, static_cast<long>(highest), model::media_decimals, value) && value >= lowest;
}

// A medium as the link writes it: its name (with a layer's factor, NAME*F), or its index as N
// or N+Ki.
std::string medium_text(const model::Medium& m)
{
    if (m.name != nullptr)
        return m.name + model::factor_text(m);
    const double k = m.index.imag();
    return model::decimal_text(m.index.real()) + (k != 0 ? "+" + model::decimal_text(k) + "i" : "");
}

// A medium of the light's side or the substrate: a name of films' media, or an index as a
// layer's medium reads it; a name's factor belongs to the layers alone.
bool medium_of(const std::string& text, model::Medium& medium)
{
    if (model::film_medium(text, medium))
        return true;
    std::vector<model::Film> one;
    if (text.find_first_of(":,*") != std::string::npos || !model::parse_layers(text + ":0", one).empty())
        return false;
    medium = one.front().medium;
    return true;
}

void show(DisplayPass chosen)
{
    pass = chosen;
    glutDisplayFunc(bridge::with_rays(pass));
    glutPostRedisplay();
}

// The view's pass for the stack as it now is; the chart's copy of the stack is its own.
void choose()
{
    const model::Stack& stack = shown_stack();
    if (!shown)
        lesson_view_before = lesson_view;
    // The probe's line stands at a value of the abscissa: one of another kind would put it
    // anywhere.
    const Abscissa before = shown ? drawn_abscissa : Abscissa::angle;
    drawn_abscissa = abscissa_of(view);
    if (drawn_abscissa != before)
        probe_shown = false;
    shown = true;
    show(show_films(view, stack, setting));
}

std::string quoted_json(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            json += '\\';
        if (static_cast<unsigned char>(c) >= 0x20)
            json += c;
    }
    return json + '"';
}

using Blanks = std::vector<std::pair<const char*, std::string>>;

// A refusal as the page says it: the key of its text and the values of the text's blanks.
std::string refusal(const char* text, const Blanks& blanks = {})
{
    std::string json = std::string(R"({"text":")") + text + '"';
    for (const auto& [name, value] : blanks)
        json += std::string(",\"") + name + "\":" + quoted_json(value);
    return json + "}";
}

std::string nm_text(double nm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", nm);
    return text;
}

// A refusal for the first named medium without data from `from` to `to`: its names, the
// Japanese one too, and the range of its data.
std::string without_data(const char* text, const model::Stack& s, double from, double to, Blanks blanks)
{
    const model::Medium* m = model::medium_without_data(s, from, to);
    if (m == nullptr)
        return refusal(text, blanks);
    const char* japanese = m->name;
    for (int k = 0; k < model::film_medium_count; ++k)
        if (std::string(model::film_media[k].name) == m->name)
            japanese = model::film_media[k].japanese;
    blanks.insert(blanks.end(), {{"medium", m->name},
                                 {"ja", japanese},
                                 {"lowest", nm_text(1000 * m->table->lowest_um)},
                                 {"highest", nm_text(1000 * m->table->highest_um)}});
    return refusal(text, blanks);
}

// Why parse_layers() refuses the layers' text, written out: the first item it cannot read, by
// its medium or its thickness, each read as parse_layers() reads it, or else their count.
std::string layers_refusal(const std::string& expanded)
{
    std::vector<model::Film> one;
    int item = 1;
    for (std::size_t start = 0;; ++item) {
        const std::size_t comma = std::min(expanded.find(',', start), expanded.size());
        const std::string piece = expanded.substr(start, comma - start);
        const std::string number = std::to_string(item);
        const std::size_t colon = piece.find(':');
        if (piece.empty())
            return refusal("filmsEmptyLayer", {{"item", number}});
        if (colon == std::string::npos)
            return refusal("filmsNoColon", {{"item", number}, {"got", piece}});
        if (!model::parse_layers(piece.substr(0, colon) + ":0", one).empty())
            return refusal("filmsBadMedium", {{"item", number}, {"got", piece.substr(0, colon)}});
        if (!model::parse_layers(piece, one).empty())
            return refusal("filmsBadThickness", {{"item", number}, {"got", piece.substr(colon + 1)}});
        if (comma == expanded.size())
            break;
        start = comma + 1;
    }
    return refusal("filmsManyLayers");
}

// The page's presets' texts, FilmsText's in the order of FilmsPreset::texts.
constexpr std::string bridge::FilmsText::*text_fields[] = {
    &bridge::FilmsText::light, &bridge::FilmsText::layers,     &bridge::FilmsText::substrate,
    &bridge::FilmsText::back,  &bridge::FilmsText::wavelength, &bridge::FilmsText::angle,
    &bridge::FilmsText::view,  &bridge::FilmsText::vary,       &bridge::FilmsText::max_thickness};
static_assert(std::size(text_fields) == std::size(bridge::FilmsPreset{}.texts));

}  // namespace

namespace bridge {

std::string read_films(const FilmsText& texts, model::Stack& s, model::FilmSetting& setting, model::FilmView& v)
{
    s = model::Stack{};
    setting = model::FilmSetting{};
    v = model::FilmView::reflectance;
    if (!texts.view.empty() && !model::parse_film_view(texts.view, v))
        return refusal("filmsBadView", {{"got", texts.view}});
    if (texts.light.empty())
        s.light.index = 1;
    else if (!medium_of(texts.light, s.light) || s.light.index.imag() != 0 ||
             !(s.light.index.real() >= model::media_n_lowest && s.light.index.real() <= model::media_n_highest))
        return refusal("filmsBadLight", {{"got", texts.light}});
    if (texts.substrate.empty())
        s.substrate.index = model::n_start;
    else if (!medium_of(texts.substrate, s.substrate))
        return refusal("filmsBadSubstrate", {{"got", texts.substrate}});
    if (!texts.layers.empty()) {
        std::string expanded;
        if (!model::expand_repeats(texts.layers, expanded))
            return refusal("filmsBadRepeat");
        if (!model::parse_layers(expanded, s.layers).empty())
            return layers_refusal(expanded);
    }
    if (!texts.back.empty()) {
        if (!medium_of(texts.back, s.beyond) || s.beyond.index.imag() != 0 ||
            !(s.beyond.index.real() >= model::media_n_lowest && s.beyond.index.real() <= model::media_n_highest))
            return refusal("filmsBadBack", {{"got", texts.back}});
        if (s.substrate.index.imag() != 0)
            return refusal("filmsAbsorbingSlab");
        s.back = true;
    }
    const bool spectrum = v == model::FilmView::spectrum || v == model::FilmView::spectrum_T;
    const bool thickness = v == model::FilmView::thickness || v == model::FilmView::thickness_T;
    // A spectrum has every wavelength; the field's is read and kept for the other views.
    double nm = 0;
    if (!texts.wavelength.empty() &&
        !one_decimal(texts.wavelength, model::spectrum_lowest_nm, model::spectrum_highest_nm, nm))
        return refusal("filmsBadWavelength", {{"got", texts.wavelength}});
    if (!texts.wavelength.empty() && !spectrum) {
        setting.nm = nm;
        s.dispersive = true;
        if (model::medium_without_data(s, setting.nm, setting.nm) != nullptr)
            return without_data("filmsOutsideData", s, setting.nm, setting.nm, {{"nm", texts.wavelength}});
    }
    if (!texts.angle.empty() && !one_decimal(texts.angle, 0, 90, setting.degrees))
        return refusal("filmsBadAngle", {{"got", texts.angle}});
    double k = 1;
    if (!texts.vary.empty() && (!one_decimal(texts.vary, 1, model::layers_most, k) || k != static_cast<int>(k)))
        return refusal("filmsBadVary", {{"got", texts.vary}});
    setting.vary = static_cast<int>(k);
    if (!texts.max_thickness.empty() &&
        (!one_decimal(texts.max_thickness, 0, model::thickness_highest_nm, setting.max_thickness_nm) ||
         !(setting.max_thickness_nm > 0)))
        return refusal("filmsBadMax", {{"got", texts.max_thickness}});
    if (thickness && setting.vary > static_cast<int>(s.layers.size()))
        return refusal("filmsNoSuchLayer", {{"vary", std::to_string(setting.vary)},
                                            {"count", std::to_string(s.layers.size())}});
    if (spectrum) {
        double from = 0, to = 0;
        std::string note;
        if (!model::spectrum_range(s, setting, from, to, note))
            return without_data("filmsNoSpectrum", s, setting.from_nm, setting.to_nm,
                                {{"from", nm_text(setting.from_nm)}, {"to", nm_text(setting.to_nm)}});
    }
    return "";
}

const FilmsPreset films_presets[] = {
    // light, layers, substrate, back, wavelength, angle, view, vary, max_thickness
    {"coating", "presetCoating", {"", "MgF2:99.6", "crown-glass", "", "550", "", "spectrum", "", ""}},
    {"soap", "presetSoap", {"", "water:300", "1", "", "550", "", "spectrum", "", ""}},
    {"oil", "presetOil", {"", "1.47:400", "water", "", "550", "", "spectrum", "", ""}},
    {"bragg", "presetBragg", {"", "(TiO2:51.9,SiO2:94.3)x10", "crown-glass", "", "550", "", "spectrum", "", ""}},
    {"frustrated", "presetFrustrated",
     {"crown-glass", "1:200", "crown-glass", "", "550", "45", "thickness-T", "1", "1000"}},
    {"silver", "presetSilver", {"", "silver:15", "crown-glass", "", "550", "", "spectrum", "", ""}},
    {"slide", "presetSlide", {"", "", "crown-glass", "1", "550", "", "R", "", ""}},
    {"gold", "presetGold", {"", "", "gold", "", "", "", "spectrum", "", ""}},
};
const int films_preset_count = static_cast<int>(std::size(films_presets));

FilmsText films_preset_texts(const FilmsPreset& preset)
{
    FilmsText texts;
    for (std::size_t k = 0; k < std::size(text_fields); ++k)
        texts.*text_fields[k] = preset.texts[k];
    return texts;
}

std::string films_presets_json()
{
    std::string json;
    const auto put = [&json](const char* before, const char* text) { json += before, json += quoted_json(text); };
    for (int k = 0; k < films_preset_count; ++k) {
        const FilmsPreset& p = films_presets[k];
        put(k == 0 ? "{" : ",", p.key);
        put(R"(:{"name":)", p.name);
        for (const char* const& text : p.texts)
            put(&text == p.texts ? R"(,"texts":[)" : ",", text);
        json += "]}";
    }
    return json + "}";
}

std::string set_films(const FilmsText& texts)
{
    model::Stack s;
    model::FilmSetting at;
    model::FilmView v = model::FilmView::reflectance;
    std::string problem = read_films(texts, s, at, v);
    if (!problem.empty())
        return problem;
    shown_stack() = s;
    setting = at;
    view = v;
    taken = texts;
    choose();
    return "";
}

bool set_films_view(const std::string& name)
{
    FilmsText texts = taken;
    texts.view = name;
    return shown && set_films(texts).empty();
}

void films_off()
{
    if (!shown)
        return;
    shown = false;
    if (drawn_abscissa != Abscissa::angle)
        probe_shown = false;
    lesson_rows = nullptr;
    lesson_media_line = nullptr;
    lesson_view = lesson_view_before;
}

bool films_shown()
{
    return shown;
}

bool set_layer_thickness(int layer, double nm)
{
    model::Stack& stack = shown_stack();
    if (!shown || layer < 1 || layer > static_cast<int>(stack.layers.size()) || !(nm >= 0) ||
        !(nm <= model::thickness_highest_nm))
        return false;
    model::Film& film = stack.layers[static_cast<std::size_t>(layer - 1)];
    nm = std::round(nm * 1e4) / 1e4;  // as the layers' text has it, so that the link reads it back
    if (film.thickness_nm != nm) {
        film.thickness_nm = nm;
        choose();
    }
    return true;
}

bool set_layer(int layer, const model::Film& film)
{
    model::Stack& stack = shown_stack();
    if (!shown || layer < 1 || layer > static_cast<int>(stack.layers.size()))
        return false;
    stack.layers[static_cast<std::size_t>(layer - 1)] = film;
    choose();
    return true;
}

double films_degrees()
{
    return setting.degrees;
}

bool films_against_angle()
{
    return abscissa_of(view) == Abscissa::angle;
}

void set_films_degrees(double degrees)
{
    if (!shown || setting.degrees == degrees)
        return;
    setting.degrees = degrees;
    // The field's text as the link writes it, and the stack with its slider's thicknesses kept.
    taken.angle = model::decimal_text(degrees);
    choose();
}

std::string json_text(const std::string& text)
{
    return quoted_json(text);
}

DisplayPass films_pass()
{
    return pass;
}

std::string films_json()
{
    const model::Stack& stack = shown_stack();
    std::string thickness = "[";
    for (const model::Film& f : stack.layers)
        thickness += (thickness.size() > 1 ? "," : "") + quoted_json(model::decimal_text(f.thickness_nm));
    thickness += "]";
    std::string note;
    if (view == model::FilmView::spectrum || view == model::FilmView::spectrum_T) {
        double from = 0, to = 0;
        model::spectrum_range(stack, setting, from, to, note);
    }
    std::string json = R"({"light":)" + quoted_json(taken.light) + R"(,"layers":)" + quoted_json(taken.layers) +
                       ",\"substrate\":" + quoted_json(taken.substrate) + ",\"back\":" + quoted_json(taken.back) +
                       ",\"wavelength\":" + quoted_json(taken.wavelength) + ",\"angle\":" + quoted_json(taken.angle) +
                       R"(,"view":)" + quoted_json(model::film_view_name(view)) + R"(,"vary":)" + quoted_json(taken.vary) +
                       ",\"max_thickness\":" + quoted_json(taken.max_thickness) +
                       ",\"count\":" + std::to_string(stack.layers.size()) + ",\"thickness\":" + thickness +
                       ",\"line\":" + quoted_json(stack_line(stack)) + ",\"note\":" + quoted_json(note);
    std::string items;
    for (const model::Film& f : stack.layers)
        items += (items.empty() ? "" : ",") + quoted_json(medium_text(f.medium) + ":" + model::decimal_text(f.thickness_nm));
    double lowest = 0, highest = 0;
    films_range(lowest, highest);
    json += R"(,"items":[)" + items + R"(],"lowest":)" + quoted_json(model::decimal_text(lowest)) +
            R"(,"highest":)" + quoted_json(model::decimal_text(highest));
    for (const bool transmitted : {false, true}) {
        model::Colour c{};
        std::string why;
        const bool has = model::film_colour(stack, setting.degrees, transmitted, c, why);
        const std::string what = transmitted ? "transmitted" : "reflected";
        json += ",\"" + what + "\":";
        json += has ? quoted_json(model::hex_colour(c.rgb)) : "null";
        json += ",\"" + what + "_why\":" + quoted_json(why);
    }
    return json + "}";
}

std::string films_link()
{
    const model::Stack& stack = shown_stack();
    if (!shown)
        return "";
    std::vector<std::string> items;
    for (const model::Film& f : stack.layers)
        items.push_back(medium_text(f.medium) + ":" + model::decimal_text(f.thickness_nm));
    // Every text written is ASCII of letters, digits and "-.+*:,()", which a fragment holds as it is.
    std::string link = (stack.light.index != 1.0 || stack.light.name ? "n1=" + medium_text(stack.light) + "&" : "") +
                       "layers=" + model::folded_repeats(items) + "&n2=" + medium_text(stack.substrate);
    if (stack.back)
        link += "&back=" + medium_text(stack.beyond);
    double nm = 0;
    if (!taken.wavelength.empty() && one_decimal(taken.wavelength, 0, model::spectrum_highest_nm, nm))
        link += "&wl=" + model::decimal_text(nm);
    if (setting.degrees != 0)
        link += "&deg=" + model::decimal_text(setting.degrees);
    link += "&view=" + std::string(model::film_view_name(view));
    if (setting.vary != 1)
        link += "&vary=" + std::to_string(setting.vary);
    if (setting.max_thickness_nm != model::FilmSetting{}.max_thickness_nm)
        link += "&max=" + model::decimal_text(setting.max_thickness_nm);
    return link;
}

std::string films_csv()
{
    const model::Stack& stack = shown_stack();
    return model::film_csv(view, stack, setting, {});
}

void films_range(double& lowest, double& highest)
{
    const model::Stack& stack = shown_stack();
    model::View today{};
    if (model::angle_view(view, today)) {
        lowest = 0, highest = 90;
    } else if (view == model::FilmView::thickness || view == model::FilmView::thickness_T) {
        lowest = 0, highest = setting.max_thickness_nm;
    } else {
        std::string note;
        model::spectrum_range(stack, setting, lowest, highest, note);
    }
}

std::string films_probe(double at)
{
    const model::Stack& stack = shown_stack();
    double lowest = 0, highest = 0;
    films_range(lowest, highest);
    at = at >= lowest ? (at <= highest ? at : highest) : lowest;  // NaN too ends at the lowest
    const model::TableRow r = model::film_rows(view, stack, setting, {at}).front();
    const double* v = r.values;
    model::View today{};
    if (model::angle_view(view, today))
        return angle_probe_json(today, at, v);
    char text[128];
    std::snprintf(text, sizeof text, R"({"text":"%s","a":"%.1f","s":"%.2f","p":"%.2f","r":"%.2f"})",
                  model::transmitted(view) ? "probeFilmsT" : "probeFilms", at, 100 * v[0], 100 * v[1], 100 * v[2]);
    return text;
}

namespace {

// The wavelength field's value where the stack's media have data there: a spectrum's view keeps
// it for the other views, and the ray picture beside the spectrum draws at it.
bool field_nm(double& nm)
{
    return !taken.wavelength.empty() && one_decimal(taken.wavelength, 0, model::spectrum_highest_nm, nm) &&
           model::range_problem(shown_stack(), nm, nm).empty();
}

}  // namespace

const model::Stack& films_stack()
{
    static model::Stack rays;
    rays = shown_stack();
    double nm = 0;
    if (field_nm(nm))
        rays.dispersive = true;
    return rays;
}

double films_nm()
{
    double nm = 0;
    return field_nm(nm) ? nm : setting.nm;
}

}  // namespace bridge
