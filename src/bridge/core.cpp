// The page's core: the state the page's controls change, the media, the pass that shows them, and
// what the page reads back (JSON, the probe's values, the lab's messages and the fit).
#include "bridge/core.h"
#include "bridge/films.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/page_texts.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/lesson.h"
#include "chart/palette.h"
#include "chart/rays.h"
#include "gl/keys.h"
#include "jtext/text_encoding.h"
#include "lab/fit.h"
#include "lab/measurements.h"
#include "lab/sheet.h"
#include "model/decimal.h"
#include "model/n_rule.h"
#include "model/rays.h"
#include "model/readouts.h"
#include "model/state.h"

namespace {

// The lesson: the view shown (lesson_view) and the media, the chart's pair of the keys' n and
// direction until other media are given.
bool media_given = false;
model::Media given_media = model::air_and(model::n_start, model::direction_from_air);
DisplayPass shown_pass = display;

// The ray picture: whether it is shown, the probe's angle last picked, its light, and the page's
// hook that sends its frame to its own canvas.
bool rays_on = false;
std::optional<double> picked_angle;
constexpr double rays_start_angle = 45;
model::RayPolarisation rays_light = model::RayPolarisation::unpolarised;
void (*rays_select)(bool) = nullptr;

double shown_rays_angle()
{
    return picked_angle ? *picked_angle : rays_start_angle;
}

// Why the last file could not be read; built in place, as the reader returns it.
std::optional<lab::Note> data_note;
double fit_result = 0;

model::Media current_media()
{
    return media_given ? given_media : model::air_and(model::shown_n(en), mn);
}

// The lesson's pass for the media of the moment, which follow the keys' n and direction.
void lesson_pass()
{
    lesson_media = current_media();
    display_lesson();
}

// The ray picture as reflectance-export png --view rays --angle draws it for the state shown (a
// stack of films through its layers, at the films' wavelength), through the page's hook to its
// canvas.
void rays_frame()
{
    rays_media = current_media();
    rays_angle = shown_rays_angle();
    rays_polarisation = rays_light;
    rays_polarisation_marks = marks_shown;
    if (rays_select)
        rays_select(true);
    if (bridge::films_shown()) {
        rays_stack = &bridge::films_stack();
        rays_nm = bridge::films_nm();
        display_stack_rays();
    } else {
        display_rays();
    }
    if (rays_select)
        rays_select(false);
}

// With the ray picture shown: the chart (the films' while they are shown), then the picture, in
// the same pass.
void chart_and_rays()
{
    (bridge::films_shown() ? bridge::films_pass() : shown_pass)();
    rays_frame();
}

// The window's own display() for its chart, as the page starts; the lesson's pass for another
// view or other media. The keys' own pair is the chart in the reflectance view at the keys' n as
// summed, which show_view would set to its two decimals.
void choose_pass()
{
    const bool chart = media_given ? show_view(lesson_view, given_media) == display
                                   : lesson_view == model::View::reflectance;
    shown_pass = chart ? display : lesson_pass;
    glutDisplayFunc(rays_on ? chart_and_rays : bridge::films_shown() ? bridge::films_pass() : shown_pass);
    glutPostRedisplay();
}

// The keys, the n buttons and field and the directions act on air and one medium: from other
// media they first go back to that pair, at the keys' n and direction, in the same view.
void back_to_pair()
{
    if (bridge::films_shown()) {
        bridge::films_off();
        media_given = false;
        choose_pass();
    } else if (media_given) {
        media_given = false;
        choose_pass();
    }
}

// A figure as the panel shows it, quoted, or null for a negative one (an angle the media lack).
std::string figure_json(double value)
{
    if (value < 0)
        return "null";
    char figure[16];
    readout_text(value, figure);
    return std::string("\"") + figure + "\"";
}

lab::Lang captions_lang()
{
    return english_captions ? lab::Lang::en : lab::Lang::ja;
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A value of the link as decodeURIComponent reads it: each %XX its byte, and the bytes UTF-8.
// False for a '%' without two hex digits after it, or bytes that are no UTF-8 (cut short,
// overlong, a surrogate), which the script's decoding refuses too.
bool percent_decoded(const std::string& text, std::string& value)
{
    value.clear();
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '%') {
            value += text[k];
            continue;
        }
        const int high = k + 2 < text.size() ? hex_value(text[k + 1]) : -1;
        const int low = high >= 0 ? hex_value(text[k + 2]) : -1;
        if (low < 0)
            return false;
        value += static_cast<char>(high * 16 + low);
        k += 2;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
    for (std::size_t k = 0; k < value.size();) {
        std::size_t n = 0;
        jtext::utf8_at(bytes + k, value.size() - k, n);
        if (n == 0)
            return false;
        k += n;
    }
    return true;
}

// A text as a JSON string: quotes, backslashes and control bytes escaped, the rest as it is.
std::string json_string(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            json += escape;
        } else {
            json += c;
        }
    }
    return json + '"';
}

}  // namespace

