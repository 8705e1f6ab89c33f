// A spectrometer's spectrum on the page outside a browser: what the reader takes and refuses in
// both languages (a file with no spectrum's header told apart from one that fails after it), raw
// counts refused until a dark, a reference and its medium make them reflectance, and the
// thickness fit on the films' stack: reflectance-export fit's lines for the same options, the
// fitted layer put into the stack and the points drawn as the fit sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/core.h"
#include "bridge/films.h"
#include "bridge/page_texts.h"
#include "bridge/film_scan.h"
#include "chart/films.h"
#include "export/tool.h"
#include "support/thin_film.h"
#include "lab/lab_text.h"
#include "lab/wavelength_scan.h"
#include "model/stack.h"
#include "model/state.h"
#include "support/glutstub.h"

namespace {


using thin_film::airy;

// 200 wavelengths from 400 nm: a CSV of percent (times `scale`) or a marker file of counts.
template <class F>
std::string csv(F value, const char* header = "Wavelength (nm),Reflectance (%)")
{
    std::string text = std::string(header) + "\n";
    char row[64];
    for (int k = 0; k < 200; ++k) {
        std::snprintf(row, sizeof row, "%d,%.6f\n", 400 + 2 * k, value(400.0 + 2 * k));
        text += row;
    }
    return text;
}
template <class F>
std::string marked(F value)
{
    std::string text = "Data from a test Node\nIntegration Time (sec): 0.1\n>>>>>Begin Spectral Data<<<<<\n";
    char row[64];
    for (int k = 0; k < 200; ++k) {
        std::snprintf(row, sizeof row, "%d\t%.4f\n", 400 + 2 * k, value(400.0 + 2 * k));
        text += row;
    }
    return text + ">>>>>End Spectral Data<<<<<\n";
}

const double bare = (0.52 / 2.52) * (0.52 / 2.52);
double lamp(double nm)
{
    return 1000 + 3 * (nm - 400);
}
const std::string percent = csv([](double nm) { return 100 * airy(612, nm); });
const std::string dark = marked([](double) { return 50.0; });
const std::string reference = marked([](double nm) { return 50 + lamp(nm); });
const std::string counts = marked([](double nm) { return 50 + lamp(nm) * airy(612, nm) / bare; });

std::string load(bridge::SpectrumFile which, const std::string& bytes)
{
    return bridge::load_spectrum(which, bytes.data(), bytes.size());
}

std::string quoted(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text)
        json += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return json + "\"";
}

std::string words_json(const lab::Note& note)
{
    return R"({"ja":)" + quoted(lab::words(note, lab::Lang::ja)) + R"(,"en":)" + quoted(lab::words(note, lab::Lang::en)) +
           "}";
}

std::string both(const bridge::PageText& t)
{
    return R"({"ja":)" + quoted(t.ja) + R"(,"en":)" + quoted(t.en) + "}";
}

const bridge::FilmsText film = {"", "1.38:400", "1.52", "", "", "", "spectrum", "", ""};

class BridgeSpectrum : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_start_state();
        bridge::clear_spectrum();
        bridge::set_reference_medium("");
        glutstub::redisplays = 0;
    }
    void TearDown() override
    {
        bridge::clear_spectrum();
        bridge::chart_pair();
    }
};

TEST_F(BridgeSpectrum, SaysWhatWasReadAndDrawsItsPoints)
{
    ASSERT_EQ(bridge::set_films(film), "");
    EXPECT_EQ(load(bridge::SpectrumFile::sample, percent),
              R"({"ok":true,"rows":200,"from":"400","to":"798","unit":"percent"})");
    EXPECT_EQ(films_point_count, 200);
    EXPECT_NEAR(films_points_r[10], airy(612, 420), 1e-8);  // the file's percent as a fraction
    EXPECT_GT(glutstub::redisplays, 0);
    EXPECT_EQ(bridge::spectrum_json(), R"({"sample":true,"rows":200,"from":"400","to":"798","unit":"percent",)"
                                       R"("dark":false,"reference":false,"drawn":true,"why":null})");
    const std::string fractions = csv([](double nm) { return airy(612, nm); }, "Wavelength (nm),R");
    EXPECT_NE(load(bridge::SpectrumFile::sample, fractions).find(R"("unit":"fraction")"), std::string::npos);
    bridge::clear_spectrum();
    EXPECT_EQ(films_point_count, 0);
    EXPECT_EQ(bridge::spectrum_json().rfind(R"({"sample":false,)", 0), 0u);
}

