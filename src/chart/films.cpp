// The films' charts against the wavelength and a thickness, in the window's frame.
#include "chart/films.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/lesson.h"
#include "chart/mark_pieces.h"
#include "chart/palette.h"
#include "chart/plotter.h"

model::FilmView films_view = model::FilmView::spectrum;
const model::Stack* films_stack = nullptr;
model::FilmSetting films_setting;
const double* films_points_nm = nullptr;
const double* films_points_r = nullptr;
int films_point_count = 0;

namespace {

using model::FilmView;

// The band's rows under the axis, clear of the captions beneath it.
constexpr int band_top = 3, band_rows = 8;

bool spectrum_view()
{
    return films_view == FilmView::spectrum || films_view == FilmView::spectrum_T;
}

// The abscissa's range as drawn, and what a spectrum leaves out of the asked one.
struct Range {
    double from, to;
    std::string note;
};

Range range()
{
    Range r{0, films_setting.max_thickness_nm, ""};
    if (spectrum_view())
        model::spectrum_range(*films_stack, films_setting, r.from, r.to, r.note);
    return r;
}

struct BandColour {
    unsigned char rgb[3];
};

// What a pass draws of the stack, made once by show_films(): a pass for the probe, the points
// or the language draws them again without working them out.
struct Drawn {
    Range range;
    std::vector<model::TableRow> rows;
    std::vector<BandColour> band;
};
Drawn drawn;

double column(const Range& r, double x)
{
    return ixc + (x - r.from) / (r.to - r.from) * 90 * xscale;
}

int value_y(double v)
{
    return pixel(iyc - v * yscale);
}

void use_bytes(const unsigned char (&rgb)[3])
{
    use_colour(CurveColour{static_cast<float>(rgb[0]) / 255, static_cast<float>(rgb[1]) / 255,
                           static_cast<float>(rgb[2]) / 255});
}

// A text in the captions' two languages.
const char* words(const char* japanese, const char* english)
{
    return english_captions ? english : japanese;
}

void draw_header(const Range& r)
{
    const bool t = model::transmitted(films_view);
    const Caption title = caption(caption_title), second = caption(caption_keys), third = caption(caption_index);
    mark_text(title.x, title.y,
              spectrum_view() ? (t ? words("薄膜の透過率のスペクトル T(λ)", "Transmittance of films against λ")
                                   : words("薄膜の反射率のスペクトル R(λ)", "Reflectance of films against λ"))
                              : (t ? words("膜厚による透過率 (薄膜干渉)", "Transmittance against a thickness")
                                   : words("膜厚による反射率 (薄膜干渉)", "Reflectance against a thickness")));
    mark_text(second.x, second.y, stack_caption(*films_stack).c_str());
    char line[64];
    if (spectrum_view())
        std::snprintf(line, sizeof line, "θ = %s°%s", model::decimal_text(films_setting.degrees).c_str(),
                      r.note.empty() ? "" : words(" (全媒質のデータの範囲)", " (where all media have data)"));
    else
        std::snprintf(line, sizeof line, "λ = %s nm, θ = %s°, %s %d", model::decimal_text(films_setting.nm).c_str(),
                      model::decimal_text(films_setting.degrees).c_str(), words("層", "layer"), films_setting.vary);
    mark_text(third.x, third.y, line);
}

// The window's frame and value axis; the abscissa's ticks every tenth of its range, its ends'
// values under the band and its title between them.
void draw_axes(const Range& r)
{
    draw_value_ticks(reflectance_ticks, reflectance_tick_y, [](int k) { return k == 5 ? 8 : 5; });
    for (int i = 1; i < 10; ++i) {
        const int x = pixel(ixc + i * 9 * xscale), length = i == 5 ? 8 : 5;
        gline(x, iyc - length, x, iyc);
        gline(x, chart_top(), x, chart_top() + length);
    }
    draw_frame();
    const bool t = model::transmitted(films_view);
    for (const CaptionId id : {caption_top, caption_bottom}) {
        const Caption c = caption(id);
        mark_text(c.x, c.y, c.text);
    }
    const char* const glyphs[3] = {t ? "透" : "反", t ? "過" : "射", "率"};
    for (int k = 0; k < 3; ++k) {
        const Caption c = caption(static_cast<CaptionId>(caption_r1 + k));
        mark_text(c.x, c.y, english_captions ? (k == 1 ? (t ? "T" : "R") : "") : glyphs[k]);
    }
    const int y = iyc + 26;
    const std::string from = model::decimal_text(r.from), to = model::decimal_text(r.to);
    mark_text(ixc - text_width(from.c_str()) / 2, y, from.c_str());
    mark_text(chart_right() - text_width(to.c_str()) / 2, y, to.c_str());
    const char* title = spectrum_view() ? words("波長 λ (nm)", "wavelength λ (nm)") : words("膜厚 d (nm)", "thickness d (nm)");
    mark_text((ixc + chart_right() - text_width(title)) / 2, y, title);
}

// The band's colours, a column each from the plot's left: the visible spectrum's colours at
// their wavelengths, or the colour of the light each thickness reflects (transmits); they end
// where the media lack the data for a colour.
std::vector<BandColour> band_of(const Range& r)
{
    std::vector<BandColour> band;
    const int left = ixc, right = chart_right();
    model::Stack varied = *films_stack;
    const auto layer = static_cast<std::size_t>(films_setting.vary - 1);
    for (int x = left; x <= right; ++x) {
        const double at = r.from + (x - left) * (r.to - r.from) / (right - left);
        BandColour rgb{};
        if (spectrum_view()) {
            model::spectral_colour(at, rgb.rgb);
        } else {
            if (layer < varied.layers.size())
                varied.layers[layer].thickness_nm = at;
            model::Colour c{};
            std::string why;
            if (!model::film_colour(varied, films_setting.degrees, model::transmitted(films_view), c, why))
                break;
            std::copy(std::begin(c.rgb), std::end(c.rgb), std::begin(rgb.rgb));
        }
        band.push_back(rgb);
    }
    return band;
}

void draw_band(const std::vector<BandColour>& band)
{
    for (std::size_t k = 0; k < band.size(); ++k) {
        const int x = ixc + static_cast<int>(k);
        use_bytes(band[k].rgb);
        gline(x, iyc + band_top, x, iyc + band_top + band_rows - 1);
    }
}

void draw_curve_of(const std::vector<model::TableRow>& rows, const Range& r, int value)
{
    int px = 0, py = 0;
    for (std::size_t m = 0; m < rows.size(); ++m) {
        const int x = pixel(column(r, rows[m].angle)), y = value_y(rows[m].values[value]);
        if (m > 0)
            gline(px, py, x, y);
        px = x, py = y;
    }
}

// Whether a curve comes within two pixels of the cells: the pixels of each of its lines lie
// within the box of their ends.
bool curve_meets(const std::vector<model::TableRow>& rows, const Range& r, int value, const TextCells& cells)
{
    const TextCells near{cells.x0 - 2, cells.x1 + 2, cells.y0 - 2, cells.y1 + 2};
    int px = 0, py = 0;
    for (std::size_t m = 0; m < rows.size(); ++m) {
        const int x = pixel(column(r, rows[m].angle)), y = value_y(rows[m].values[value]);
        const int x0 = m > 0 ? std::min(x, px) : x, y0 = m > 0 ? std::min(y, py) : y;
        const int x1 = m > 0 ? std::max(x, px) : x, y1 = m > 0 ? std::max(y, py) : y;
        if (near.meet(TextCells{x0, x1 + 1, y0, y1 + 1}))
            return true;
        px = x, py = y;
    }
    return false;
}

const char* const quarter_wave_text = "λ/4";

// The quarter-wave thickness's column and its label's cells, where the thickness lies within
// the range.
bool quarter_wave_label(const Range& r, TextCells& label, int* column_x = nullptr)
{
    const double d = model::quarter_wave_nm(*films_stack, films_setting);
    if (spectrum_view() || d < 0 || d > r.to)
        return false;
    const int x = pixel(column(r, d));
    const int lx = std::min(x + 3, chart_right() - text_width(quarter_wave_text) - 2);
    label = text_cells(lx, iyc - 8, quarter_wave_text);
    if (column_x != nullptr)
        *column_x = x;
    return true;
}

// The quarter-wave thickness as a dashed line labelled "λ/4", where it lies within the range.
void draw_quarter_wave(const Range& r, const Caption* legends, int count)
{
    TextCells keep[4];
    int x = 0;
    if (!quarter_wave_label(r, keep[count], &x))
        return;
    for (int k = 0; k < count; ++k)
        keep[k] = text_cells(legends[k].x, legends[k].y, legends[k].text);
    const int kept = count + 1;
    const int lx = keep[count].x0, ly = iyc - 8;
    const char* label = quarter_wave_text;
    use_colour(light_grey);
    dashed_line(x, keep, kept);
    mark_text(lx, ly, label);
}

// The measured spectrum's points within the plot, after the curves.
void draw_spectrum_points(const Range& r)
{
    if (films_view != FilmView::spectrum)
        return;
    use_curve_colour(curve_average);
    for (int k = 0; k < films_point_count; ++k) {
        const double nm = films_points_nm[k], v = films_points_r[k];
        if (!(nm >= r.from && nm <= r.to && v >= 0 && v <= 1))
            continue;
        const int x = pixel(column(r, nm)), y = value_y(v);
        for (int dy = -2; dy <= 2; ++dy)
            gline(x - 2, y + dy, x + 2, y + dy);
    }
}

// The probe's line at its wavelength or thickness, over everything else; none outside the range.
void draw_films_probe(const Range& r)
{
    if (probe_shown && probe_angle >= r.from && probe_angle <= r.to)
        draw_probe_column(pixel(column(r, probe_angle)));
}

}  // namespace