namespace bridge {

void key(int key)
{
    if (key == '+' || key == '-' || key == '1' || key == '2')
        back_to_pair();
    keyboard(static_cast<unsigned char>(key), 0, 0);
}

void step_n(int steps)
{
    if (steps != 0)
        back_to_pair();
    for (; steps > 0; --steps)
        increase_n();
    for (; steps < 0; ++steps)
        decrease_n();
}

bool set_direction(int direction)
{
    if (!model::is_direction(direction))
        return false;
    back_to_pair();
    ::set_direction(direction);
    return true;
}

bool set_n(const std::string& text)
{
    double n = 0;
    if (!model::parse_n(text, n))
        return false;
    back_to_pair();
    if (n != en) {
        en = n;
        glutPostRedisplay();
    }
    return true;
}

void set_view(model::View view)
{
    const bool films = bridge::films_shown();
    bridge::films_off();
    if (lesson_view != view || films) {
        lesson_view = view;
        choose_pass();
    }
}

bool set_view(const std::string& name)
{
    if (bridge::films_shown())
        return bridge::set_films_view(name);
    model::View view{};
    if (!model::parse_view(name, view))
        return false;
    set_view(view);
    return true;
}

bool view_named(const std::string& name)
{
    model::View view{};
    return model::parse_view(name, view);
}

model::MediaFault set_media(const std::string* n1, const std::string* n2, const std::string* k2)
{
    model::Media media{};
    model::MediaFault fault = model::read_media(n1, n2, k2, media);
    if (fault == model::MediaFault::none)
        fault = model::media_out_of_range(media);
    if (fault != model::MediaFault::none)
        return fault;
    bridge::films_off();
    media_given = true;
    given_media = media;
    // Air and a medium that the window shows are its n and direction, where the keys go on.
    double n = 0;
    int direction = 1;
    if (model::window_chart(model::View::reflectance, media, n, direction))
        en = n, mn = direction;
    choose_pass();
    return model::MediaFault::none;
}

bool medium_named(const std::string& text)
{
    return model::named_medium(text) != nullptr;
}

void chart_pair()
{
    back_to_pair();
}

std::string link_json(const std::string& fragment)
{
    static const std::string bad = R"({"ok":false})";
    static const char* const keys[] = {"n",    "dir",   "marks", "lang",   "view", "n1", "n2",
                                       "k2",   "rays",  "angle", "pol",    "layers", "back", "wl",
                                       "deg",  "vary",  "max"};
    enum Key { n, dir, marks, lang, view, n1, n2, k2, rays, angle, pol, layers, back, wl, deg, vary, max, key_count };
    std::optional<std::string> values[key_count];
    std::vector<int> order;
    for (std::size_t start = 0; start <= fragment.size();) {
        const std::size_t end = std::min(fragment.find('&', start), fragment.size());
        const std::string part = fragment.substr(start, end - start);
        const std::size_t eq = part.find('=');
        const auto* key = std::find(std::begin(keys), std::end(keys), part.substr(0, eq));
        if (eq == std::string::npos || key == std::end(keys))
            return bad;
        std::optional<std::string>& value = values[key - std::begin(keys)];
        if (value || !percent_decoded(part.substr(eq + 1), value.emplace()))
            return bad;
        order.push_back(static_cast<int>(key - std::begin(keys)));
        start = end + 1;
    }
    const auto one_of = [](const std::optional<std::string>& value, const char* a, const char* b) {
        return !value || *value == a || *value == b;
    };
    const auto empty = [](const std::optional<std::string>& value) { return value && value->empty(); };
    const bool media = values[n1] || values[n2] || values[k2];
    // A stack of films: its parts, or a view of films alone; its media are the light's and the
    // substrate's, and every part reads as set_films() takes it.
    bool films = std::any_of(values + layers, values + key_count, [](const auto& v) { return v.has_value(); });
    films = films || (values[view] && !view_named(*values[view]));
    if (films) {
        const auto text = [&](int k) { return values[k].value_or(""); };
        const FilmsText texts{text(n1), text(layers), text(n2), text(back), text(wl),
                              text(deg), text(view), text(vary), text(max)};
        model::Stack stack;
        model::FilmSetting setting;
        model::FilmView film_view{};
        if (values[n] || values[dir] || values[k2] || !read_films(texts, stack, setting, film_view).empty())
            return bad;
    }
    int direction = 0;
    if ((values[dir] && !model::parse_direction(*values[dir], direction)) || !one_of(values[marks], "0", "1") ||
        !one_of(values[lang], "ja", "en") ||
        (values[view] && !films && !view_named(*values[view])) || ((values[n] || values[dir]) && media) ||
        empty(values[n1]) || empty(values[n2]) || empty(values[k2]))
        return bad;
    double degrees = 0;
    model::RayPolarisation light{};
    if (!one_of(values[rays], "0", "1") || ((values[angle] || values[pol]) && values[rays] != "1") ||
        (values[angle] && !model::read_decimal(*values[angle], 90, 1, degrees)) ||
        (values[pol] && !model::parse_ray_polarisation(*values[pol], light)))
        return bad;
    std::string json = R"({"ok":true)";
    for (const int k : order)
        json += "," + json_string(keys[k]) + ":" + json_string(*values[k]);
    return json + "}";
}

std::string state_json()
{
    const Readouts r = readouts();
    const model::Media media = current_media();
    const model::MediaAngles a = model::media_angles(media);
    char n[16];
    std::snprintf(n, sizeof n, "%.2f", en);
    return std::string(R"({"n":")") + n + R"(","direction":)" + std::to_string(mn) +
           R"(,"normal":)" + figure_json(r.reflectance_percent) + R"(,"brewster":)" + figure_json(r.brewster) +
           R"(,"critical":)" + figure_json(r.critical) + R"(,"view":")" + model::view_name(lesson_view) +
           R"(","media":)" + (media_given ? "true" : "false") +
           R"(,"n1":")" + model::decimal_text(media.n1) + R"(","n2":")" + model::decimal_text(media.n2) +
           R"(","k2":")" + model::decimal_text(media.k2) +
           R"(","angles":{"normal":)" + figure_json(100 * a.normal_reflectance) +
           R"(,"brewster":)" + figure_json(a.brewster) + R"(,"critical":)" + figure_json(a.critical) +
           R"(,"principal":)" + figure_json(a.principal) + "}" +
           (bridge::films_shown() ? R"(,"films":)" + bridge::films_json() : "") + "}";
}