// The reader's refusals in both languages; "header" tells a file that is no spectrum at all
// (the page then says the measurements reader's problem) from a spectrum at fault.
TEST_F(BridgeSpectrum, RefusesInBothLanguagesAndKeepsWhatWasThere)
{
    ASSERT_NE(load(bridge::SpectrumFile::sample, percent).find(R"("ok":true)"), std::string::npos);
    const std::string bad_row = "Wavelength (nm),Reflectance (%)\n400,7\n420,x\n440,7\n";
    const struct {
        std::string bytes;
        bool header;
    } cases[] = {{"", false}, {"angle,R\n10,0.04\n20,0.05\n", false}, {bad_row, true},
                 {"Wavelength (nm),Reflectance (%)\n400,7\n", true}};
    for (const auto& c : cases) {
        lab::Spectrum s;
        const lab::Note why = lab::read_spectrum(c.bytes.data(), c.bytes.size(), s);
        ASSERT_NE(why.text, lab::Text::none) << c.bytes;
        const std::string words = words_json(why);
        EXPECT_EQ(load(bridge::SpectrumFile::sample, c.bytes),
                  std::string(R"({"ok":false,"header":)") + (c.header ? "true" : "false") + "," + words.substr(1))
            << c.bytes;
        EXPECT_NE(lab::words(why, lab::Lang::ja), lab::words(why, lab::Lang::en));
    }
    EXPECT_EQ(films_point_count, 200);
    EXPECT_NE(bridge::spectrum_json().find(R"("rows":200)"), std::string::npos);
}

// Raw counts are no reflectance: refused in the page's words until the dark, the reference and
// its medium are in, then drawn as lab::spectrum_reflectance makes them.
TEST_F(BridgeSpectrum, RawCountsNeedTheDarkAndTheReference)
{
    ASSERT_NE(load(bridge::SpectrumFile::sample, counts).find(R"("unit":"counts")"), std::string::npos);
    const std::string refused = R"("drawn":false,"why":)" + both(bridge::counts_refusal) + "}";
    EXPECT_NE(bridge::spectrum_json().find(refused), std::string::npos) << bridge::spectrum_json();
    EXPECT_EQ(films_point_count, 0);
    ASSERT_NE(load(bridge::SpectrumFile::dark, dark).find(R"("ok":true)"), std::string::npos);
    ASSERT_NE(load(bridge::SpectrumFile::reference, reference).find(R"("ok":true)"), std::string::npos);
    EXPECT_NE(bridge::spectrum_json().find(refused), std::string::npos);
    EXPECT_EQ(bridge::set_reference_medium("kryptonite"), both(bridge::reference_medium_refusal));
    EXPECT_EQ(bridge::set_reference_medium("1.52"), "");
    EXPECT_NE(bridge::spectrum_json().find(R"("dark":true,"reference":true,"drawn":true,"why":null)"),
              std::string::npos)
        << bridge::spectrum_json();
    ASSERT_EQ(films_point_count, 200);
    for (int k = 0; k < 200; k += 37)
        EXPECT_NEAR(films_points_r[k], airy(612, 400 + 2 * k), 1e-6) << k;
    // A dark of other wavelengths: the reflectance's own refusal, in both languages.
    std::string shifted = dark;
    shifted.replace(shifted.find("\n400\t"), 5, "\n401\t");
    ASSERT_NE(load(bridge::SpectrumFile::dark, shifted).find(R"("ok":true)"), std::string::npos);
    const std::string json = bridge::spectrum_json();
    EXPECT_NE(json.find("of the dark spectrum at 401 nm"), std::string::npos) << json;
    EXPECT_NE(json.find("暗スペクトルでは 401 nm"), std::string::npos) << json;
    EXPECT_EQ(films_point_count, 0);
}

