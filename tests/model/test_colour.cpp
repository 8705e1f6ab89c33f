// The colours of spectra, worked out here from the white point of the tables and the sRGB
// standard's figures; and the colours and views of stacks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/colour.h"
#include "model/film_views.h"

namespace {

std::string colour_of_flat(double factor, bool hue = false)
{
    double spectrum[model::colour_samples];
    for (double& v : spectrum)
        v = factor;
    const model::Colour c = model::colour_of(spectrum);
    return model::hex_colour(hue ? c.hue : c.rgb);
}

TEST(Colour, FlatSpectraAreGreys)
{
    EXPECT_EQ(colour_of_flat(1), "#ffffff");  // a perfect mirror
    EXPECT_EQ(colour_of_flat(0), "#000000");  // no reflection
    EXPECT_EQ(colour_of_flat(0, true), "#000000");
    // 0.2 of the white: 1.055 x 0.2^(1 / 2.4) - 0.055 = 0.4845, 123.6 of 255.
    EXPECT_EQ(colour_of_flat(0.2), "#7c7c7c");
    // 0.002 is on the transfer function's straight part: 12.92 x 0.002 x 255 = 6.6.
    EXPECT_EQ(colour_of_flat(0.002), "#070707");
    EXPECT_EQ(colour_of_flat(0.2, true), "#ffffff");
}

TEST(Colour, WhiteIsTheTablesWhitePoint)
{
    double mirror[model::colour_samples];
    for (double& v : mirror)
        v = 1;
    const model::Colour c = model::colour_of(mirror);
    const double sum = c.xyz[0] + c.xyz[1] + c.xyz[2];
    EXPECT_DOUBLE_EQ(c.xyz[1], 1.0);
    EXPECT_NEAR(c.xyz[0] / sum, 0.312721, 5e-7);
    EXPECT_NEAR(c.xyz[1] / sum, 0.329031, 5e-7);
    // The README's linear channels of the white: 0.9999, 1.0001, 0.9998.
    EXPECT_NEAR(c.linear[0], 0.9999, 5e-5);
    EXPECT_NEAR(c.linear[1], 1.0001, 5e-5);
    EXPECT_NEAR(c.linear[2], 0.9998, 5e-5);
}

// Only the red end, from 650 nm on: a dark red whose green and blue, negative, are clamped
// to 0.
TEST(Colour, RedEndIsRed)
{
    double red[model::colour_samples] = {};
    for (int k = 0; k < model::colour_samples; ++k)
        red[k] = model::colour_nm(k) >= 650 ? 1 : 0;
    const model::Colour c = model::colour_of(red);
    EXPECT_GT(c.rgb[0], 50);
    EXPECT_EQ(c.rgb[1], 0);
    EXPECT_EQ(c.hue[0], 255);
    EXPECT_LT(c.linear[2], 0.01);
}

model::Stack glass_with(const char* layers_text)
{
    model::Stack s;
    s.dispersive = true;
    EXPECT_TRUE(model::film_medium("crown-glass", s.substrate));
    if (layers_text != nullptr) {
        EXPECT_EQ(model::parse_layers(layers_text, s.layers), "");
    }
    return s;
}

TEST(FilmColour, CoatingsAndFilms)
{
    model::Colour c{};
    std::string why;
    // A quarter wave of MgF2 on crown glass: a dark purple.
    ASSERT_TRUE(model::film_colour(glass_with("MgF2:99.7"), 0, false, c, why)) << why;
    EXPECT_EQ(model::hex_colour(c.rgb), "#1f1d23");
    EXPECT_GT(c.hue[2], c.hue[1]);
    EXPECT_GT(c.hue[0], c.hue[1]);
    // Bare glass reflects white light white, 4 % of it.
    ASSERT_TRUE(model::film_colour(glass_with(nullptr), 0, false, c, why)) << why;
    EXPECT_LE(std::abs(c.rgb[0] - c.rgb[2]), 1);
    // Gold is yellow: red and green over blue.
    model::Stack gold;
    gold.dispersive = true;
    ASSERT_TRUE(model::film_medium("gold", gold.substrate));
    ASSERT_TRUE(model::film_colour(gold, 0, false, c, why));
    EXPECT_GT(c.rgb[0], c.rgb[2] + 60);
    EXPECT_GT(c.rgb[1], c.rgb[2] + 30);
    EXPECT_FALSE(model::film_colour(gold, 0, true, c, why));
    EXPECT_EQ(why, "the substrate absorbs");
    // TiO2's data begin at 430 nm: no colour, and why.
    EXPECT_FALSE(model::film_colour(glass_with("TiO2:51.9"), 0, false, c, why));
    EXPECT_EQ(why, "TiO2 has data from 430 to 1530 nm, not all of 380-780 nm");
}

// What is reflected and what is transmitted make white between them for a clear film.
TEST(FilmColour, ReflectedAndTransmittedAddToWhite)
{
    model::Stack soap;
    soap.dispersive = true;
    ASSERT_EQ(model::parse_layers("1.33:300", soap.layers), "");
    model::Colour r{}, t{};
    std::string why;
    ASSERT_TRUE(model::film_colour(soap, 0, false, r, why));
    ASSERT_TRUE(model::film_colour(soap, 0, true, t, why));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(r.xyz[i] + t.xyz[i], i == 1 ? 1.0 : i == 0 ? 0.95043 : 1.088801, 1e-5);
}

TEST(FilmViews, SpectrumIsDrawnWhereEveryMediumHasData)
{
    model::FilmSetting setting;
    double from = 0, to = 0;
    std::string note;
    ASSERT_TRUE(model::spectrum_range(glass_with("TiO2:51.9"), setting, from, to, note));
    EXPECT_EQ(from, 430);
    EXPECT_EQ(to, 780);
    EXPECT_EQ(note, "drawn from 430 to 780 nm, where every medium has data (TiO2 has data from 430 to 1530 nm)");
    ASSERT_TRUE(model::spectrum_range(glass_with("MgF2:99.7"), setting, from, to, note));
    EXPECT_EQ(note, "");
    const std::vector<model::TableRow> rows =
        model::film_rows(model::FilmView::spectrum, glass_with("TiO2:51.9"), setting, {});
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(model::sweep_steps + 1));
    EXPECT_EQ(rows.front().angle, 430);
    EXPECT_EQ(rows.back().angle, 780);
}

