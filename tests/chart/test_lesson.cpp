// The lesson's pass on a real GL (OSMesa), for each view of a few pairs of media: the curves lie
// where the model's values put them on each view's axis, the amplitude's r_p crosses the zero
// line at Brewster's angle, a phase line breaks where its value wraps and nowhere else, the marks
// stand at the media's own angles, the legend where no curve passes and the view's name in the
// captions' language, measured points only over reflectances, and the window's pass
// is as it was, beside a lesson's chart of the window's own pair that is the window's chart below
// the header.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "model/state.h"
#include "model/views.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/lesson.h"
#include "support/glyphs.h"
#include "support/offscreen.h"

namespace {

using model::Media;
using model::View;
using offscreen::Rgb;

const std::size_t W = 800;

// As GL stores the palette's colours.
const Rgb blue{0, 128, 255}, red{255, 0, 0}, purple{153, 26, 153}, grey{178, 178, 178},
    light_grey{204, 204, 204}, black{0, 0, 0};

const Media air_glass{1.0, 1.5, 0.0}, glass_air{1.51, 1.0, 0.0}, water_glass{1.33, 1.51, 0.0},
    silver{1.0, 0.056, 4.276};
const Media all_media[] = {air_glass, glass_air, water_glass, silver};
const View all_views[] = {View::reflectance, View::transmittance, View::amplitude, View::phase};

struct Asked {
    bool marks;
    bool english;
};

std::vector<Rgb> lesson(View view, const Media& media, Asked asked = {false, false})
{
    set_start_state();
    lesson_view = view;
    lesson_media = media;
    marks_shown = asked.marks;
    english_captions = asked.english;
    offscreen::open();
    display_lesson();
    std::vector<Rgb> pixels = offscreen::pixels();
    marks_shown = english_captions = false;
    return pixels;
}

std::vector<Rgb> window(double n, int direction)
{
    set_start_state();
    en = n;
    mn = direction;
    return offscreen::pass();
}

Rgb at(const std::vector<Rgb>& frame, int x, int y)
{
    return frame[static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)];
}

// Where the chart puts a value of each view, worked out here from the start geometry: the plot
// runs from x 135 (0 degrees) to 675 (90) and from y 570 (the axis's low end) to 70 (its high
// end): 0 to 1, -1 to 1 or -180 to 180 degrees.
int column(double degrees)
{
    return static_cast<int>(std::lround(135 + 6 * degrees));
}

int row(View view, double value)
{
    const double low = view == View::amplitude ? -1 : view == View::phase ? -180 : 0;
    const double high = view == View::amplitude ? 1 : view == View::phase ? 180 : 1;
    return static_cast<int>(std::lround(570 - (value - low) / (high - low) * 500));
}

// The curves of a view, in the order drawn, with the value each plots from a row of the model:
// the amplitude view plots a coefficient's real part, or its magnitude where it is complex.
struct Plotted {
    Rgb colour;
    double value;
};

int curves(View view, const model::TableRow& r, Plotted* out)
{
    if (view != View::amplitude) {
        out[0] = {purple, r.values[2]};
        out[1] = {blue, r.values[0]};
        out[2] = {red, r.values[1]};
        return 3;
    }
    for (int k = 0; k < 2; ++k) {
        const double re = r.values[2 * k], im = r.values[2 * k + 1];
        const bool real = std::fabs(im) <= 1e-12 * std::hypot(re, im);
        out[k] = {k == 0 ? blue : red, real ? re : std::hypot(re, im)};
    }
    return 2;
}

using offscreen::near_colour;

