// What the page calls: its buttons go through the keys' rules, its field through the same check
// as reflectance-export --n; readouts and the CSV come from the shared C++ code.
#include <GL/freeglut.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gl/keys.h"
#include "model/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/lesson.h"
#include "chart/palette.h"
#include "lab/fit.h"
#include "lab/measurements.h"
#include "lab/sheet.h"
#include "model/csv.h"
#include "model/media.h"
#include "model/n_rule.h"
#include "model/readouts.h"
#include "model/views.h"
#include "web/softgl.h"

namespace {

std::string csv_text;
std::string sheet_text;
std::string state_text;
char geometry_text[128];
char palette_text[64];
char probe_text[64];
char data_text[lab::max_measurement_bytes + 1];
std::string message_text;
lab::Note data_note;  // why the last file could not be read
std::string data_problem_text;
double fitted_n = 0;
char n_range_text[64];
constexpr int n_text_capacity = 64;
char n_text[n_text_capacity];

// The lesson: the view shown (lesson_view) and the media, the chart's pair of the keys' n and
// direction until other media are given. Each index's text has a fixed buffer, as n's.
bool media_given = false;
model::Media given_media{1, 1.33, 0};
constexpr int media_text_capacity = 32;
char media_texts[3][media_text_capacity];
std::string named_media_text;
void (*shown_pass)() = display;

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
// view or other media.
void choose_pass()
{
    double n = 0;
    int direction = 1;
    const bool chart = media_given ? model::window_chart(lesson_view, given_media, n, direction)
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

}  // namespace

extern "C" {

// A key pressed on the page, as the window's GLUT passes it: the same rules, the same ending.
EMSCRIPTEN_KEEPALIVE void web_key(int key)
{
    if (key == '+' || key == '-' || key == '1' || key == '2')
        back_to_pair();
    keyboard(static_cast<unsigned char>(key), 0, 0);
}

EMSCRIPTEN_KEEPALIVE void web_special(int key)
{
    if (key == GLUT_KEY_UP || key == GLUT_KEY_DOWN || key == GLUT_KEY_LEFT || key == GLUT_KEY_RIGHT)
        back_to_pair();
    specialkey(key, 0, 0);
}

// `steps` steps of n, up for a positive count and down for a negative one, each by the keys'
// rule: n stops at its limits.
EMSCRIPTEN_KEEPALIVE void web_step_n(int steps)
{
    if (steps != 0)
        back_to_pair();
    for (; steps > 0; --steps)
        increase_n();
    for (; steps < 0; ++steps)
        decrease_n();
}

// The direction, 1 (air into the medium) or 2 (medium into air), as the keys 1 and 2 set it.
// Returns 1 when it is one of the two; any other changes nothing and returns 0.
EMSCRIPTEN_KEEPALIVE int web_set_direction(int direction)
{
    if (direction != 1 && direction != 2)
        return 0;
    back_to_pair();
    set_direction(direction);
    return 1;
}

// The drawing area's size and the plot's box in its pixels, as JSON:
// {"width":800,"height":600,"left":135,"right":675,"top":70,"bottom":570,"per_degree":6}, the
// box's edges at 0 and 90 degrees and at reflectance 1 and 0, and its pixels per degree.
EMSCRIPTEN_KEEPALIVE const char* web_geometry()
{
    std::snprintf(geometry_text, sizeof geometry_text,
                  "{\"width\":%d,\"height\":%d,\"left\":%d,\"right\":%d,\"top\":%d,\"bottom\":%d,"
                  "\"per_degree\":%.17g}",
                  softgl::frame_width, softgl::frame_height, ixc, chart_right(), chart_top(), iyc, xscale);
    return geometry_text;
}

// The curves' colours as CSS colours, each channel as the frame stores it:
// {"s":"#0080ff","p":"#ff0000","average":"#991a99"}.
EMSCRIPTEN_KEEPALIVE const char* web_palette()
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
    std::snprintf(palette_text, sizeof palette_text, "{\"s\":\"%s\",\"p\":\"%s\",\"average\":\"%s\"}", s, p,
                  average);
    return palette_text;
}

// The range of n as the page's messages state it, and the n the program starts with, as JSON:
// {"lowest":"1.01","highest":"5.00","start":"1.33"}.
EMSCRIPTEN_KEEPALIVE const char* web_n_range()
{
    std::snprintf(n_range_text, sizeof n_range_text,
                  "{\"lowest\":\"%.2f\",\"highest\":\"%.2f\",\"start\":\"%.2f\"}", model::n_lowest,
                  model::n_highest, model::n_start);
    return n_range_text;
}

// Where the page writes the typed text, as UTF-8 bytes: far more than any value the rule takes
// ("5.00"), and a fixed size, so that nothing a user types is copied anywhere unbounded.
EMSCRIPTEN_KEEPALIVE char* web_n_text()
{
    return n_text;
}

EMSCRIPTEN_KEEPALIVE int web_n_text_capacity()
{
    return n_text_capacity;
}

// Takes `length` bytes of text, NULs included (so "1.5\0x" is not read as "1.5"). Returns 1 when
// they are a value the window can show, and then shows it; 0 changes nothing. A length beyond
// the capacity is refused before a byte is read.
EMSCRIPTEN_KEEPALIVE int web_set_n(const char* text, int length)
{
    if (text == nullptr || length < 0 || length > n_text_capacity)
        return 0;
    double n = 0;
    if (!model::parse_n(std::string(text, static_cast<std::size_t>(length)), n))
        return 0;
    back_to_pair();
    if (n != en) {
        en = n;
        glutPostRedisplay();
    }
    return 1;
}

// The state and its readouts as JSON, the figures as the panel shows them:
// {"n":"1.50","direction":2,"normal":"4.00","brewster":"56.31","critical":"41.81",
//  "view":"R","media":false,"n1":"1.5","n2":"1","k2":"0",
//  "angles":{"normal":"4.00","brewster":"33.69","critical":"41.81","principal":null}}:
// n, the direction and their readouts for the keys' pair of air and one medium (the critical
// angle null in direction 1); the view shown; whether other media were given; the media shown,
// each index as the plain decimal that reads back to it (the chart's pair when none were given);
// and the angles of those media that apply, each null where they have none.
EMSCRIPTEN_KEEPALIVE const char* web_state()
{
    const Readouts r = readouts();
    const model::Media media = current_media();
    const model::MediaAngles a = model::media_angles(media);
    char n[16];
    std::snprintf(n, sizeof n, "%.2f", en);
    state_text = std::string("{\"n\":\"") + n + "\",\"direction\":" + std::to_string(mn) +
                 ",\"normal\":" + figure_json(r.reflectance_percent) + ",\"brewster\":" + figure_json(r.brewster) +
                 ",\"critical\":" + figure_json(r.critical) + ",\"view\":\"" + model::view_name(lesson_view) +
                 "\",\"media\":" + (media_given ? "true" : "false") +
                 ",\"n1\":\"" + model::decimal_text(media.n1) + "\",\"n2\":\"" + model::decimal_text(media.n2) +
                 "\",\"k2\":\"" + model::decimal_text(media.k2) +
                 "\",\"angles\":{\"normal\":" + figure_json(100 * a.normal_reflectance) +
                 ",\"brewster\":" + figure_json(a.brewster) + ",\"critical\":" + figure_json(a.critical) +
                 ",\"principal\":" + figure_json(a.principal) + "}}";
    return state_text.c_str();
}

// The CSV of reflectance-export csv --n N for the n the chart shows (N, its two decimals, not the
// keys' summed steps, which lie a few units in the last place away) and the current direction;
// for another view or other media, that of csv --view V with the same n and direction, or with
// --n1, --n2 and --k2. Its length follows.
EMSCRIPTEN_KEEPALIVE const char* web_csv()
{
    csv_text = model::view_csv(lesson_view, current_media(), {});
    return csv_text.c_str();
}

EMSCRIPTEN_KEEPALIVE int web_csv_length()
{
    return static_cast<int>(csv_text.size());
}

// The empty measurement sheet of reflectance-export template, in English (1) or Japanese (0);
// its length follows. The page passes its language: the sheet is asked for even after the
// program has ended, when the captions' language no longer follows the page.
EMSCRIPTEN_KEEPALIVE const char* web_sheet(int english)
{
    sheet_text = lab::measurement_sheet(english != 0 ? lab::Lang::en : lab::Lang::ja);
    return sheet_text.c_str();
}

EMSCRIPTEN_KEEPALIVE int web_sheet_length()
{
    return static_cast<int>(sheet_text.size());
}

// The probe at `angle` degrees (kept within 0 to 90): shows its line over the chart and returns
// "angle<TAB>Rs<TAB>Rp<TAB>R<TAB>T", the angle with one decimal and the values in percent with
// two, from the same rows as reflectance-export csv --at for the n shown. In another view, the
// angle and that view's columns of csv --view V --at: T's in percent with two decimals,
// "Ts<TAB>Tp<TAB>T"; the amplitudes' real and imaginary parts with four,
// "rs_re<TAB>rs_im<TAB>rp_re<TAB>rp_im"; the phases in degrees with two, "s<TAB>p<TAB>p-s".
EMSCRIPTEN_KEEPALIVE const char* web_probe(double angle)
{
    angle = angle >= 0 ? (angle <= 90 ? angle : 90) : 0;  // NaN too ends at 0
    // For the chart's pair the reflectance view's row is csv --n N --at's.
    const model::TableRow r = model::view_rows(lesson_view, current_media(), {angle}).front();
    const double* v = r.values;
    switch (lesson_view) {
    case model::View::reflectance:
        std::snprintf(probe_text, sizeof probe_text, "%.1f\t%.2f\t%.2f\t%.2f\t%.2f", angle, 100 * v[0],
                      100 * v[1], 100 * v[2], 100 * v[3]);
        break;
    case model::View::transmittance:
        std::snprintf(probe_text, sizeof probe_text, "%.1f\t%.2f\t%.2f\t%.2f", angle, 100 * v[0],
                      100 * v[1], 100 * v[2]);
        break;
    case model::View::amplitude:
        std::snprintf(probe_text, sizeof probe_text, "%.1f\t%.4f\t%.4f\t%.4f\t%.4f", angle, v[0], v[1],
                      v[2], v[3]);
        break;
    case model::View::phase:
        std::snprintf(probe_text, sizeof probe_text, "%.1f\t%.2f\t%.2f\t%.2f", angle, v[0], v[1], v[2]);
        break;
    }
    if (!probe_shown || probe_angle != angle) {
        probe_shown = true;
        probe_angle = angle;
        glutPostRedisplay();
    }
    return probe_text;
}

// The probe no longer in use: its line goes.
EMSCRIPTEN_KEEPALIVE void web_probe_off()
{
    if (probe_shown) {
        probe_shown = false;
        glutPostRedisplay();
    }
}

// The teaching marks over the chart, on (1) or off (0); the download holds them when on.
EMSCRIPTEN_KEEPALIVE void web_marks(int on)
{
    if (marks_shown != (on != 0)) {
        marks_shown = on != 0;
        glutPostRedisplay();
    }
}

// The chart's captions and marks in English (1) or Japanese (0), following the page's language.
EMSCRIPTEN_KEEPALIVE void web_english(int on)
{
    if (english_captions != (on != 0)) {
        english_captions = on != 0;
        glutPostRedisplay();
    }
}

// For the chart's download, which never holds the probe: the chart drawn at once, with or
// without the probe's line, and the line's state as it was left for the next pass.
EMSCRIPTEN_KEEPALIVE int web_draw_chart(int with_probe)
{
    const bool shown = probe_shown;
    probe_shown = shown && with_probe != 0;
    shown_pass();
    probe_shown = shown;
    return shown ? 1 : 0;
}

// The view shown: 0 reflectance (R), 1 transmittance (T), 2 amplitude, 3 phase, as
// model::View numbers them. Returns 1, or 0 for any other value, which changes nothing.
EMSCRIPTEN_KEEPALIVE int web_set_view(int view)
{
    if (view < 0 || view > 3)
        return 0;
    if (lesson_view != static_cast<model::View>(view)) {
        lesson_view = static_cast<model::View>(view);
        choose_pass();
    }
    return 1;
}

// Where the page writes the text of n1 (0), n2 (1) or k2 (2), as UTF-8 bytes; null for any other.
// A fixed size for each, far more than any value taken ("crown-glass", "1.5151").
EMSCRIPTEN_KEEPALIVE char* web_media_text(int which)
{
    return which >= 0 && which < 3 ? media_texts[which] : nullptr;
}

EMSCRIPTEN_KEEPALIVE int web_media_text_capacity()
{
    return media_text_capacity;
}

// Takes the media from the lengths of the three texts (NULs included), each read as
// reflectance-export's --n1, --n2 and --k2 read theirs: a length of 0 leaves that index at the
// export's default (1, 1.33 and 0), a medium's name in n2 sets k2 and then takes no k2 text.
// Air and a medium of an n that the window shows (1.01 to 5.00, two decimals) also set the keys'
// n and direction, from which the keys go on.
// Returns 1 and shows them, or changes nothing and returns which is wrong: -1 n1, -2 n2, -3 k2,
// -4 a k2 beside a medium named in n2. A length beyond the capacity is refused unread.
EMSCRIPTEN_KEEPALIVE int web_set_media(int n1_length, int n2_length, int k2_length)
{
    const int lengths[3] = {n1_length, n2_length, k2_length};
    std::string texts[3];
    const std::string* given[3] = {nullptr, nullptr, nullptr};
    for (int k = 0; k < 3; ++k) {
        if (lengths[k] < 0 || lengths[k] > media_text_capacity)
            return -1 - k;
        texts[k].assign(media_texts[k], static_cast<std::size_t>(lengths[k]));
        if (lengths[k] > 0)
            given[k] = &texts[k];
    }
    model::Media media{};
    model::MediaFault fault = model::read_media(given[0], given[1], given[2], media);
    if (fault == model::MediaFault::none)
        fault = model::media_out_of_range(media);
    switch (fault) {
    case model::MediaFault::none:
        break;
    case model::MediaFault::n1:
        return -1;
    case model::MediaFault::n2:
        return -2;
    case model::MediaFault::k2:
        return -3;
    case model::MediaFault::k2_beside_name:
        return -4;
    }
    media_given = true;
    given_media = media;
    // Air and a medium that the window shows are its n and direction, where the keys go on.
    double n = 0;
    int direction = 1;
    if (model::window_chart(model::View::reflectance, media, n, direction))
        en = n, mn = direction;
    choose_pass();
    return 1;
}

// 1 when the first `length` bytes of n2's text (web_media_text(1)) name a medium, as
// web_set_media() reads names, which then gives k2 too; else 0.
EMSCRIPTEN_KEEPALIVE int web_medium_named(int length)
{
    if (length < 0 || length > media_text_capacity)
        return 0;
    return model::named_medium(std::string(media_texts[1], static_cast<std::size_t>(length))) != nullptr ? 1 : 0;
}

// Back to air and one medium, at the keys' n and direction, in the same view.
EMSCRIPTEN_KEEPALIVE void web_chart_pair()
{
    back_to_pair();
}

// The named media as JSON, for the page's lists: [{"name":"water","ja":"水","n":"1.3317","k":"0"},
// ...], the name as --n1 and --n2 take it, the page's Japanese name, and the index.
EMSCRIPTEN_KEEPALIVE const char* web_named_media()
{
    named_media_text = "[";
    for (const model::NamedMedium& m : model::named_media)
        named_media_text += std::string(named_media_text.size() > 1 ? "," : "") + "{\"name\":\"" + m.name +
                            "\",\"ja\":\"" + m.japanese + "\",\"n\":\"" + model::decimal_text(m.n) + "\",\"k\":\"" +
                            model::decimal_text(m.k) + "\"}";
    named_media_text += "]";
    return named_media_text.c_str();
}

// Where the page writes a file of measurements, as its bytes: the reader's limit and one more,
// so that a larger file is named as such.
EMSCRIPTEN_KEEPALIVE char* web_data_buffer()
{
    return data_text;
}

EMSCRIPTEN_KEEPALIVE int web_data_capacity()
{
    return static_cast<int>(sizeof data_text);
}

// Reads `size` bytes of the buffer as measurements. Returns 1 and draws them over the chart, or
// 0 and leaves everything as it was; web_data_text() then holds the problem.
EMSCRIPTEN_KEEPALIVE int web_load_data(int size)
{
    if (size < 0 || size > static_cast<int>(sizeof data_text))
        return 0;
    data_note = lab::read_measurements(data_text, static_cast<std::size_t>(size));
    if (data_note.text != lab::Text::none)
        return 0;
    point_rows = lab::measurements;
    point_count = lab::measurement_count;
    glutPostRedisplay();
    return 1;
}

// Why the last file could not be read.
EMSCRIPTEN_KEEPALIVE const char* web_data_problem()
{
    data_problem_text = lab::words(data_note, english_captions ? lab::Lang::en : lab::Lang::ja);
    return data_problem_text.c_str();
}

EMSCRIPTEN_KEEPALIVE void web_clear_data()
{
    point_rows = nullptr;
    point_count = 0;
    glutPostRedisplay();
}

EMSCRIPTEN_KEEPALIVE int web_data_count()
{
    return point_count;
}

// The first `limit` measurements drawn, a row a line: "angle<TAB>Rs<TAB>Rp<TAB>R" in percent
// with two decimals, a value not measured empty.
EMSCRIPTEN_KEEPALIVE const char* web_data_rows(int limit)
{
    message_text.clear();
    char cell[32];
    for (int k = 0; k < std::min(limit, point_count); ++k) {
        const PointRow& r = point_rows[k];
        std::snprintf(cell, sizeof cell, "%.2f", r.angle);
        message_text += cell;
        for (const double v : {r.s, r.p, r.average}) {
            message_text += '\t';
            if (!std::isnan(v)) {
                std::snprintf(cell, sizeof cell, "%.2f", 100 * v);
                message_text += cell;
            }
        }
        message_text += '\n';
    }
    return message_text.c_str();
}

// The fit of the measurements drawn, in the current direction: reflectance-export fit's lines in
// the page's language, or the reason there is none; web_fit_n() is its n, or 0 for none.
EMSCRIPTEN_KEEPALIVE const char* web_fit()
{
    fitted_n = 0;
    lab::Fit fit;
    const lab::Lang lang = english_captions ? lab::Lang::en : lab::Lang::ja;
    const long* lines = point_rows == lab::measurements ? lab::measurement_lines : nullptr;
    lab::FitOptions options;
    options.direction = mn;
    const lab::Note refusal = lab::fit_n(point_rows, lines, point_count, options, fit);
    if (refusal.text != lab::Text::none) {
        message_text = lab::words(refusal, lang);
        return message_text.c_str();
    }
    fitted_n = fit.n;
    message_text.clear();
    for (const std::string& line : lab::fit_report(fit, lang))
        message_text += (message_text.empty() ? "" : "\n") + line;
    return message_text.c_str();
}

EMSCRIPTEN_KEEPALIVE double web_fit_n()
{
    return fitted_n;
}

// For the benchmark: the mean time of `count` display passes, in milliseconds.
EMSCRIPTEN_KEEPALIVE double web_time_passes(int count)
{
    const double start = emscripten_get_now();
    for (int k = 0; k < count; ++k)
        display();
    return (emscripten_get_now() - start) / count;
}

}  // extern "C"
