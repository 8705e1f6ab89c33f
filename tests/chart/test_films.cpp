// The films' pass on a real GL (OSMesa): the curves lie where the stack's rows put them on the
// window's value axis against the wavelength or the thickness, the band under the axis has the
// colour of each wavelength or thickness, the quarter wave is dashed at lambda / (4 n cos theta)
// worked out here, and the views against the angle of a stack are the lesson's chart of its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/films.h"
#include "chart/layers.h"
#include "chart/lesson.h"
#include "chart/mark_pieces.h"
#include "support/glyphs.h"
#include "support/offscreen.h"

namespace {

using model::FilmView;
using offscreen::Rgb;

const Rgb blue{0, 128, 255}, red{255, 0, 0}, purple{153, 26, 153}, light_grey{204, 204, 204};

model::Stack stack_of(const char* light, const char* layers_text, const char* substrate)
{
    model::Stack s;
    s.dispersive = true;
    for (const auto& [text, medium] : {std::pair{light, &s.light}, std::pair{substrate, &s.substrate}})
        if (!model::film_medium(text, *medium))
            medium->index = std::stod(text);
    if (layers_text != nullptr) {
        EXPECT_EQ(model::parse_layers(layers_text, s.layers), "");
    }
    return s;
}

std::vector<Rgb> draw(FilmView view, const model::Stack& s, const model::FilmSetting& setting)
{
    set_start_state();
    const FilmsPass pass = show_films(view, s, setting);
    offscreen::open();
    pass();
    return offscreen::pixels();
}

using offscreen::near_colour;

Rgb at(const std::vector<Rgb>& frame, int x, int y)
{
    return offscreen::pixel_of(frame, x, y);
}

// The plot runs from x 135 to 675 over the abscissa's range and from y 570 (0) to 70 (1).
int column(double x, double from, double to)
{
    return static_cast<int>(std::lround(135 + (x - from) / (to - from) * 540));
}

int row(double value)
{
    return static_cast<int>(std::lround(570 - value * 500));
}

TEST(FilmsPass, SpectrumCurvesAndBand)
{
    model::FilmSetting setting;
    setting.degrees = 60;
    const model::Stack gold = stack_of("1", nullptr, "gold");
    const std::vector<Rgb> frame = draw(FilmView::spectrum, gold, setting);
    const std::vector<model::TableRow> rows = model::film_rows(FilmView::spectrum, gold, setting, {});
    for (const std::size_t m : {40U, 120U, 200U, 300U, 380U}) {
        const int x = column(rows[m].angle, 380, 780);
        EXPECT_TRUE(near_colour(frame, x, row(rows[m].values[1]), red)) << rows[m].angle;
        if (std::abs(row(rows[m].values[0]) - row(rows[m].values[1])) > 2) {
            EXPECT_TRUE(near_colour(frame, x, row(rows[m].values[0]), blue)) << rows[m].angle;
        }
    }
    // The band: each column the colour of the wavelength where it stands, 380 + 400 (x - 135) / 540.
    for (const int x : {135, 230, 338, 500, 675}) {
        unsigned char rgb[3];
        model::spectral_colour(380 + 400.0 * (x - 135) / 540, rgb);
        for (int y = 573; y <= 580; ++y)
            EXPECT_EQ(at(frame, x, y), (Rgb{rgb[0], rgb[1], rgb[2]})) << x << ", " << y;
    }
    unsigned char blue_light[3], green_light[3], red_light[3];
    model::spectral_colour(450, blue_light);
    model::spectral_colour(530, green_light);
    model::spectral_colour(650, red_light);
    EXPECT_GT(blue_light[2], blue_light[1]);
    EXPECT_GT(green_light[1], green_light[0]);
    EXPECT_GT(red_light[0], red_light[1]);
}

// TiO2's data begin at 430 nm: the spectrum is drawn from there, its band starting with the
// colour of 430 nm.
TEST(FilmsPass, SpectrumWhereEveryMediumHasData)
{
    model::FilmSetting setting;
    const std::vector<Rgb> frame = draw(FilmView::spectrum, stack_of("1", "TiO2:51.9", "crown-glass"), setting);
    unsigned char rgb[3];
    model::spectral_colour(430, rgb);
    EXPECT_EQ(at(frame, 135, 575), (Rgb{rgb[0], rgb[1], rgb[2]}));
    model::spectral_colour(380, rgb);
    EXPECT_NE(at(frame, 135, 575), (Rgb{rgb[0], rgb[1], rgb[2]}));
}

TEST(FilmsPass, ThicknessFringesQuarterWaveAndNewtonsColours)
{
    model::FilmSetting setting;
    setting.nm = 550;
    const model::Stack soap = stack_of("1", "1.33:300", "1");
    const std::vector<Rgb> frame = draw(FilmView::thickness, soap, setting);
    // The fringes: R at each thickness, as the closed form of one layer gives it.
    const double r = (1 - 1.33) / (1 + 1.33);
    for (const double d : {50.0, 150.0, 260.0, 420.0, 700.0, 930.0}) {
        const double c = std::cos(4 * 3.14159265358979 * 1.33 * d / 550);
        const double R = (2 * r * r - 2 * r * r * c) / (1 + r * r * r * r - 2 * r * r * c);
        EXPECT_TRUE(near_colour(frame, column(d, 0, 1000), row(R), red)) << d;
    }
    // The quarter wave at 550 / (4 x 1.33) = 103.4 nm, dashed from the top down.
    const int x = column(550 / (4 * 1.33), 0, 1000);
    int dashes = 0;
    for (int y = 140; y < 560; ++y)
        dashes += at(frame, x, y) == light_grey;
    EXPECT_GT(dashes, 150);
    EXPECT_LT(dashes, 270);
    // The band: the colour of the light each thickness reflects.
    for (const double d : {0.0, 120.0, 300.0, 555.0}) {
        model::Stack film = soap;
        film.layers[0].thickness_nm = d;
        model::Colour colour{};
        std::string why;
        ASSERT_TRUE(model::film_colour(film, 0, false, colour, why));
        const int bx = column(d, 0, 1000);
        // The band's column stands for the thickness of its own place, within a pixel of d.
        const Rgb got = at(frame, bx, 575);
        EXPECT_LE(std::abs(got.r - colour.rgb[0]) + std::abs(got.g - colour.rgb[1]) + std::abs(got.b - colour.rgb[2]), 6)
            << d;
    }
    // A thickness of no film reflects nothing: black.
    EXPECT_EQ(at(frame, 135, 575), (Rgb{0, 0, 0}));
}

// A metal layer has no quarter wave: no dashed line.
TEST(FilmsPass, NoQuarterWaveForAMetal)
{
    model::FilmSetting setting;
    setting.nm = 550;
    const std::vector<Rgb> frame = draw(FilmView::thickness, stack_of("1", "silver:30", "crown-glass"), setting);
    for (int x = 136; x < 675; ++x)
        for (int y = 140; y < 540; y += 7)
            ASSERT_NE(at(frame, x, y), light_grey) << x << ", " << y;
}

// The header's stack in the captions' language: in Japanese the named media by their Japanese
// names (a factor after them as the layers' text has it) and the count of layers in Japanese
// words, each line within 63 bytes and whole characters; in English the names typed.
TEST(FilmsPass, StackLineInTheCaptionsLanguage)
{
    std::string twenty;
    for (int k = 0; k < 10; ++k)
        twenty += std::string(k ? "," : "") + "TiO2:51.9,SiO2:94.3";
    std::string gold;
    for (int k = 0; k < 10; ++k)
        gold += std::string(k ? "," : "") + "gold:10";
    model::Stack backed = stack_of("MgF2", gold.c_str(), "fused-silica");
    ASSERT_TRUE(model::film_medium("sapphire", backed.beyond));
    backed.back = true;
    const struct {
        model::Stack stack;
        const char* english;
        const char* japanese;
    } cases[] = {
        {stack_of("1", "MgF2:99.6", "crown-glass"), "1 | MgF2 99.6 nm | crown-glass",
         "1 | フッ化マグネシウム 99.6 nm | クラウンガラス"},
        {stack_of("1", "MgF2*1.000122:611.9547", "1.52"), "1 | MgF2*1.000122 611.9547 nm | 1.52",
         "1 | フッ化マグネシウム*1.000122 611.9547 nm | 1.52"},
        {stack_of("1", twenty.c_str(), "crown-glass"), "1 | 20 layers | crown-glass", "1 | 20 層 | クラウンガラス"},
        {stack_of("1.33", "1.47+0.01i:400,ZnS:20.5", "water"), "1.33 | 1.47+0.01i 400 nm | ZnS 20.5 nm | water",
         "1.33 | 1.47+0.01i 400 nm | 硫化亜鉛 20.5 nm | 水"},
        // Cut within the sapphire, before the character it would split.
        {backed, "MgF2 | 10 layers | fused-silica | sapphire", "フッ化マグネシウム | 10 層 | 溶融石英 | サファ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stack_line(c.stack), c.english);
        english_captions = true;
        EXPECT_EQ(stack_caption(c.stack), c.english);
        english_captions = false;
        EXPECT_EQ(stack_caption(c.stack), c.japanese);
        EXPECT_EQ(stack_line(c.stack), c.english) << "the page's line whatever the captions";
    }
}

// The Japanese header draws the stack's line in Japanese from the glyph store, every glyph of the
// films' Japanese names inked; the English header draws the names typed.
TEST(FilmsPass, HeaderDrawsTheStackInTheCaptionsLanguage)
{
    for (int k = 0; k < model::film_medium_count; ++k) {
        const char* name = model::film_media[k].japanese;
        const std::vector<bool> mask = glyphs::text_mask(0, 15, name, 800, 16);
        for (int x0 = 0; x0 < static_cast<int>(std::strlen(name)) / 3 * 16; x0 += 16) {
            int ink = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = x0; x < x0 + 16; ++x)
                    ink += mask[static_cast<std::size_t>(y * 800 + x)];
            EXPECT_GT(ink, 0) << name << " at " << x0;
        }
    }
    model::FilmSetting setting;
    const model::Stack coated = stack_of("1", "MgF2:99.6", "crown-glass");
    for (const bool english : {false, true}) {
        const std::vector<Rgb> frame = [&] {
            set_start_state();
            english_captions = english;
            const FilmsPass pass = show_films(FilmView::spectrum, coated, setting);
            offscreen::open();
            pass();
            english_captions = false;
            return offscreen::pixels();
        }();
        const char* line = english ? "1 | MgF2 99.6 nm | crown-glass" : "1 | フッ化マグネシウム 99.6 nm | クラウンガラス";
        const std::vector<bool> mask = glyphs::text_mask(9, 32, line, 800, 600);
        int differ = 0;
        for (int y = 17; y <= 32; ++y)
            for (int x = 0; x < 800; ++x)
                differ += (at(frame, x, y) == light_grey) != mask[static_cast<std::size_t>(y * 800 + x)];
        EXPECT_EQ(differ, 0) << line;
    }
}

// Where the legend is drawn: the shift from the window's place at which every pixel of the s
// caption's glyphs is the s curve's blue, searched over the whole plot; false where there is none.
bool legend_shift(const std::vector<Rgb>& frame, int& dx, int& dy)
{
    const Caption c = caption(caption_s);
    const std::vector<bool> mask = glyphs::text_mask(c.x, c.y, c.text, 800, 600);
    std::vector<std::pair<int, int>> inked;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (mask[static_cast<std::size_t>(y * 800 + x)])
                inked.emplace_back(x, y);
    for (dy = 0; dy <= 500; ++dy)
        for (dx = 0; dx <= 540; ++dx) {
            bool all = true;
            for (std::size_t k = 0; all && k < inked.size(); ++k) {
                const int x = inked[k].first + dx, y = inked[k].second + dy;
                all = x < 800 && y < 600 && at(frame, x, y) == blue;
            }
            if (all)
                return true;
        }
    return false;
}

// The legend stays at the window's top left where the curves leave it clear, and elsewhere moves
// to a place no curve crosses: no pixel of a curve's colour within two pixels of its captions
// but their own glyphs.
TEST(FilmsPass, LegendWhereNoCurvePasses)
{
    model::FilmSetting setting;
    std::string bragg;
    for (int k = 0; k < 10; ++k)
        bragg += std::string(k ? "," : "") + "TiO2:51.9,SiO2:94.3";
    model::FilmSetting thick;
    thick.nm = 550;
    thick.max_thickness_nm = 1000;
    const struct {
        const char* label;
        FilmView view;
        model::Stack stack;
        model::FilmSetting setting;
        bool moves;
    } cases[] = {
        {"coating", FilmView::spectrum, stack_of("1", "MgF2:99.6", "crown-glass"), setting, false},
        {"soap", FilmView::thickness, stack_of("1", "1.33:300", "1"), thick, false},
        {"bragg", FilmView::spectrum, stack_of("1", bragg.c_str(), "crown-glass"), setting, true},
        {"a clear slab, transmitted", FilmView::spectrum_T, stack_of("1", "1.38:100", "crown-glass"), setting, true},
        {"a gap's tunnelling", FilmView::thickness_T, stack_of("crown-glass", "1:200", "crown-glass"), thick, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<Rgb> frame = draw(c.view, c.stack, c.setting);
        int dx = 0, dy = 0;
        ASSERT_TRUE(legend_shift(frame, dx, dy));
        EXPECT_EQ(dx != 0 || dy != 0, c.moves) << dx << ", " << dy;
        std::vector<bool> own(800 * 600, false);
        int x0 = 800, x1 = 0, y0 = 600, y1 = 0;
        for (const CaptionId id : {caption_average, caption_s, caption_p}) {
            const Caption legend = caption(id);
            const std::vector<bool> mask = glyphs::text_mask(legend.x + dx, legend.y + dy, legend.text, 800, 600);
            for (std::size_t k = 0; k < own.size(); ++k)
                own[k] = own[k] || mask[k];
            x0 = std::min(x0, legend.x + dx), x1 = std::max(x1, legend.x + dx + text_width(legend.text));
            y0 = std::min(y0, legend.y + dy - 15), y1 = std::max(y1, legend.y + dy + 1);
        }
        int crossed = 0;
        for (int y = y0 - 2; y < y1 + 2; ++y)
            for (int x = x0 - 2; x < x1 + 2; ++x) {
                const Rgb p = at(frame, x, y);
                crossed += !own[static_cast<std::size_t>(y * 800 + x)] && (p == blue || p == red || p == purple);
            }
        EXPECT_EQ(crossed, 0);
    }
}

// The probe's line on a spectrum and on the fringes: an amber column from the plot's bottom edge
// to its top where the wavelength or thickness maps (worked out by hand), and nothing else
// changed; a value outside the range draws nothing, and the next pass without the probe is the
// plain chart again.
TEST(FilmsPass, ProbeLineAtItsWavelengthOrThickness)
{
    const model::Stack coated = stack_of("1", "MgF2:99.6", "crown-glass");
    model::FilmSetting setting;
    setting.nm = 550;
    const struct {
        FilmView view;
        double at;
        int x;  // -1: no line
    } cases[] = {
        {FilmView::spectrum, 550, 365},   // 135 + 170 / 400 x 540 = 364.5
        {FilmView::spectrum, 380, 135},   {FilmView::spectrum, 780, 675},
        {FilmView::spectrum_T, 632.8, 476},  // 135 + 252.8 / 400 x 540 = 476.28
        {FilmView::thickness, 250, 270},  {FilmView::thickness_T, 1000, 675},
        {FilmView::spectrum, 300, -1},    {FilmView::spectrum, 800, -1},
        {FilmView::thickness, -5, -1},    {FilmView::thickness, 1000.5, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << model::film_view_name(c.view) << " at " << c.at);
        const std::vector<Rgb> plain = draw(c.view, coated, setting);
        probe_shown = true;
        probe_angle = c.at;
        const std::vector<Rgb> probed = draw(c.view, coated, setting);
        probe_shown = false;
        const offscreen::ProbeColumn line = offscreen::probe_column(plain, probed, c.x);
        EXPECT_EQ(line.amber_in_column, c.x < 0 ? 0 : 501);
        EXPECT_EQ(line.changed_elsewhere, 0);
        EXPECT_TRUE(draw(c.view, coated, setting) == plain);
    }
}

// A view against the angle of a stack is the lesson's pass with the stack's rows; afterwards
// show_view() draws two media as before.
TEST(FilmsPass, AngleViewsOfAStackAreTheLessonsChartOfItsRows)
{
    model::FilmSetting setting;
    setting.nm = 550;
    const model::Stack coated = stack_of("1", "MgF2:99.7", "crown-glass");
    const std::vector<Rgb> frame = draw(FilmView::reflectance, coated, setting);
    const std::vector<model::TableRow> rows = model::film_rows(FilmView::reflectance, coated, setting, {});
    for (const std::size_t m : {300U, 380U, 420U}) {
        const int x = static_cast<int>(std::lround(135 + 6 * rows[m].angle));
        EXPECT_TRUE(near_colour(frame, x, row(rows[m].values[1]), red)) << rows[m].angle;
        EXPECT_TRUE(near_colour(frame, x, row(rows[m].values[0]), blue)) << rows[m].angle;
    }
    const DisplayPass pass = show_view(model::View::reflectance, model::Media{1.2, 2.5, 0});
    EXPECT_EQ(lesson_rows, nullptr);
    EXPECT_EQ(lesson_media_line, nullptr);
    EXPECT_EQ(pass, display_lesson);
}

}  // namespace