// At vertices across the range, each curve's colour is within a pixel of where the model's
// value falls, unless a curve drawn after it covers the place or the legend lies there.
TEST(Lesson, CurvesLieWhereTheModelPutsThem)
{
    const int vertices[] = {10, 100, 150, 206, 225, 300, 350, 400, 440};  // 2 to 88 degrees
    for (const View view : all_views)
        for (const Media& media : all_media) {
            SCOPED_TRACE(testing::Message() << model::view_name(view) << " n1 " << media.n1 << " n2 "
                                            << media.n2 << " k2 " << media.k2);
            const std::vector<Rgb> frame = lesson(view, media);
            const std::vector<model::TableRow> rows = model::view_rows(view, media, {});
            ASSERT_EQ(rows.size(), 451u);
            int checked = 0;
            for (const int m : vertices) {
                Plotted p[3];
                const int count = curves(view, rows[static_cast<std::size_t>(m)], p);
                const int x = column(rows[static_cast<std::size_t>(m)].angle);
                for (int c = 0; c < count; ++c) {
                    const int y = row(view, p[c].value);
                    bool covered = x < 320 && y < 130;
                    for (int later = c + 1; later < count; ++later)
                        covered = covered || std::abs(row(view, p[later].value) - y) <= 2;
                    if (covered)
                        continue;
                    ++checked;
                    EXPECT_TRUE(near_colour(frame, x, y, p[c].colour))
                        << "curve " << c << " at " << rows[static_cast<std::size_t>(m)].angle << " degrees, ("
                        << x << ", " << y << ")";
                }
            }
            EXPECT_GE(checked, 6) << "the curves are seen";
        }
}

