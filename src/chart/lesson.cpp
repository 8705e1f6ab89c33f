// The lesson's display pass: the window's chart with each view's value axis, curves and words,
// and marks at the angles of any two media.
#include "chart/lesson.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/mark_pieces.h"
#include "chart/palette.h"
#include "chart/plotter.h"

model::View lesson_view = model::View::reflectance;
model::Media lesson_media = {1.0, 1.5, 0.0};
const std::vector<model::TableRow>* lesson_rows = nullptr;
const char* lesson_media_line = nullptr;

DisplayPass show_view(model::View view, const model::Media& media)
{
    if (model::window_chart(view, media, en, mn))
        return display;
    lesson_view = view;
    lesson_media = media;
    lesson_rows = nullptr;
    lesson_media_line = nullptr;
    return display_lesson;
}

namespace {

using model::View;

// A text in the captions' two languages.
struct Words {
    const char* japanese;
    const char* english;
    const char* in_use() const { return english_captions ? english : japanese; }
};

// Everything that sets one view's chart apart from another's.
struct Look {
    Words title;                // nullptr: the window's title
    Words name;                 // the third header line; the Japanese one has the English too
    const char* axis[2][3];     // the vertical title's glyphs, top down, Japanese and English
    Words legend[3];            // by Curve; nullptr: the window's words for its curves
    double low, high;           // the values at the plot's bottom and top edge
    double join;                // neighbouring vertices further apart than this are not joined
    int divisions;              // the value axis's ticks divide it into as many parts
    int decimals;               // the marks' tick values: decimals of the magnitude,
    const char* unit;           // the unit after it (percent for the views of 0 to 1),
    const char* plus;           // and the sign before it of a positive value
    const char* labels[3];      // bottom, middle (nullptr: none) and top edge's values
};

constexpr double always = 1e300;

// Indexed by View. Captions in the glyph store's characters only: "−" is its full-width minus.
const Look looks[] = {
    {{nullptr, nullptr},
     {"反射率 R / reflectance R", "reflectance R"},
     {{"反", "射", "率"}, {"R", nullptr, nullptr}},
     {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}},
     0, 1, always, 10, 0, "%", "", {"  0%", nullptr, "100%"}},
    {{"光の透過率 (T = 1 − R)", "Transmittance of light (T = 1 − R)"},
     {"透過率 T / transmittance T", "transmittance T"},
     {{"透", "過", "率"}, {"T", nullptr, nullptr}},
     {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}},
     0, 1, always, 10, 0, "%", "", {"  0%", nullptr, "100%"}},
    {{"振幅反射係数 r", "Amplitude reflection coefficient r"},
     {"振幅反射係数 r / amplitude r", "amplitude r"},
     {{"r", nullptr, nullptr}, {"r", nullptr, nullptr}},
     {{"  |r| (複素数のとき)", "  |r| where complex"},
      {"⊥ r_s (s偏光)", "⊥ r_s (s-polarised)"},
      {"∥ r_p (p偏光)", "∥ r_p (p-polarised)"}},
     -1, 1, 1, 8, 2, "", "+", {"−1", "0", "+1"}},
    {{"反射光の位相 (arg r)", "Phase of the reflected light (arg r)"},
     {"位相 / phase (arg r)", "phase (arg r)"},
     {{"位", "相", nullptr}, {"φ", nullptr, nullptr}},
     {{"  Δ = φp − φs", "  Δ = φp − φs"},
      {"⊥ φs (s偏光)", "⊥ φs (s-polarised)"},
      {"∥ φp (p偏光)", "∥ φp (p-polarised)"}},
     -180, 180, 180, 8, 0, "°", "", {"−180°", "0°", "180°"}},
};

const Look& look()
{
    return looks[static_cast<int>(lesson_view)];
}

bool two_sided()
{
    return look().labels[1] != nullptr;
}

// Pixel y of a value of the view: the window's reflectance for the views of 0 to 1.
int value_y(double v)
{
    const Look& l = look();
    return pixel(iyc - ((v - l.low) / (l.high - l.low)) * yscale);
}

int zero_y()
{
    return value_y(0);
}

// The views of 0 to 1 have the window's value axis: its ticks every tenth, in percent.
bool window_axis()
{
    return look().divisions == 10;
}

// The value axis's ticks, k = 1 .. divisions - 1.
int value_tick_y(int k)
{
    if (window_axis())
        return reflectance_tick_y(k);
    return pixel(iyc - (k * (1.0 / look().divisions)) * yscale);
}

// The middle tick is longer, as the window's at reflectance 0.5.
int value_tick_length(int k)
{
    return 2 * k == look().divisions ? 8 : 5;
}

// A coefficient whose imaginary part is nothing beside its size is real.
bool is_real(double re, double im)
{
    return std::fabs(im) <= 1e-12 * std::hypot(re, im);
}