// A dark and a reference make any sample's values reflectance, as the command line takes them,
// even a file already in percent (a spectrometer's own ratio against its lamp).
TEST_F(BridgeSpectrum, DarkAndReferenceTakeASampleInAnyUnit)
{
    const std::string dark_percent = csv([](double) { return 1.0; });
    const std::string reference_percent = csv([](double) { return 51.0; });
    const std::string sample = csv([](double nm) { return 1 + 50 * airy(612, nm) / bare; });
    ASSERT_NE(load(bridge::SpectrumFile::sample, sample).find(R"("unit":"percent")"), std::string::npos);
    ASSERT_NE(load(bridge::SpectrumFile::dark, dark_percent).find(R"("ok":true)"), std::string::npos);
    ASSERT_NE(load(bridge::SpectrumFile::reference, reference_percent).find(R"("ok":true)"), std::string::npos);
    ASSERT_EQ(bridge::set_reference_medium("1.52"), "");
    ASSERT_EQ(films_point_count, 200);
    for (int k = 0; k < 200; k += 37)
        EXPECT_NEAR(films_points_r[k], airy(612, 400 + 2 * k), 1e-6) << k;
}

// The fit's lines are reflectance-export fit's for the same stack and options; the fitted layer
// goes into the stack shown; a free scale draws the points over the fitted scale.
TEST_F(BridgeSpectrum, FitIsTheExportsAndGoesIntoTheStack)
{
    tool::TempDir dir;
    const std::string path = dir.path() + "/film.csv", scaled_path = dir.path() + "/scaled.csv";
    const std::string scaled = csv([](double nm) { return 50 * airy(612, nm); });
    std::ofstream(path, std::ios::binary) << percent;
    std::ofstream(scaled_path, std::ios::binary) << scaled;
    const struct {
        const std::string* bytes;
        std::string file;
        bridge::SpectrumFitControls controls;
        std::vector<std::string> more;
    } cases[] = {
        {&percent, path, {1, false, false}, {}},
        {&percent, path, {1, true, false}, {"--fit-index", "1"}},
        {&scaled, scaled_path, {1, false, true}, {"--free-scale"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(bridge::set_films(film), "");
        ASSERT_NE(load(bridge::SpectrumFile::sample, *c.bytes).find(R"("ok":true)"), std::string::npos);
        std::vector<std::string> args{"fit", c.file, "--layers", "1.38:400", "--n2", "1.52", "--fit-thickness", "1"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const tool::Result r = tool::run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string lines;
        for (std::size_t at = 0, end = 0; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
            lines += (lines.empty() ? "" : ",") + quoted(r.out.substr(at, end - at));
        const std::string json = bridge::fit_spectrum(c.controls);
        EXPECT_NE(json.find(R"(,"en":[)" + lines + "]}"), std::string::npos) << json << "\n" << lines;
        EXPECT_NE(json.find(R"({"ok":true,"ja":["膜厚 d = )"), std::string::npos) << json;
        EXPECT_NE(bridge::films_json().find(R"("thickness":["612"])"), std::string::npos) << bridge::films_json();
        ASSERT_EQ(films_point_count, 200);
        EXPECT_NEAR(films_points_r[50], airy(612, 500), 1e-6);
    }
}

// After a fit of MgF2's index the stack shown is the fitted model: its spectrum leaves the
// residuals the fit's lines state, its medium's own index scaled. Its link and its layers' rows
// read back to the same stack, every bit of it.
TEST_F(BridgeSpectrum, AnIndexFitOfANamedLayerShowsTheFittedModel)
{
    ASSERT_EQ(bridge::set_films({"", "MgF2:400", "1.52", "", "", "", "spectrum", "", ""}), "");
    ASSERT_NE(load(bridge::SpectrumFile::sample, percent).find(R"("ok":true)"), std::string::npos);
    const std::string json = bridge::fit_spectrum({1, true, false});
    ASSERT_EQ(json.find(R"({"ok":true)"), 0u) << json;
    model::Stack fitted = bridge::films_stack();
    fitted.dispersive = true;  // as a spectrum takes it
    ASSERT_EQ(fitted.layers.size(), 1u);
    const model::Medium& m = fitted.layers[0].medium;
    EXPECT_STREQ(m.name, "MgF2");
    EXPECT_NE(m.factor, 1);

    double squares = 0;
    for (int k = 0; k < 200; ++k) {
        const double nm = 400 + 2 * k;
        char row[64];
        std::snprintf(row, sizeof row, "%.6f", 100 * airy(612, nm));
        const model::StackResult r = model::stack_at(fitted, nm, 0);
        const double residual = std::stod(row) / 100 - (r.Rs + r.Rp) / 2;
        squares += residual * residual;
    }
    char rms[64];
    std::snprintf(rms, sizeof rms, "rms residual %.3g\"", std::sqrt(squares / 200));
    EXPECT_NE(json.find(rms), std::string::npos) << json << "\n" << rms;

    const std::string csv_shown = bridge::films_csv(), link = bridge::films_link();
    const std::size_t from = link.find("layers=") + 7;
    const std::string layers = link.substr(from, link.find('&', from) - from);
    EXPECT_EQ(layers.rfind("MgF2*1.00", 0), 0u) << link;
    const std::string films = bridge::films_json(), rows = R"("items":[")" + layers + R"("])";
    EXPECT_NE(films.find(rows), std::string::npos) << films;
    ASSERT_EQ(bridge::link_json(link).find(R"({"ok":true)"), 0u) << link;
    ASSERT_EQ(bridge::set_films({"", layers, "1.52", "", "", "", "spectrum", "", ""}), "") << layers;
    const model::Stack& read = bridge::films_stack();
    EXPECT_STREQ(read.layers[0].medium.name, "MgF2");
    EXPECT_EQ(read.layers[0].medium.factor, m.factor) << layers;
    EXPECT_EQ(read.layers[0].thickness_nm, fitted.layers[0].thickness_nm) << layers;
    EXPECT_EQ(bridge::films_csv(), csv_shown);
    EXPECT_EQ(bridge::films_link(), link);
}

TEST_F(BridgeSpectrum, FitRefusesInBothLanguages)
{
    EXPECT_EQ(bridge::fit_spectrum({}), R"({"ok":false,"header":false,)" + both(bridge::spectrum_films_refusal).substr(1));
    ASSERT_EQ(bridge::set_films(film), "");
    EXPECT_EQ(bridge::fit_spectrum({}),
              R"({"ok":false,"header":false,)" + words_json({lab::Text::no_spectrum_to_fit, 0, {}}).substr(1));
    ASSERT_NE(load(bridge::SpectrumFile::sample, counts).find(R"("ok":true)"), std::string::npos);
    EXPECT_EQ(bridge::fit_spectrum({}), R"({"ok":false,"header":false,)" + both(bridge::counts_refusal).substr(1));
    EXPECT_EQ(bridge::fit_spectrum({2, false, true}).find(R"({"ok":false)"), 0u);
    const std::string json = bridge::fit_spectrum({2, false, true});
    EXPECT_NE(json.find("第 2 層はありません"), std::string::npos) << json;
    EXPECT_NE(json.find("layer 2 is not in the stack"), std::string::npos) << json;
    // Counts with a free scale fit as readings in any unit.
    EXPECT_EQ(bridge::fit_spectrum({1, false, true}).find(R"({"ok":true)"), 0u);
    EXPECT_EQ(films_point_count, 200);
}

}  // namespace