// The amplitude view's zero line runs across the middle of the plot, "0" before it. r_p is
// real for clear media below the critical angle, (n2 - n1) / (n1 + n2) at normal incidence, and
// changes sign at Brewster's angle: the red curve lies on one side of the line before that
// column and on the other after it, and meets the line in it. Silver's r_p is complex: its
// magnitude lies above the line throughout. Where a coefficient is complex (total reflection,
// a metal) the legend's third line says that |r| is drawn.
TEST(Lesson, AmplitudeCrossesZeroAtBrewstersAngle)
{
    const struct {
        Media media;
        double brewster;  // atan(n2 / n1); none for silver
        bool complex;
    } cases[] = {
        {air_glass, 56.31, false}, {glass_air, 33.51, true}, {water_glass, 48.63, false}, {silver, 90, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n1 " << c.media.n1 << " n2 " << c.media.n2);
        const std::vector<Rgb> frame = lesson(View::amplitude, c.media);
        int grey_on_zero = 0;
        for (int x = 136; x < 675; ++x)
            grey_on_zero += at(frame, x, 320) == grey;
        EXPECT_GE(grey_on_zero, 530) << "the zero line, but where curves cross it";
        const std::vector<bool> zero = glyphs::text_mask(135 - 4 - 8, 320 + 6, "0", 800, 600);
        int zero_wrong = 0;
        for (std::size_t k = 0; k < zero.size(); ++k)
            zero_wrong += zero[k] && frame[k] != grey;
        EXPECT_EQ(zero_wrong, 0) << "the \"0\" before the line";

        // Red pixels above and below the line, before and after Brewster's column, away from
        // the legend.
        const int brewster_x = column(c.brewster);
        int sides[2][2] = {{0, 0}, {0, 0}};  // [after][below]
        for (int y = 71; y < 570; ++y)
            for (int x = 136; x < 675; ++x)
                if (y != 320 && std::abs(x - brewster_x) > 3 && !(x < 320 && y < 130) && at(frame, x, y) == red)
                    ++sides[x > brewster_x][y > 320];
        const bool below_first = c.media.k2 == 0 && c.media.n2 < c.media.n1;
        EXPECT_GT(sides[0][below_first], 0);
        EXPECT_EQ(sides[0][!below_first], 0);
        if (c.brewster < 90) {
            EXPECT_GT(sides[1][!below_first], 0);
            EXPECT_EQ(sides[1][below_first], 0);
            EXPECT_TRUE(near_colour(frame, brewster_x, 320, red));
        }

        // The third legend row: "  |r| ..." from x 153, 16 rows up to y 126.
        int note = 0;
        for (int y = 111; y <= 126; ++y)
            for (int x = 153; x < 300; ++x)
                note += at(frame, x, y) == grey;
        EXPECT_EQ(note > 0, c.complex);
    }
}

// Neighbouring phases that differ by more than 180 degrees (a wrap from one end of the axis to
// the other) are not joined: no pixel of the curve's colour between them. The p curve, drawn
// last, jumps by exactly 180 degrees at Brewster's angle, and that jump is drawn, every row.
TEST(Lesson, PhaseLinesBreakWhereTheyWrap)
{
    int wraps = 0, jumps = 0;
    for (const Media& media : all_media) {
        SCOPED_TRACE(testing::Message() << "n1 " << media.n1 << " n2 " << media.n2 << " k2 " << media.k2);
        const std::vector<Rgb> frame = lesson(View::phase, media);
        const std::vector<model::TableRow> rows = model::view_rows(View::phase, media, {});
        for (std::size_t m = 1; m < rows.size(); ++m) {
            Plotted a[3], b[3];
            curves(View::phase, rows[m - 1], a);
            const int count = curves(View::phase, rows[m], b);
            const int x0 = column(rows[m - 1].angle), x1 = column(rows[m].angle);
            for (int c = 0; c < count; ++c) {
                const double step = std::fabs(b[c].value - a[c].value);
                if (step < 90)
                    continue;
                const int y0 = std::min(row(View::phase, a[c].value), row(View::phase, b[c].value));
                const int y1 = std::max(row(View::phase, a[c].value), row(View::phase, b[c].value));
                int lit_rows = 0;
                for (int y = y0 + 2; y <= y1 - 2; ++y) {
                    bool lit = false;
                    for (int x = x0; x <= x1; ++x)
                        lit = lit || at(frame, x, y) == b[c].colour;
                    lit_rows += lit;
                }
                if (step > 180) {
                    ++wraps;
                    EXPECT_EQ(lit_rows, 0) << "curve " << c << " wraps at " << rows[m].angle << " degrees";
                } else if (c == 2) {
                    ++jumps;
                    EXPECT_EQ(lit_rows, y1 - y0 - 3) << "p jumps at " << rows[m].angle << " degrees";
                }
            }
        }
    }
    EXPECT_GE(wraps, 3) << "the media have wraps to break";
    EXPECT_EQ(jumps, 3) << "and each clear pair its jump at Brewster's angle";
}

// The captions' language changes the legend, and nothing of the curves: the pixels that differ
// in the plot lie within one box of the legend's size, three lines of 16 pixels and the longest
// line's width (wherever the view puts its legend).
TEST(Lesson, LegendsInBothLanguages)
{
    for (const View view : all_views) {
        SCOPED_TRACE(model::view_name(view));
        const std::vector<Rgb> japanese = lesson(view, glass_air, {false, false});
        const std::vector<Rgb> english = lesson(view, glass_air, {false, true});
        int differs = 0, x0 = 800, x1 = -1, y0 = 600, y1 = -1;
        for (int y = 71; y < 570; ++y)
            for (int x = 136; x < 675; ++x)
                if (at(japanese, x, y) != at(english, x, y)) {
                    ++differs;
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        EXPECT_GT(differs, 100);
        EXPECT_LE(y1 - y0 + 1, 48) << "rows " << y0 << " to " << y1;
        EXPECT_LE(x1 - x0 + 1, 167) << "columns " << x0 << " to " << x1;
    }
}

// The third header line names the view in the captions' language: English alone with English
// captions, and the Japanese line as it has always been, with its English beside it. Its band
// holds the line's glyphs in light grey and nothing else.
TEST(Lesson, ViewNameInTheCaptionsLanguage)
{
    const struct {
        View view;
        const char* japanese;
        const char* english;
    } names[] = {
        {View::reflectance, "反射率 R / reflectance R", "reflectance R"},
        {View::transmittance, "透過率 T / transmittance T", "transmittance T"},
        {View::amplitude, "振幅反射係数 r / amplitude r", "amplitude r"},
        {View::phase, "位相 / phase (arg r)", "phase (arg r)"},
    };
    for (const auto& n : names)
        for (const bool english : {false, true}) {
            const char* const text = english ? n.english : n.japanese;
            SCOPED_TRACE(text);
            const std::vector<Rgb> frame = lesson(n.view, water_glass, {false, english});
            const std::vector<bool> mask = glyphs::text_mask(9, 48, text, 800, 600);
            int inked = 0, wrong = 0;
            for (int y = 33; y <= 48; ++y)
                for (int x = 0; x < 800; ++x) {
                    const bool ink = mask[static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)];
                    inked += ink;
                    wrong += at(frame, x, y) != (ink ? light_grey : black);
                }
            EXPECT_GT(inked, 50);
            EXPECT_EQ(wrong, 0);
        }
}

// The box of a line of text's ink (x0, y0, x1, y1, all included) at every place in the frame
// where each of its inked pixels has the colour.
std::vector<std::array<int, 4>> found_text(const std::vector<Rgb>& frame, const char* text, Rgb colour)
{
    const std::vector<bool> mask = glyphs::text_mask(0, 15, text, 800, 600);
    std::vector<std::pair<int, int>> ink;
    std::array<int, 4> box{800, 600, 0, 0};
    for (std::size_t k = 0; k < mask.size(); ++k)
        if (mask[k]) {
            const int x = static_cast<int>(k % W), y = static_cast<int>(k / W);
            ink.emplace_back(x, y);
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    std::vector<std::array<int, 4>> places;
    for (int dy = 0; dy + box[3] < 600; ++dy)
        for (int dx = 0; dx + box[2] < 800; ++dx) {
            bool all = !ink.empty();
            for (std::size_t k = 0; k < ink.size() && all; ++k)
                all = at(frame, dx + ink[k].first, dy + ink[k].second) == colour;
            if (all)
                places.push_back({box[0] + dx, box[1] + dy, box[2] + dx, box[3] + dy});
        }
    return places;
}

// The legend lies where no curve passes, in every view: the transmittances run high at small
// angles, a metal's reflectances high at all of them. The legend's lines are found in the frame
// by their glyphs, and the curves' pixels are the lines between the model's values at the
// chart's angles (broken where the view breaks them), none of which may come into the box of the
// legend's cells, nor a pixel beside it.
TEST(Lesson, LegendWhereNoCurvePasses)
{
    const Media gold{1.0, 0.1834, 3.4332}, aluminium{1.0, 1.37, 7.62}, water_diamond{1.33, 2.42, 0.0};
    struct Line {
        const char* text;
        Rgb colour;
    };
    const Line reflectance_lines[] = {{"  平均", purple}, {"⊥偏光(s偏光)", blue}, {"∥偏光(p偏光)", red}};
    const Line amplitude_lines[] = {{"⊥ r_s (s偏光)", blue}, {"∥ r_p (p偏光)", red},
                                     {"  |r| (複素数のとき)", grey}};
    const Line phase_lines[] = {{"  Δ = φp − φs", purple}, {"⊥ φs (s偏光)", blue}, {"∥ φp (p偏光)", red}};
    const struct {
        View view;
        Media media;
    } cases[] = {
        {View::transmittance, air_glass},   {View::transmittance, glass_air},
        {View::transmittance, water_glass}, {View::transmittance, silver},
        {View::reflectance, silver},        {View::reflectance, gold},
        {View::reflectance, aluminium},     {View::reflectance, water_glass},
        {View::reflectance, water_diamond}, {View::amplitude, glass_air},
        {View::amplitude, silver},          {View::phase, air_glass},
        {View::phase, gold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << model::view_name(c.view) << " n1 " << c.media.n1 << " n2 "
                                        << c.media.n2 << " k2 " << c.media.k2);
        const std::vector<Rgb> frame = lesson(c.view, c.media);
        const Line* lines = c.view == View::amplitude ? amplitude_lines
                            : c.view == View::phase   ? phase_lines
                                                      : reflectance_lines;
        // A line that a curve crosses is not found whole.
        int x0 = 800, x1 = 0, y0 = 600, y1 = 0, whole = 0;
        for (int k = 0; k < 3; ++k) {
            const auto places = found_text(frame, lines[k].text, lines[k].colour);
            EXPECT_EQ(places.size(), 1u) << "the legend's line " << lines[k].text;
            if (places.size() != 1)
                continue;
            const std::array<int, 4>& b = places[0];
            x0 = std::min(x0, b[0]), y0 = std::min(y0, b[1]), x1 = std::max(x1, b[2]), y1 = std::max(y1, b[3]);
            ++whole;
        }
        if (whole < 3)
            continue;
        const std::vector<model::TableRow> rows = model::view_rows(c.view, c.media, {});
        const double join = c.view == View::phase ? 180 : c.view == View::amplitude ? 1 : 2;
        int inside = 0;
        for (int k = 0; k < 3; ++k) {
            int px = 0, py = 0;
            double pv = 0;
            for (std::size_t m = 0; m < rows.size(); ++m) {
                Plotted p[3];
                if (k >= curves(c.view, rows[m], p))
                    break;
                const int x = column(rows[m].angle), y = row(c.view, p[k].value);
                const bool joined = m > 0 && std::fabs(p[k].value - pv) <= join;
                const int steps = joined ? std::max(std::abs(x - px), std::abs(y - py)) : 0;
                for (int t = 0; t <= steps; ++t) {
                    const double f = steps == 0 ? 1 : static_cast<double>(t) / steps;
                    const int qx = static_cast<int>(std::lround(px + f * (x - px)));
                    const int qy = static_cast<int>(std::lround(py + f * (y - py)));
                    inside += qx >= x0 - 1 && qx <= x1 + 1 && qy >= y0 - 1 && qy <= y1 + 1;
                }
                px = x, py = y, pv = p[k].value;
            }
        }
        EXPECT_EQ(inside, 0) << "legend (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
    }
}

// With the marks, a dashed line stands at each angle the media have, 4 pixels drawn and 4 left
// out from the plot's top edge, and its label beside it below the legend; without them, nothing
// light grey lies in the line's column.
TEST(Lesson, MarksAtTheMediaAngles)
{
    const struct {
        View view;
        Media media;
        int line_x;  // 135 + 6 * angle, rounded, worked out by hand
        int label_x;
        const char* label;
    } cases[] = {
        // The principal angle of silver, 76.20 degrees: no room right of the line, so left of it.
        {View::amplitude, silver, 592, 592 - 4 - 104, "θp = 76.20°"},
        {View::phase, silver, 592, 592 - 4 - 104, "θp = 76.20°"},
        // Glass to air: Brewster's angle 33.51 (its label left), the critical angle 41.47.
        {View::reflectance, glass_air, 336, 336 - 4 - 104, "θB = 33.51°"},
        {View::reflectance, glass_air, 384, 384 + 4, "θc = 41.47°"},
        {View::amplitude, glass_air, 384, 384 + 4, "θc = 41.47°"},
        {View::phase, water_glass, 427, 427 + 4, "θB = 48.63°"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<Rgb> plain = lesson(c.view, c.media);
        const std::vector<Rgb> marked = lesson(c.view, c.media, {true, false});
        int dashes = 0, off_pattern = 0, plain_light = 0;
        for (int y = 70; y <= 570; ++y) {
            if (at(marked, c.line_x, y) == light_grey) {
                ++dashes;
                off_pattern += (y - 70) % 8 >= 4;
            }
            plain_light += at(plain, c.line_x, y) == light_grey;
        }
        EXPECT_GE(dashes, 200);
        EXPECT_EQ(off_pattern, 0);
        EXPECT_EQ(plain_light, 0);
        const std::vector<bool> mask = glyphs::text_mask(c.label_x, 146, c.label, 800, 600);
        int inked = 0, wrong = 0;
        for (std::size_t k = 0; k < mask.size(); ++k)
            if (mask[k]) {
                ++inked;
                wrong += marked[k] != light_grey;
            }
        EXPECT_GT(inked, 30);
        EXPECT_EQ(wrong, 0);
    }
}

// The probe's line stands over every view's chart; measured points are reflectances and
// stand only over the reflectance view's, a 5 x 5 square where its axis puts them.
TEST(Lesson, ProbeOverEveryViewPointsOverReflectance)
{
    const Rgb amber{255, 191, 0};
    const PointRow rows[] = {{45, 0.5, std::nan(""), std::nan("")}};  // s at (405, 320)
    for (const View view : all_views) {
        SCOPED_TRACE(model::view_name(view));
        const std::vector<Rgb> plain = lesson(view, water_glass);
        probe_shown = true;
        probe_angle = 60;  // x 495
        const std::vector<Rgb> probed = lesson(view, water_glass);
        probe_shown = false;
        point_rows = rows;
        point_count = 1;
        const std::vector<Rgb> pointed = lesson(view, water_glass);
        point_rows = nullptr;
        point_count = 0;
        int amber_rows = 0, probe_elsewhere = 0, square = 0, points_elsewhere = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                if (x == 495 && y >= 70 && y <= 570)
                    amber_rows += at(probed, x, y) == amber;
                else
                    probe_elsewhere += at(probed, x, y) != at(plain, x, y);
                if (std::abs(x - 405) <= 2 && std::abs(y - 320) <= 2)
                    square += at(pointed, x, y) == blue;
                else
                    points_elsewhere += at(pointed, x, y) != at(plain, x, y);
            }
        EXPECT_EQ(amber_rows, 501);
        EXPECT_EQ(probe_elsewhere, 0);
        EXPECT_EQ(square, view == View::reflectance ? 25 : 0);
        EXPECT_EQ(points_elsewhere, 0);
    }
}

// The window's pass draws what it drew before a lesson's chart was drawn, and the lesson's
// reflectance chart of the window's own pair (air and a medium, either way) is the window's
// chart below the header, the lines of which tell the media and the view instead of the keys.
TEST(Lesson, WindowPassStaysAsItWas)
{
    const std::vector<Rgb> before = window(1.33, 1);
    for (const View view : all_views)
        lesson(view, silver, {true, true});
    EXPECT_TRUE(window(1.33, 1) == before);

    const struct {
        double n;
        int direction;
        Media media;
    } pairs[] = {{1.33, 1, {1.0, 1.33, 0.0}}, {1.5, 2, {1.5, 1.0, 0.0}}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << "n " << p.n << " direction " << p.direction);
        const std::vector<Rgb> chart = window(p.n, p.direction);
        const std::vector<Rgb> drawn = lesson(View::reflectance, p.media);
        int differs = 0, title_differs = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool d = at(chart, x, y) != at(drawn, x, y);
                if (y > 48)
                    differs += d;
                else if (y <= 16)
                    title_differs += d;
            }
        EXPECT_EQ(differs, 0);
        EXPECT_EQ(title_differs, 0) << "the same title";
    }
}

