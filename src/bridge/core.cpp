// The page's core: the state the page's controls change, the media, the pass that shows them, and
// what the page reads back (JSON, the probe's values, the lab's messages and the fit).
#include "bridge/core.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/lesson.h"
#include "chart/palette.h"
#include "gl/keys.h"
#include "lab/fit.h"
#include "lab/measurements.h"
#include "lab/sheet.h"
#include "model/n_rule.h"
#include "model/readouts.h"
#include "model/state.h"

namespace {

// The lesson: the view shown (lesson_view) and the media, the chart's pair of the keys' n and
// direction until other media are given.
bool media_given = false;
model::Media given_media{1, 1.33, 0};
DisplayPass shown_pass = display;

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

// The window's own display() for its chart, as the page starts; the lesson's pass for another
// view or other media. The keys' own pair is the chart in the reflectance view at the keys' n as
// summed, which show_view would set to its two decimals.
void choose_pass()
{
    const bool chart = media_given ? show_view(lesson_view, given_media) == display
                                   : lesson_view == model::View::reflectance;
    shown_pass = chart ? display : lesson_pass;
    glutDisplayFunc(shown_pass);
    glutPostRedisplay();
}

// The keys, the n buttons and field and the directions act on air and one medium: from other
// media they first go back to that pair, at the keys' n and direction, in the same view.
void back_to_pair()
{
    if (media_given) {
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
    if (direction != 1 && direction != 2)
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
    if (lesson_view != view) {
        lesson_view = view;
        choose_pass();
    }
}

bool set_view(const std::string& name)
{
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
           R"(,"principal":)" + figure_json(a.principal) + "}}";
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
    return model::view_csv(lesson_view, current_media(), {});
}

std::string sheet(lab::Lang lang)
{
    return lab::measurement_sheet(lang);
}

std::string probe(double angle)
{
    angle = angle >= 0 ? (angle <= 90 ? angle : 90) : 0;  // NaN too ends at 0
    // For the chart's pair the reflectance view's row is csv --n N --at's.
    const model::TableRow r = model::view_rows(lesson_view, current_media(), {angle}).front();
    const double* v = r.values;
    char text[160] = "";
    switch (lesson_view) {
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
    shown_pass();
    probe_shown = shown;
    return shown;
}

bool load_data(const char* bytes, std::size_t size)
{
    if (data_note.emplace(lab::read_measurements(bytes, size)).text != lab::Text::none)
        return false;
    point_rows = lab::measurements;
    point_count = lab::measurement_count;
    glutPostRedisplay();
    return true;
}

std::string data_problem()
{
    return data_note ? lab::words(*data_note, captions_lang()) : std::string();
}

void clear_data()
{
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
    lab::FitOptions options;
    options.direction = mn;
    const lab::Note refusal = lab::fit_n(point_rows, lines, point_count, options, fit);
    if (refusal.text != lab::Text::none)
        return lab::words(refusal, lang);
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

}  // namespace bridge