// The plotted value of a curve at one row; false where the view has no such curve. `complex`
// is set where the amplitude view plots a magnitude.
bool plotted(Curve curve, const model::TableRow& row, double& v, bool& complex)
{
    complex = false;
    switch (lesson_view) {
    case View::reflectance:
    case View::transmittance:
    case View::phase:
        v = row.values[curve == curve_s ? 0 : curve == curve_p ? 1 : 2];
        return true;
    case View::amplitude:
        break;
    }
    if (curve == curve_average)
        return false;
    const double re = row.values[curve == curve_s ? 0 : 2], im = row.values[curve == curve_s ? 1 : 3];
    complex = !is_real(re, im);
    v = complex ? std::hypot(re, im) : re;
    return true;
}

bool any_complex(const std::vector<model::TableRow>& rows)
{
    double v = 0;
    bool complex = false;
    for (const model::TableRow& row : rows)
        for (const Curve c : {curve_s, curve_p})
            if (plotted(c, row, v, complex) && complex)
                return true;
    return false;
}

// A curve through every row's vertex. Neighbours are joined unless their values lie further
// apart than the view allows, as where a phase wraps from 180 to -180 degrees; a vertex that
// joins neither neighbour is drawn as a point.
void draw_view_curve(const std::vector<model::TableRow>& rows, Curve curve)
{
    int px = 0, py = 0;
    double pv = 0;
    bool previous_alone = false;  // the previous vertex joins no neighbour yet
    for (std::size_t m = 0; m < rows.size(); ++m) {
        double v = 0;
        bool complex = false;
        if (!plotted(curve, rows[m], v, complex))
            return;
        const int x = pixel(ixc + xscale * rows[m].angle), y = value_y(v);
        const bool joined = m > 0 && std::fabs(v - pv) <= look().join;
        if (joined)
            gline(px, py, x, y);
        else if (previous_alone)
            gline(px, py, px, py);
        px = x, py = y, pv = v;
        previous_alone = !joined;
    }
    if (previous_alone)
        gline(px, py, px, py);
}

void draw_lesson_header()
{
    char media[64];
    const model::Media& m = lesson_media;
    if (m.k2 > 0)
        std::snprintf(media, sizeof media, "n1 = %.4f → N2 = %.4f + %.4fi", m.n1, m.n2, m.k2);
    else
        std::snprintf(media, sizeof media, "n1 = %.4f → n2 = %.4f", m.n1, m.n2);
    const Caption title = caption(caption_title), second = caption(caption_keys), third = caption(caption_index);
    mark_text(title.x, title.y, look().title.japanese != nullptr ? look().title.in_use() : title.text);
    mark_text(second.x, second.y, lesson_media_line != nullptr ? lesson_media_line : media);
    mark_text(third.x, third.y, look().name.in_use());
}

// The window's ticks on the angle axis, the view's on the value axis, and for a view about
// zero its line across the plot.
void draw_axes()
{
    draw_angle_ticks();
    draw_value_ticks(look().divisions - 1, value_tick_y, value_tick_length);
    draw_frame();
    if (two_sided())
        gline(ixc, zero_y(), chart_right(), zero_y());
}

// The values at the value axis's ends (and zero) right-aligned before the plot as the window's
// percentages are, the vertical title in the window's column, centred beside the values of 0 to
// 1 or, for a view about zero, beside its upper half; and the angle axis's captions.
void draw_axis_captions()
{
    const Look& l = look();
    const int ys[3] = {iyc, zero_y(), chart_top()};
    for (int k = 0; k < 3; ++k)
        if (l.labels[k] != nullptr)
            mark_text(ixc - 4 - text_width(l.labels[k]), ys[k] + 6, l.labels[k]);

    const int ym = two_sided() ? (chart_top() + 6 + zero_y() + 6) / 2 : (iyc + 6 + chart_top() + 6) / 2;
    const char* const* glyphs = l.axis[english_captions ? 1 : 0];
    int count = 0;
    while (count < 3 && glyphs[count] != nullptr)
        ++count;
    for (int k = 0; k < count; ++k)
        mark_text(ixc - 20 - text_width(glyphs[k]) / 2, ym + 16 * k - 8 * (count - 1), glyphs[k]);

    for (const CaptionId id : {caption_zero, caption_ninety, caption_angle}) {
        const Caption c = caption(id);
        mark_text(c.x, c.y, c.text);
    }
}

// The legend caption of a curve where the window has its own; empty where the view has none.
Caption legend(Curve curve)
{
    static const CaptionId ids[] = {caption_average, caption_s, caption_p};
    Caption c = caption(ids[curve]);
    const Words& words = look().legend[curve];
    if (words.japanese != nullptr)
        std::snprintf(c.text, sizeof c.text, "%s", words.in_use());
    return c;
}