std::string geometry_json(int width, int height)
{
    char text[128];
    std::snprintf(text, sizeof text,
                  R"({"width":%d,"height":%d,"left":%d,"right":%d,"top":%d,"bottom":%d,)"
                  R"("per_degree":%.17g})",
                  width, height, ixc, chart_right(), chart_top(), iyc, xscale);
    return text;
}

std::string palette_json()
{
    const auto channel = [](float c) { return static_cast<int>(std::lround(static_cast<double>(c) * 255.0)); };
    const auto css = [&](Curve curve, char (&out)[8]) {
        const CurveColour& c = curve_colours[curve];
        std::snprintf(out, sizeof out, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    };
    char s[8], p[8], average[8];
    css(curve_s, s);
    css(curve_p, p);
    css(curve_average, average);
    char text[64];
    std::snprintf(text, sizeof text, R"({"s":"%s","p":"%s","average":"%s"})", s, p, average);
    return text;
}

std::string n_range_json()
{
    char text[64];
    std::snprintf(text, sizeof text, R"({"lowest":"%.2f","highest":"%.2f","start":"%.2f"})",
                  model::n_lowest, model::n_highest, model::n_start);
    return text;
}

std::string named_media_json()
{
    std::string text = "[";
    for (const model::NamedMedium& m : model::named_media) {
        // Whether n1 takes the name, as the media's reader decides (the clear media alone).
        const std::string name = m.name;
        model::Media media{};
        const bool n1 = model::read_media(&name, nullptr, nullptr, media) == model::MediaFault::none;
        text += std::string(text.size() > 1 ? "," : "") + R"({"name":")" + m.name + R"(","ja":")" + m.japanese +
                R"(","n":")" + model::decimal_text(m.n) + R"(","k":")" + model::decimal_text(m.k) +
                R"(","n1":)" + (n1 ? "true" : "false") + "}";
    }
    return text + "]";
}