// The pass the export's png and the page show for a view of two media: the window's chart, at its
// n and direction, only for the reflectance view of air and a clear medium whose n the window
// shows as it is; the lesson's pass, given the view and media, for everything else.
TEST(ShowView, WindowChartOnlyForItsOwnPair)
{
    const struct {
        View view;
        Media media;
        bool chart;
        double n;
        int direction;
    } cases[] = {
        {View::reflectance, {1.0, 1.5, 0.0}, true, 1.5, 1},
        {View::reflectance, {1.5, 1.0, 0.0}, true, 1.5, 2},
        {View::reflectance, {1.0, 5.0, 0.0}, true, 5.0, 1},
        {View::reflectance, {1.0, 1.505, 0.0}, false, 0, 0},  // more decimals than the window shows
        {View::reflectance, {1.0, 5.5, 0.0}, false, 0, 0},    // beyond the window's n
        {View::reflectance, {1.0, 1.5, 0.1}, false, 0, 0},    // absorbing
        {View::reflectance, {1.33, 1.5, 0.0}, false, 0, 0},   // no air
        {View::transmittance, {1.0, 1.5, 0.0}, false, 0, 0},
        {View::phase, {1.5, 1.0, 0.0}, false, 0, 0},
    };
    for (const auto& c : cases) {
        set_start_state();
        lesson_view = View::reflectance;
        lesson_media = {1.0, 1.33, 0.0};
        const DisplayPass pass = show_view(c.view, c.media);
        EXPECT_EQ(pass == display, c.chart) << model::view_name(c.view) << " " << c.media.n1 << " " << c.media.n2;
        if (c.chart) {
            EXPECT_EQ(pass, display);
            EXPECT_EQ(en, c.n);
            EXPECT_EQ(mn, c.direction);
        } else {
            EXPECT_EQ(pass, display_lesson);
            EXPECT_EQ(lesson_view, c.view);
            EXPECT_EQ(lesson_media.n1, c.media.n1);
            EXPECT_EQ(lesson_media.n2, c.media.n2);
            EXPECT_EQ(lesson_media.k2, c.media.k2);
            EXPECT_EQ(en, 1.33);  // the window's state as it was
        }
    }
}

}  // namespace