// Whether a curve comes within two pixels of the cells: the pixels of its lines lie within the
// box of their ends, and a vertex that joins no neighbour is drawn alone.
bool curve_meets(const std::vector<model::TableRow>& rows, Curve curve, const TextCells& cells)
{
    const TextCells near{cells.x0 - 2, cells.x1 + 2, cells.y0 - 2, cells.y1 + 2};
    int px = 0, py = 0;
    double pv = 0;
    for (std::size_t m = 0; m < rows.size(); ++m) {
        double v = 0;
        bool complex = false;
        if (!plotted(curve, rows[m], v, complex))
            return false;
        const int x = pixel(ixc + xscale * rows[m].angle), y = value_y(v);
        const bool joined = m > 0 && std::fabs(v - pv) <= look().join;
        const int x0 = joined ? std::min(x, px) : x, y0 = joined ? std::min(y, py) : y;
        const int x1 = joined ? std::max(x, px) : x, y1 = joined ? std::max(y, py) : y;
        if (near.meet(TextCells{x0, x1 + 1, y0, y1 + 1}))
            return true;
        px = x, py = y, pv = v;
    }
    return false;
}

// The legend's place: the window's, at the plot's top left, for the window's own chart and
// wherever the curves leave it clear; otherwise the first place that every curve leaves clear.
void place_legend(const std::vector<model::TableRow>& rows, Caption* legends, int count)
{
    double n = 0;
    int direction = 1;
    if (count == 0 || (lesson_rows == nullptr && model::window_chart(lesson_view, lesson_media, n, direction)))
        return;
    place_legend_clear(legends, count, [&rows](const TextCells& cells) {
        for (const Curve curve : {curve_average, curve_s, curve_p})
            if (curve_meets(rows, curve, cells))
                return true;
        return false;
    });
}

// The marks' angle lines: Brewster's, the critical and the principal angle where the media have
// them, labelled as the window's marks are.
int angle_marks(MarkLabel* marks)
{
    if (lesson_rows != nullptr)
        return 0;
    const model::MediaAngles a = model::media_angles(lesson_media);
    const double all[] = {a.brewster, a.critical, a.principal};
    const char* const all_names[] = {"θB", "θc", "θp"};
    double angles[3];
    const char* names[3];
    int count = 0;
    for (int k = 0; k < 3; ++k)
        if (all[k] >= 0)
            angles[count] = all[k], names[count++] = all_names[k];
    return place_angle_labels(angles, names, count, a.brewster >= 0 && a.critical >= 0, marks);
}

// The values of the ticks (angles above the plot, the view's values right of it), and the angle
// lines with their labels, which leave the legend's and the labels' cells alone.
void draw_lesson_marks(const Caption* legends, int legend_count)
{
    use_colour(grey);
    draw_angle_tick_labels();
    const int xr = chart_right();
    char label[16];
    const Look& l = look();
    const double step = (l.high - l.low) / l.divisions;
    for (int k = 1; k < l.divisions; ++k) {
        const double v = l.low + k * step;
        const double magnitude = std::fabs(window_axis() ? 100 * v : v);
        if (v == 0)
            std::snprintf(label, sizeof label, "%s", l.labels[1]);
        else
            std::snprintf(label, sizeof label, "%s%.*f%s", v < 0 ? "−" : l.plus, l.decimals, magnitude, l.unit);
        mark_text(xr + 6, value_tick_y(k) + 6, label);
    }

    use_colour(light_grey);
    MarkLabel marks[3];
    const int count = angle_marks(marks);
    TextCells keep[7];
    int kept = 0;
    for (int k = 0; k < legend_count; ++k)
        keep[kept++] = text_cells(legends[k].x, legends[k].y, legends[k].text);
    for (int k = 0; k < count; ++k)
        keep[kept++] = text_cells(marks[k].x, marks[k].y, marks[k].text);
    draw_angle_marks(marks, count, keep, kept);
}

}  // namespace

void display_lesson()
{
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<model::TableRow> rows =
        lesson_rows != nullptr ? *lesson_rows : model::view_rows(lesson_view, lesson_media, {});

    use_colour(light_grey);
    draw_lesson_header();

    use_colour(grey);
    draw_axes();
    draw_axis_captions();

    // Each legend caption right before its curve, in the curve's colour; p ends on top. The
    // amplitude view has no third curve: its place in the legend says where a curve is |r|.
    Caption legends[3];
    Curve legend_curves[3];
    bool drawn[3];
    int legend_count = 0;
    const bool says_complex = any_complex(rows);
    for (const Curve curve : {curve_average, curve_s, curve_p}) {
        double v = 0;
        bool complex = false;
        drawn[legend_count] = plotted(curve, rows.front(), v, complex);
        if (!drawn[legend_count] && !says_complex)
            continue;
        legend_curves[legend_count] = curve;
        legends[legend_count++] = legend(curve);
    }
    place_legend(rows, legends, legend_count);
    for (int k = 0; k < legend_count; ++k) {
        use_colour(drawn[k] ? curve_colours[legend_curves[k]] : grey);
        mark_text(legends[k].x, legends[k].y, legends[k].text);
        draw_view_curve(rows, legend_curves[k]);
    }

    if (marks_shown)
        draw_lesson_marks(legends, legend_count);
    // Measured points are reflectances: only the reflectance view has their axis.
    if (lesson_view == View::reflectance && point_rows != nullptr && point_count > 0)
        draw_points();
    if (probe_shown)
        draw_probe();

    glFlush();
}