std::string csv()
{
    if (bridge::films_shown())
        return bridge::films_csv();
    return model::view_csv(lesson_view, current_media(), {});
}

std::string sheet(lab::Lang lang)
{
    return lab::measurement_sheet(lang);
}

std::string angle_probe_json(model::View view, double angle, const double* v)
{
    char text[160] = "";
    switch (view) {
    case model::View::reflectance:
        std::snprintf(text, sizeof text, R"({"text":"probeText","a":"%.1f","s":"%.2f","p":"%.2f","r":"%.2f","t":"%.2f"})",
                      angle, 100 * v[0], 100 * v[1], 100 * v[2], 100 * v[3]);
        break;
    case model::View::transmittance:
        std::snprintf(text, sizeof text, R"({"text":"probeT","a":"%.1f","s":"%.2f","p":"%.2f","r":"%.2f"})", angle,
                      100 * v[0], 100 * v[1], 100 * v[2]);
        break;
    case model::View::amplitude:
        std::snprintf(text, sizeof text,
                      R"({"text":"probeAmplitude","a":"%.1f","s":"%.4f","si":"%.4f","p":"%.4f","pi":"%.4f"})", angle,
                      v[0], v[1], v[2], v[3]);
        break;
    case model::View::phase:
        std::snprintf(text, sizeof text, R"({"text":"probePhase","a":"%.1f","s":"%.2f","p":"%.2f","d":"%.2f"})", angle,
                      v[0], v[1], v[2]);
        break;
    }
    return text;
}

std::string probe(double angle)
{
    const bool films = bridge::films_shown();
    double lowest = 0, highest = 90;
    if (films)
        bridge::films_range(lowest, highest);
    angle = angle >= lowest ? (angle <= highest ? angle : highest) : lowest;  // NaN too ends at the lowest
    std::string text;
    if (films) {
        text = bridge::films_probe(angle);
    } else {
        // For the chart's pair the reflectance view's row is csv --n N --at's.
        const model::TableRow r = model::view_rows(lesson_view, current_media(), {angle}).front();
        text = angle_probe_json(lesson_view, angle, r.values);
    }
    // The ray picture follows an angle, never a spectrum's wavelength or a thickness.
    if (!films || bridge::films_against_angle())
        picked_angle = angle;
    if (!probe_shown || probe_angle != angle) {
        probe_shown = true;
        probe_angle = angle;
        glutPostRedisplay();
    }
    return text;
}

void probe_off()
{
    if (probe_shown) {
        probe_shown = false;
        glutPostRedisplay();
    }
}

void show_marks(bool on)
{
    if (marks_shown != on) {
        marks_shown = on;
        glutPostRedisplay();
    }
}

void english(bool on)
{
    if (english_captions != on) {
        english_captions = on;
        glutPostRedisplay();
    }
}

