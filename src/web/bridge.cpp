// What the page's script calls: functions of C that take the page's numbers and the bytes it
// wrote into the buffers below, call the page's core (bridge/core.h) and keep its answer alive
// until the next call of the same kind. The rules are the core's.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <utility>

#include "bridge/core.h"
#include "bridge/films.h"
#include "bridge/film_scan.h"
#include "chart/chart.h"
#include "chart/rays.h"
#include "lab/measurements.h"
#include "web/softgl.h"

namespace {

// The buffers the page writes its text into, each of a fixed size, so that nothing a user types
// is copied anywhere unbounded: far more than any value taken ("5.00", "crown-glass", "1.5151").
constexpr int n_text_capacity = 64;
char n_text[n_text_capacity];
constexpr int media_text_capacity = 32;
char media_texts[3][media_text_capacity];
constexpr int view_text_capacity = 16;
char view_text[view_text_capacity];
// The ray picture's light by name ("unpolarised" the longest).
constexpr int light_text_capacity = 16;
char light_text[light_text_capacity];
// The bench's texts: the runs of s, p and unpolarised light, the floor, the ceiling and the
// index known, in that order.
constexpr int bench_text_capacity = 256;
char bench_texts[6][bench_text_capacity];
// The link's fragment: longer than any link the page opens, whose values are each read from
// one of the buffers above or the films' below (8192 bytes), even with every byte of them
// percent-encoded.
constexpr int link_text_capacity = 32768;
char link_text[link_text_capacity];
// A file of measurements: the reader's limit and one more, so that a larger file is named as such.
char data_text[lab::max_measurement_bytes + 1];

// The films' nine texts (bridge::FilmsText, in its order), one after another: room for 200
// layers of the longest items, "9.9999+19.9999i:99999.9999", and the other eight.
constexpr int films_text_capacity = 8192;
char films_text[films_text_capacity];
std::string films_problem_text, films_link_text, films_presets_text;

// The spectrum's reference medium as typed: a name of the films' media or an index.
constexpr int spectrum_text_capacity = 32;
char spectrum_text[spectrum_text_capacity];
std::string spectrum_answer, spectrum_fit_text;

// The answers, alive until the next of their kind.
std::string geometry_text, palette_text, n_range_text, state_text, csv_text, sheet_text, probe_text,
    named_media_text, data_problem_text, message_text, fit_n_text, link_json_text, rays_text, runs_text,
    bench_text;

// The page's canvas for the frames that follow: the ray picture's (1, Module.raysCanvas, from the
// page) or the chart's (0), which web_present (library.js) puts them onto. Here rather than in
// library.js, which the benchmark's WebGL build links without.
EM_JS(void, web_select_canvas, (int rays), {
    if (rays && !Module.raysContext) Module.raysContext = Module['raysCanvas'].getContext('2d');
    Module.drawingRays = !!rays;
});

void select_canvas(bool rays)
{
    web_select_canvas(rays ? 1 : 0);
}

const char* kept(std::string& keeper, std::string text)
{
    keeper = std::move(text);
    return keeper.c_str();
}

// The first `length` bytes of a buffer, NULs included, or false when the length does not fit.
bool read_text(const char* buffer, int length, int capacity, std::string& text)
{
    if (length < 0 || length > capacity)
        return false;
    text.assign(buffer, static_cast<std::size_t>(length));
    return true;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_key(int key)
{
    bridge::key(key);
}

EMSCRIPTEN_KEEPALIVE void web_step_n(int steps)
{
    bridge::step_n(steps);
}

// 1 for the direction 1 or 2; 0 for any other, which changes nothing.
EMSCRIPTEN_KEEPALIVE int web_set_direction(int direction)
{
    return bridge::set_direction(direction) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* web_geometry()
{
    return kept(geometry_text, bridge::geometry_json(softgl::frame_width, softgl::frame_height));
}

EMSCRIPTEN_KEEPALIVE const char* web_palette()
{
    return kept(palette_text, bridge::palette_json());
}

EMSCRIPTEN_KEEPALIVE const char* web_n_range()
{
    return kept(n_range_text, bridge::n_range_json());
}

// Where the page writes the typed n, as UTF-8 bytes.
EMSCRIPTEN_KEEPALIVE char* web_n_text()
{
    return n_text;
}

EMSCRIPTEN_KEEPALIVE int web_n_text_capacity()
{
    return n_text_capacity;
}

// The first `length` bytes of `text` as n: 1 when shown, 0 when refused. A length beyond the
// capacity is refused before a byte is read.
EMSCRIPTEN_KEEPALIVE int web_set_n(const char* text, int length)
{
    std::string typed;
    if (text == nullptr || !read_text(text, length, n_text_capacity, typed))
        return 0;
    return bridge::set_n(typed) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* web_state()
{
    return kept(state_text, bridge::state_json());
}

// The CSV; its length follows.
EMSCRIPTEN_KEEPALIVE const char* web_csv()
{
    return kept(csv_text, bridge::csv());
}

EMSCRIPTEN_KEEPALIVE int web_csv_length()
{
    return static_cast<int>(csv_text.size());
}

// The empty sheet in English (1) or Japanese (0); its length follows. The page passes its
// language: the sheet is asked for even after the program has ended, when the captions' language
// no longer follows the page.
EMSCRIPTEN_KEEPALIVE const char* web_sheet(int english)
{
    return kept(sheet_text, bridge::sheet(english != 0 ? lab::Lang::en : lab::Lang::ja));
}

EMSCRIPTEN_KEEPALIVE int web_sheet_length()
{
    return static_cast<int>(sheet_text.size());
}

EMSCRIPTEN_KEEPALIVE const char* web_probe(double angle)
{
    return kept(probe_text, bridge::probe(angle));
}

EMSCRIPTEN_KEEPALIVE void web_probe_off()
{
    bridge::probe_off();
}

// On (1) or off (0).
EMSCRIPTEN_KEEPALIVE void web_marks(int on)
{
    bridge::show_marks(on != 0);
}

// English (1) or Japanese (0), following the page's language.
EMSCRIPTEN_KEEPALIVE void web_english(int on)
{
    bridge::english(on != 0);
}

// 1 when the probe is shown.
EMSCRIPTEN_KEEPALIVE int web_draw_chart(int with_probe)
{
    return bridge::draw_chart(with_probe != 0) ? 1 : 0;
}

// Where the page writes a view's name, as UTF-8 bytes.
EMSCRIPTEN_KEEPALIVE char* web_view_text()
{
    return view_text;
}

EMSCRIPTEN_KEEPALIVE int web_view_text_capacity()
{
    return view_text_capacity;
}

// The view named by the first `length` bytes of its buffer: 1, and shown, or 0 for any other
// text, which changes nothing.
EMSCRIPTEN_KEEPALIVE int web_set_view(int length)
{
    std::string name;
    return read_text(view_text, length, view_text_capacity, name) && bridge::set_view(name) ? 1 : 0;
}

// Where the page writes the link's fragment (after its '#'), as UTF-8 bytes.
EMSCRIPTEN_KEEPALIVE char* web_link_text()
{
    return link_text;
}

EMSCRIPTEN_KEEPALIVE int web_link_text_capacity()
{
    return link_text_capacity;
}

// The link's parts as JSON from the first `length` bytes of its buffer; a length beyond the
// capacity (the page's -1 for a fragment that does not fit) is a link that cannot be read.
EMSCRIPTEN_KEEPALIVE const char* web_link(int length)
{
    std::string fragment;
    return kept(link_json_text,
                read_text(link_text, length, link_text_capacity, fragment) ? bridge::link_json(fragment) : R"({"ok":false})");
}

// Where the page writes the text of n1 (0), n2 (1) or k2 (2), as UTF-8 bytes; null for any other.
EMSCRIPTEN_KEEPALIVE char* web_media_text(int which)
{
    return which >= 0 && which < 3 ? media_texts[which] : nullptr;
}

EMSCRIPTEN_KEEPALIVE int web_media_text_capacity()
{
    return media_text_capacity;
}

// The media from the first bytes of the three texts, a length of 0 for an index not given.
// Returns 1 and shows them, or changes nothing and returns which is wrong: -1 n1, -2 n2, -3 k2,
// -4 a k2 beside a medium named in n2. A length beyond the capacity is refused unread.
EMSCRIPTEN_KEEPALIVE int web_set_media(int n1_length, int n2_length, int k2_length)
{
    const int lengths[3] = {n1_length, n2_length, k2_length};
    std::string texts[3];
    const std::string* given[3] = {nullptr, nullptr, nullptr};
    for (int k = 0; k < 3; ++k) {
        if (!read_text(media_texts[k], lengths[k], media_text_capacity, texts[k]))
            return -1 - k;
        if (lengths[k] > 0)
            given[k] = &texts[k];
    }
    switch (bridge::set_media(given[0], given[1], given[2])) {
    case model::MediaFault::none:
        return 1;
    case model::MediaFault::n1:
        return -1;
    case model::MediaFault::n2:
        return -2;
    case model::MediaFault::k2:
        return -3;
    case model::MediaFault::k2_beside_name:
        return -4;
    }
    return -1;
}

// 1 when the first `length` bytes of n2's text name a medium; else 0.
EMSCRIPTEN_KEEPALIVE int web_medium_named(int length)
{
    std::string text;
    return read_text(media_texts[1], length, media_text_capacity, text) && bridge::medium_named(text) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void web_chart_pair()
{
    bridge::chart_pair();
}

EMSCRIPTEN_KEEPALIVE const char* web_named_media()
{
    return kept(named_media_text, bridge::named_media_json());
}

// Where the page writes a file of measurements, as its bytes.
EMSCRIPTEN_KEEPALIVE char* web_data_buffer()
{
    return data_text;
}

EMSCRIPTEN_KEEPALIVE int web_data_capacity()
{
    return static_cast<int>(sizeof data_text);
}

// Reads `size` bytes of the buffer as measurements: 1 when drawn, 0 when not (web_data_problem()
// then says why).
EMSCRIPTEN_KEEPALIVE int web_load_data(int size)
{
    if (size < 0 || size > static_cast<int>(sizeof data_text))
        return 0;
    return bridge::load_data(data_text, static_cast<std::size_t>(size)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* web_data_problem()
{
    return kept(data_problem_text, bridge::data_problem());
}

// The runs of the file last given, as JSON.
EMSCRIPTEN_KEEPALIVE const char* web_data_runs()
{
    return kept(runs_text, bridge::data_runs());
}

// Where the page writes the bench's text `which` (0 to 5, bench_texts' order) as UTF-8 bytes;
// null for any other.
EMSCRIPTEN_KEEPALIVE char* web_bench_text(int which)
{
    return which >= 0 && which < 6 ? bench_texts[which] : nullptr;
}

EMSCRIPTEN_KEEPALIVE int web_bench_text_capacity()
{
    return bench_text_capacity;
}

// The bench's controls: the switches as bits (1 a free scale, 2 a free offset, 4 the table's
// zero, 8 relative weights), the medium known (bridge::BenchControls), and the lengths of the
// six texts. "" when taken, else the key of the page's text saying what is wrong.
EMSCRIPTEN_KEEPALIVE const char* web_set_bench(int switches, int known, int s_length, int p_length,
                                               int unpolarised_length, int floor_length, int ceiling_length,
                                               int index_length)
{
    bridge::BenchControls c;
    std::string* texts[6] = {&c.s_run, &c.p_run, &c.unpolarised_run, &c.floor, &c.ceiling, &c.index};
    const int lengths[6] = {s_length, p_length, unpolarised_length, floor_length, ceiling_length, index_length};
    for (int k = 0; k < 6; ++k)
        if (!read_text(bench_texts[k], lengths[k], bench_text_capacity, *texts[k]))
            return kept(bench_text, k < 3 ? "dataRunsChoose" : k < 5 ? "benchLevelBad" : "benchIndexBad");
    c.free_scale = (switches & 1) != 0;
    c.free_offset = (switches & 2) != 0;
    c.free_angle = (switches & 4) != 0;
    c.relative = (switches & 8) != 0;
    c.curve = (switches & 16) != 0;
    c.known = known;
    return kept(bench_text, bridge::set_bench(c));
}

EMSCRIPTEN_KEEPALIVE void web_clear_data()
{
    bridge::clear_data();
}

EMSCRIPTEN_KEEPALIVE int web_data_count()
{
    return bridge::data_count();
}

EMSCRIPTEN_KEEPALIVE const char* web_data_rows(int limit)
{
    return kept(message_text, bridge::data_rows(limit));
}

EMSCRIPTEN_KEEPALIVE const char* web_fit()
{
    return kept(message_text, bridge::fit());
}

// The fit's n as the n field takes it, or "" for none.
EMSCRIPTEN_KEEPALIVE const char* web_fit_n_text()
{
    return kept(fit_n_text, bridge::fitted_n_text());
}

// The ray picture beside the chart, on (1) or off (0); its frames go to the page's second canvas.
EMSCRIPTEN_KEEPALIVE void web_show_rays(int on)
{
    bridge::set_rays_canvas(select_canvas);
    bridge::show_rays(on != 0);
}

EMSCRIPTEN_KEEPALIVE void web_pick_rays_angle(double degrees)
{
    bridge::pick_rays_angle(degrees);
}

// A drag on the picture beside films' views against the wavelength or a thickness: 1, and the
// stack's angle of incidence is the picture's; 0 beside any other chart.
EMSCRIPTEN_KEEPALIVE int web_drag_rays_angle(double degrees)
{
    return bridge::drag_rays_angle(degrees) ? 1 : 0;
}

// Where the page writes the name of the picture's light, as UTF-8 bytes.
EMSCRIPTEN_KEEPALIVE char* web_light_text()
{
    return light_text;
}

EMSCRIPTEN_KEEPALIVE int web_light_text_capacity()
{
    return light_text_capacity;
}

// The light named by the first `length` bytes of its buffer: 1, and shown, or 0 for any other
// text, which changes nothing.
EMSCRIPTEN_KEEPALIVE int web_set_light(int length)
{
    std::string name;
    return read_text(light_text, length, light_text_capacity, name) && bridge::set_rays_light(name) ? 1 : 0;
}

// The angle of incidence under a point of the picture, in its pixels.
EMSCRIPTEN_KEEPALIVE double web_rays_angle_at(double x, double y)
{
    return bridge::rays_angle_at(x, y);
}

EMSCRIPTEN_KEEPALIVE const char* web_rays()
{
    return kept(rays_text, bridge::rays_json());
}

// Where the page writes the films' texts, one after another.
EMSCRIPTEN_KEEPALIVE char* web_films_text()
{
    return films_text;
}

EMSCRIPTEN_KEEPALIVE int web_films_text_capacity()
{
    return films_text_capacity;
}

// Takes the films from the buffer's nine texts of these lengths (light, layers, substrate, back,
// wavelength, angle, view, vary, max thickness): "" when shown, else the refusal as JSON, as
// bridge::set_films() gives it.
EMSCRIPTEN_KEEPALIVE const char* web_set_films(int light, int layers, int substrate, int back, int wavelength,
                                               int angle, int view, int vary, int max_thickness)
{
    bridge::FilmsText t;
    std::string* const texts[] = {&t.light, &t.layers,  &t.substrate, &t.back,         &t.wavelength,
                                  &t.angle, &t.view,    &t.vary,      &t.max_thickness};
    const int lengths[] = {light, layers, substrate, back, wavelength, angle, view, vary, max_thickness};
    int at = 0;
    for (int k = 0; k < 9; ++k) {
        if (!read_text(films_text + at, lengths[k], films_text_capacity - at, *texts[k]))
            return kept(films_problem_text, R"({"text":"long","max":")" + std::to_string(films_text_capacity) + "\"}");
        at += lengths[k];
    }
    return kept(films_problem_text, bridge::set_films(t));
}

EMSCRIPTEN_KEEPALIVE void web_films_off()
{
    bridge::chart_pair();
}

// 1 when layer `layer` (from 1) takes the thickness, redrawn; else 0.
EMSCRIPTEN_KEEPALIVE int web_layer_thickness(int layer, double nm)
{
    return bridge::set_layer_thickness(layer, nm) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* web_films_link()
{
    return kept(films_link_text, bridge::films_link());
}

// The page's presets of films, as bridge::films_presets_json() writes them.
EMSCRIPTEN_KEEPALIVE const char* web_films_presets()
{
    return kept(films_presets_text, bridge::films_presets_json());
}

// Reads `size` bytes of the data buffer as spectrum file `which` (0 the sample, 1 the dark, 2 the
// reference spectrum): JSON, as bridge::load_spectrum() gives it.
EMSCRIPTEN_KEEPALIVE const char* web_load_spectrum(int which, int size)
{
    if (which < 0 || which > 2 || size < 0 || size > static_cast<int>(sizeof data_text))
        return kept(spectrum_answer, R"({"ok":false,"header":false,"ja":"","en":""})");
    return kept(spectrum_answer,
                bridge::load_spectrum(static_cast<bridge::SpectrumFile>(which), data_text, static_cast<std::size_t>(size)));
}

EMSCRIPTEN_KEEPALIVE char* web_spectrum_text()
{
    return spectrum_text;
}

EMSCRIPTEN_KEEPALIVE int web_spectrum_text_capacity()
{
    return spectrum_text_capacity;
}

// The reference's medium from the first `length` bytes of its buffer: "" when taken, else the
// refusal as JSON.
EMSCRIPTEN_KEEPALIVE const char* web_set_reference_medium(int length)
{
    std::string text;
    if (!read_text(spectrum_text, length, spectrum_text_capacity, text))
        text = "?";
    return kept(spectrum_answer, bridge::set_reference_medium(text));
}

EMSCRIPTEN_KEEPALIVE const char* web_spectrum()
{
    return kept(spectrum_answer, bridge::spectrum_json());
}

// The thickness fit of layer `layer`, with its index and a free scale when 1: JSON, as
// bridge::fit_spectrum() gives it.
EMSCRIPTEN_KEEPALIVE const char* web_fit_spectrum(int layer, int fit_index, int free_scale)
{
    bridge::SpectrumFitControls c;
    c.layer = layer;
    c.fit_index = fit_index != 0;
    c.free_scale = free_scale != 0;
    return kept(spectrum_fit_text, bridge::fit_spectrum(c));
}

EMSCRIPTEN_KEEPALIVE void web_clear_spectrum()
{
    bridge::clear_spectrum();
}

// For the benchmark: the time of one thickness fit as web_fit_spectrum() runs it, in
// milliseconds; negative when it gives no result.
EMSCRIPTEN_KEEPALIVE double web_time_spectrum_fit(int layer, int fit_index, int free_scale)
{
    const double start = emscripten_get_now();
    const char* json = web_fit_spectrum(layer, fit_index, free_scale);
    const double took = emscripten_get_now() - start;
    return std::string(json).rfind(R"({"ok":true)", 0) == 0 ? took : -1;
}

// For the benchmark: the mean time of `count` display passes, in milliseconds.
EMSCRIPTEN_KEEPALIVE double web_time_passes(int count)
{
    const double start = emscripten_get_now();
    const DisplayPass pass = bridge::films_shown() ? bridge::films_pass() : display;
    for (int k = 0; k < count; ++k)
        pass();
    return (emscripten_get_now() - start) / count;
}

// For the benchmark: the mean time of `count` passes of the ray picture as last drawn, onto its
// canvas, in milliseconds.
EMSCRIPTEN_KEEPALIVE double web_time_rays_passes(int count)
{
    select_canvas(true);
    const double start = emscripten_get_now();
    for (int k = 0; k < count; ++k)
        display_rays();
    const double mean = (emscripten_get_now() - start) / count;
    select_canvas(false);
    return mean;
}

}  // extern "C"