namespace {

// The stack's line in English or Japanese: in Japanese the named media by their Japanese names
// (a layer's factor after the name as the layers' text has it) and the layers' count in its
// words. At most 63 bytes, cut where a character begins.
std::string stack_line_in(const model::Stack& s, bool japanese)
{
    const auto medium = [japanese](const model::Medium& m) {
        if (m.name != nullptr) {
            for (int k = 0; japanese && k < model::film_medium_count; ++k)
                if (std::strcmp(model::film_media[k].name, m.name) == 0)
                    return model::film_media[k].japanese + model::factor_text(m);
            return m.name + model::factor_text(m);
        }
        std::string text = model::decimal_text(m.index.real());
        if (m.index.imag() != 0)
            text += "+" + model::decimal_text(m.index.imag()) + "i";
        return text;
    };
    std::string layers;
    for (const model::Film& f : s.layers)
        layers += " | " + medium(f.medium) + " " + model::decimal_text(f.thickness_nm) + " nm";
    std::string line = medium(s.light) + layers + " | " + medium(s.substrate) + (s.back ? " | " + medium(s.beyond) : "");
    if (line.size() > 63)
        line = medium(s.light) + " | " + std::to_string(s.layers.size()) + (japanese ? " 層 | " : " layers | ") +
               medium(s.substrate) + (s.back ? " | " + medium(s.beyond) : "");
    std::size_t end = std::min<std::size_t>(line.size(), 63);
    while (end > 0 && end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    return line.substr(0, end);
}

}  // namespace

std::string stack_line(const model::Stack& s)
{
    return stack_line_in(s, false);
}

std::string stack_caption(const model::Stack& s)
{
    return stack_line_in(s, !english_captions);
}

void display_films()
{
    glClear(GL_COLOR_BUFFER_BIT);
    const Range& r = drawn.range;
    use_colour(light_grey);
    draw_header(r);
    use_colour(grey);
    draw_axes(r);
    draw_band(drawn.band);

    const std::vector<model::TableRow>& rows = drawn.rows;
    Caption legends[3];
    int count = 0;
    const struct {
        CaptionId id;
        Curve curve;
        int value;
    } curves[] = {{caption_average, curve_average, 2}, {caption_s, curve_s, 0}, {caption_p, curve_p, 1}};
    for (const auto& c : curves)
        legends[count++] = caption(c.id);
    place_legend_clear(legends, count, [&](const TextCells& cells) {
        for (const auto& c : curves)
            if (curve_meets(rows, r, c.value, cells))
                return true;
        TextCells label{};
        return quarter_wave_label(r, label) && cells.meet(label);
    });
    for (int k = 0; k < count; ++k) {
        use_colour(curve_colours[curves[k].curve]);
        mark_text(legends[k].x, legends[k].y, legends[k].text);
        draw_curve_of(rows, r, curves[k].value);
    }
    draw_quarter_wave(r, legends, count);
    draw_spectrum_points(r);
    draw_films_probe(r);
    glFlush();
}

FilmsPass show_films(model::FilmView view, const model::Stack& stack, const model::FilmSetting& setting)
{
    // The pass draws a copy of its own, whatever becomes of the caller's.
    static model::Stack kept;
    kept = stack;
    films_view = view;
    films_stack = &kept;
    films_setting = setting;
    model::View today = model::View::reflectance;
    if (!model::angle_view(view, today)) {
        drawn.range = range();
        drawn.rows = model::film_rows(view, kept, setting, {});
        drawn.band = band_of(drawn.range);
        return display_films;
    }
    static std::vector<model::TableRow> rows;
    static std::string line;
    rows = model::film_rows(view, stack, setting, {});
    // The wavelength after the stack, where the line has room for it.
    line = stack_line(stack);
    const std::string at = "  λ = " + model::decimal_text(setting.nm) + " nm";
    if (line.size() + at.size() <= 63)
        line += at;
    const model::Indices x = model::indices_at(stack, setting.nm);
    lesson_view = today;
    lesson_media = model::Media{x.n1, x.substrate.real(), x.substrate.imag()};
    lesson_rows = &rows;
    lesson_media_line = line.c_str();
    return display_lesson;
}