bool draw_chart(bool with_probe)
{
    const bool shown = probe_shown;
    probe_shown = shown && with_probe;
    (bridge::films_shown() ? bridge::films_pass() : shown_pass)();
    probe_shown = shown;
    return shown;
}

namespace {

// The options of the next file read and of the fit.
lab::ReadOptions read_options;
lab::FitOptions fit_options;

// The runs of the last file given, read or not, for the page's choice of which is which light.
std::vector<lab::RunFound> file_runs;

// The fit's layer over the points, while the bench asks for it and the last fit has a result.
bool curve_asked = false;
FitCurve fitted_curve;

void show_fitted(bool on)
{
    if ((fit_curve != nullptr) != on) {
        fit_curve = on ? &fitted_curve : nullptr;
        glutPostRedisplay();
    }
}

}  // namespace

void set_lab_options(const lab::ReadOptions& read, const lab::FitOptions& fit)
{
    read_options = read;
    fit_options = fit;
}

namespace {

// A level of the readings as --floor and --ceiling read it: a plain number, NaN for none.
bool read_level(const std::string& text, double& level)
{
    level = std::numeric_limits<double>::quiet_NaN();
    if (text.empty())
        return true;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v) || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    level = v;
    return true;
}

}  // namespace

std::string set_bench(const BenchControls& c)
{
    lab::ReadOptions read;
    lab::FitOptions fit;
    read.s_run = c.s_run;
    read.p_run = c.p_run;
    read.unpolarised_run = c.unpolarised_run;
    read.any_unit = fit.free_scale = c.free_scale;
    fit.free_offset = c.free_offset;
    fit.free_angle = c.free_angle;
    fit.relative = c.relative;
    if (!read_level(c.floor, fit.floor) || !read_level(c.ceiling, fit.ceiling))
        return "benchLevelBad";
    if (c.known < 0 || c.known > 3)
        return "benchIndexBad";
    if (c.known != 0 && !(c.known == 3 && c.index.empty())) {
        double n = 0, k = 0;
        if (!model::parse_index(c.index, model::media_n_highest, true, n, k) || k != 0 || n < model::media_n_lowest)
            return "benchIndexBad";
        (c.known == 2 ? fit.n2 : fit.n1) = n;
    }
    fit.n2_complex = c.known == 3;
    set_lab_options(read, fit);
    curve_asked = c.curve;
    if (!curve_asked)
        show_fitted(false);
    return "";
}

bool load_data(const char* bytes, std::size_t size)
{
    file_runs = lab::logger_runs(bytes, size);
    if (data_note.emplace(lab::read_measurements(bytes, size, read_options)).text != lab::Text::none)
        return false;
    point_rows = lab::measurements;
    point_count = lab::measurement_count;
    glutPostRedisplay();
    return true;
}

std::string data_problem()
{
    // The command line's words name its options; the page asks through its own list of the runs.
    if (data_note && data_note->text == lab::Text::several_runs)
        return english_captions ? runs_refusal.en : runs_refusal.ja;
    return data_note ? lab::words(*data_note, captions_lang()) : std::string();
}

std::string data_runs()
{
    std::string json = "[";
    for (const lab::RunFound& r : file_runs)
        json += std::string(json.size() > 1 ? "," : "") + R"({"name":)" + json_string(r.name) +
                R"(,"rows":)" + std::to_string(r.rows) + "}";
    return json + "]";
}

void clear_data()
{
    show_fitted(false);
    point_rows = nullptr;
    point_count = 0;
    glutPostRedisplay();
}

int data_count()
{
    return point_count;
}

std::string data_rows(int limit)
{
    std::string text = "[";
    char cell[32];
    for (int k = 0; k < std::min(limit, point_count); ++k) {
        const PointRow& r = point_rows[k];
        std::snprintf(cell, sizeof cell, "%.2f", r.angle);
        text += std::string(k > 0 ? "," : "") + "[\"" + cell + '"';
        for (const double v : {r.s, r.p, r.average}) {
            text += ",\"";
            if (!std::isnan(v)) {
                std::snprintf(cell, sizeof cell, "%.2f", 100 * v);
                text += cell;
            }
            text += '"';
        }
        text += ']';
    }
    return text + "]";
}