TEST(FilmViews, ThicknessViewShowsTheFringesAndTheQuarterWave)
{
    // A soap film in air at 550 nm: R is least at every half wave, greatest at odd quarter waves.
    model::Stack soap;
    ASSERT_EQ(model::parse_layers("1.33:300", soap.layers), "");
    model::FilmSetting setting;
    setting.nm = 550;
    const double quarter = model::quarter_wave_nm(soap, setting);
    EXPECT_NEAR(quarter, 550 / (4 * 1.33), 1e-12);
    const std::vector<model::TableRow> rows =
        model::film_rows(model::FilmView::thickness, soap, setting, {quarter, 2 * quarter, 3 * quarter});
    const double r = (1 - 1.33) / (1 + 1.33), peak = std::pow(2 * r / (1 + r * r), 2);
    EXPECT_NEAR(rows[0].values[2], peak, 1e-14);
    EXPECT_NEAR(rows[1].values[2], 0, 1e-14);
    EXPECT_NEAR(rows[2].values[2], peak, 1e-14);
    // Off normal incidence the layer's own angle shortens the quarter wave's optical path.
    setting.degrees = 60;
    EXPECT_NEAR(model::quarter_wave_nm(soap, setting), 550 / (4 * std::sqrt(1.33 * 1.33 - 0.75)), 1e-12);
    // None for a metal layer, or one past its critical angle.
    model::Stack metal;
    ASSERT_EQ(model::parse_layers("0.13+3.99i:30", metal.layers), "");
    EXPECT_LT(model::quarter_wave_nm(metal, setting), 0);
    model::Stack gap;
    gap.light.index = 1.5;
    ASSERT_EQ(model::parse_layers("1:100", gap.layers), "");
    setting.degrees = 45;
    EXPECT_LT(model::quarter_wave_nm(gap, setting), 0);
}

TEST(FilmViews, CsvHeaders)
{
    model::Stack s;
    model::FilmSetting setting;
    const struct {
        model::FilmView view;
        const char* header;
    } cases[] = {
        {model::FilmView::reflectance, "angle_deg,Rs,Rp,R_avg,T_avg"},
        {model::FilmView::phase, "angle_deg,phase_s_deg,phase_p_deg,phase_diff_deg"},
        {model::FilmView::spectrum, "wavelength_nm,Rs,Rp,R_avg"},
        {model::FilmView::spectrum_T, "wavelength_nm,Ts,Tp,T_avg"},
        {model::FilmView::thickness, "thickness_nm,Rs,Rp,R_avg"},
        {model::FilmView::thickness_T, "thickness_nm,Ts,Tp,T_avg"},
    };
    for (const auto& c : cases) {
        const std::string csv = model::film_csv(c.view, s, setting, {});
        EXPECT_EQ(csv.substr(0, csv.find('\n')), c.header);
    }
    // Today's pair through the stack's views: today's CSV byte for byte.
    const model::Media media{1, 1.5, 0};
    for (int v = 0; v < model::view_count; ++v)
        EXPECT_EQ(model::film_csv(static_cast<model::FilmView>(v), model::stack_of(media), setting, {}),
                  model::view_csv(static_cast<model::View>(v), media, {}))
            << v;
}

}  // namespace