std::string fit()
{
    fit_result = 0;
    lab::Fit fit;
    const lab::Lang lang = captions_lang();
    const long* lines = point_rows == lab::measurements ? lab::measurement_lines : nullptr;
    lab::FitOptions options = fit_options;
    options.direction = mn;
    const lab::Note refusal = lab::fit_n(point_rows, lines, point_count, options, fit);
    if (refusal.text != lab::Text::none) {
        show_fitted(false);
        return lab::words(refusal, lang);
    }
    if (curve_asked) {
        fitted_curve = fit_curve_of(fit, options, point_rows, point_count);
        fit_curve = nullptr;  // redrawn with the new curve
        show_fitted(true);
    }
    fit_result = fit.n;
    std::string text;
    for (const std::string& line : lab::fit_report(fit, lang))
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

double fitted_n()
{
    return fit_result;
}

std::string fitted_n_text()
{
    if (fit_result <= 0)
        return "";
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", model::shown_n(fit_result));
    return text;
}

void show_rays(bool on)
{
    if (rays_on != on) {
        rays_on = on;
        choose_pass();
    }
}

void set_rays_canvas(void (*select)(bool rays))
{
    rays_select = select;
}

void pick_rays_angle(double degrees)
{
    picked_angle = degrees >= 0 ? (degrees <= 90 ? degrees : 90) : 0;  // NaN too ends at 0
    glutPostRedisplay();
}

DisplayPass with_rays(DisplayPass chart)
{
    return rays_on ? chart_and_rays : chart;
}

bool drag_rays_angle(double degrees)
{
    if (!bridge::films_shown() || bridge::films_against_angle())
        return false;
    pick_rays_angle(degrees);
    bridge::set_films_degrees(*picked_angle);
    return true;
}

bool set_rays_light(const std::string& name)
{
    model::RayPolarisation light{};
    if (!model::parse_ray_polarisation(name, light))
        return false;
    if (light != rays_light) {
        rays_light = light;
        if (rays_on)
            glutPostRedisplay();
    }
    return true;
}

double rays_angle_at(double x, double y)
{
    const double across = std::fabs(x - ray_origin_x), up = ray_origin_y - y;
    if (!(up > 0))
        return 90;
    return std::round(std::atan2(across, up) * 1800 / 3.14159265358979323846) / 10;
}

std::string rays_json()
{
    const model::RayValues v = model::ray_values(current_media(), shown_rays_angle());
    const auto percent = [](double share) {
        char text[16];
        std::snprintf(text, sizeof text, "\"%.2f\"", 100 * share);
        return std::string(text);
    };
    char angle[16], refraction[16] = "null", depth[24] = "null";
    std::snprintf(angle, sizeof angle, "%.1f", shown_rays_angle());
    if (!v.total)
        std::snprintf(refraction, sizeof refraction, "\"%.2f\"", v.refraction);
    if (std::isinf(v.depth))
        std::snprintf(depth, sizeof depth, "\"inf\"");
    else if (v.depth >= 0)
        std::snprintf(depth, sizeof depth, "\"%.3f\"", v.depth);
    return std::string(R"({"shown":)") + (rays_on ? "true" : "false") + R"(,"picked":)" +
           (picked_angle ? "true" : "false") + R"(,"angle":")" + angle + R"(","light":")" +
           model::ray_polarisation_name(rays_light) + R"(","total":)" + (v.total ? "true" : "false") +
           R"(,"absorbed":)" + (v.absorbed ? "true" : "false") + R"(,"refraction":)" + refraction +
           R"(,"r":)" + percent(v.r) + R"(,"t":)" + percent(v.t) + R"(,"rs":)" + percent(v.rs) +
           R"(,"rp":)" + percent(v.rp) + R"(,"ts":)" + percent(v.ts) + R"(,"tp":)" + percent(v.tp) +
           R"(,"depth":)" + depth + "}";
}

}  // namespace bridge
