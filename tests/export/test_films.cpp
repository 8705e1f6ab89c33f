// reflectance-export with stacks of films: the options of --layers, --wavelength, --back and the
// views against the wavelength and a thickness, their CSV and the colours that angles prints; bad
// input in one line with status 2 and nothing written; the README's worked examples of films.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/tool.h"

namespace {

TEST(ExportFilms, BadInputIsOneLineAndNothingWritten)
{
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"csv", "--layers", "MgF2:99.6;TiO2:57"}, "item 1 \"MgF2:99.6;TiO2:57\": its thickness has ';'"},
        {{"csv", "--layers", "MgF2:-3"}, "its thickness needs a number where '-' is"},
        {{"csv", "--layers", "MgF2:100001"}, "its thickness is above 100000 nm (100 um)"},
        {{"csv", "--layers", "glass:5"}, "unknown medium \"glass\": a number N or N+Ki, or one of water, crown-glass"},
        {{"angles", "--wavelength", "300", "--layers", "TiO2:5"},
         "--wavelength 300 nm is outside the data: TiO2 has data from 430 to 1530 nm"},
        {{"csv", "--view", "spectrum", "--n2", "diamond", "--from", "770", "--to", "800"},
         "no wavelength from 770 to 800 nm where every medium has data: diamond has data from 226 to 760 nm"},
        {{"csv", "--wavelength", "2001"}, "--wavelength needs one wavelength from 200 to 2000 nm"},
        {{"csv", "--view", "thickness"}, "varies layer 1 (--vary) of --layers, which has 0"},
        {{"csv", "--view", "thickness", "--layers", "1.33:300", "--vary", "2"}, "varies layer 2"},
        {{"csv", "--from", "400"}, "--from is an option of the views spectrum and spectrum-T"},
        {{"csv", "--back", "1", "--n2", "gold"}, "--back makes the substrate a thick slab, which must be clear"},
        {{"csv", "--n2", "copper", "--k2", "1"}, "--k2 is given by the medium named in --n2"},
        {{"csv", "--layers", "1:1", "--n1", "silver"}, "--n1 must be a clear medium"},
        {{"csv", "--view", "spectrum", "--at", "100"}, "--at needs numbers from 200 to 2000"},
        {{"csv", "--view", "spectrum", "--layers", "TiO2:50", "--at", "420"},
         "--at 420 nm is outside the data: TiO2 has data from 430 to 1530 nm"},
        {{"csv", "--at", "95", "--layers", "1:1"}, "--at needs angles from 0 to 90 degrees"},
        {{"angles", "--angle", "91", "--layers", "1:1"}, "--angle must be an angle of incidence from 0 to 90 degrees"},
        {{"png", "-", "--view", "spectrum", "--marks"}, "--marks marks the views against the angle"},
        {{"csv", "--angle", "30"}, "--angle is the angle of incidence of png --view rays, of the views spectrum and"},
    };
    for (const auto& c : cases) {
        const tool::Result r = tool::run(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    std::string many = "1.5:1";
    for (int k = 1; k <= 200; ++k)
        many += ",1.5:1";
    EXPECT_NE(tool::run({"csv", "--layers", many}).err.find("at most 200 layers"), std::string::npos);
}

TEST(ExportFilms, SpectrumAndThicknessViewsAsCsv)
{
    tool::Result r = tool::run({"csv", "--view", "spectrum", "--n2", "gold", "--at", "500,700"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header, at500, at700;
    std::getline(lines, header), std::getline(lines, at500), std::getline(lines, at700);
    EXPECT_EQ(header, "wavelength_nm,Rs,Rp,R_avg");
    EXPECT_EQ(at500.rfind("500,0.47", 0), 0u) << at500;
    EXPECT_EQ(at700.rfind("700,0.97", 0), 0u) << at700;
    // angles at an angle with a wavelength: two media are a stack there.
    r = tool::run({"angles", "--n2", "1.5", "--angle", "30", "--wavelength", "632.8"});
    EXPECT_NE(r.out.find("at 632.8 nm and 30 degrees: R 4.15 %, T 95.85 %, A 0.00 %\n"), std::string::npos) << r.out;
    // Wavelengths asked for within every medium's data: nothing is left out, nothing said.
    r = tool::run({"csv", "--view", "spectrum", "--layers", "TiO2:51.9", "--at", "550"});
    EXPECT_EQ(r.err, "");

    // Where a medium's data begin later, the range is cut and standard error says so.
    r = tool::run({"csv", "--view", "spectrum-T", "--layers", "TiO2:51.9", "--n2", "crown-glass"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("wavelength_nm,Ts,Tp,T_avg\n430,", 0), 0u);
    EXPECT_NE(r.out.find("\n780,"), std::string::npos);
    EXPECT_EQ(r.err, "reflectance-export: drawn from 430 to 780 nm, where every medium has data (TiO2 has data "
                     "from 430 to 1530 nm)\n");

    // Frustrated total reflection: T falls with the gap from 1 at none.
    r = tool::run({"csv", "--view", "thickness-T", "--n1", "crown-glass", "--n2", "crown-glass", "--layers", "1:0",
                   "--angle", "45", "--wavelength", "550", "--max-thickness", "2000", "--at", "0,2000"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("thickness_nm,Ts,Tp,T_avg\n0,1", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n2000,"), std::string::npos) << r.out;
    // 1001 rows by default: 0 to --max-thickness in 400 steps and the header.
    r = tool::run({"csv", "--view", "thickness", "--layers", "1.33:300", "--n2", "1"});
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 402);
}

// png draws each view of a stack, 800 x 600: the spectrum's band under its axis ends in the
// red of 780 nm, and the views against the angle are charts of the stack, not of its two media.
TEST(ExportFilms, PngDrawsEachViewOfAStack)
{
    tool::TempDir dir;
    const std::string file = dir.path() + "/films.png";
    const struct {
        std::vector<std::string> args;
    } cases[] = {
        {{"--view", "spectrum", "--n2", "gold"}},
        {{"--view", "spectrum-T", "--layers", "silver:15", "--n2", "crown-glass", "--angle", "30"}},
        {{"--view", "thickness", "--layers", "1.33:300", "--n2", "1", "--wavelength", "550"}},
        {{"--view", "thickness-T", "--n1", "crown-glass", "--n2", "crown-glass", "--layers", "1:0", "--angle", "45",
          "--max-thickness", "2000"}},
        {{"--layers", "MgF2:99.7", "--n2", "crown-glass", "--wavelength", "550", "--lang", "en"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"png", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const tool::Result r = tool::run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const tool::Png png = tool::read_png(file);
        EXPECT_EQ(png.width, 800);
        EXPECT_EQ(png.height, 600);
    }
    ASSERT_EQ(tool::run({"png", file, "--view", "spectrum", "--n2", "gold"}).status, 0);
    const tool::Png band = tool::read_png(file);
    const std::size_t at = (575 * 800 + 675) * 3;
    EXPECT_GT(band.rgb[at], 200);
    EXPECT_EQ(band.rgb[at + 1], 0);

    const tool::Result bare = tool::run({"png", file, "--n2", "crown-glass"});
    const std::string two_media = tool::read_file(file);
    ASSERT_EQ(tool::run({"png", file, "--n2", "crown-glass", "--layers", "MgF2:99.7"}).status, 0);
    EXPECT_EQ(bare.status, 0);
    EXPECT_NE(tool::read_file(file), two_media);
}

// The ray picture of a stack: png --view rays takes films, and the two media's picture without
// them is what it was; angles at an angle names the transmitted ray's direction, Snell's
// n1 sin(theta_i) = n sin(theta) worked out here, where it is a real angle.
TEST(ExportFilms, TheRaysOfAStack)
{
    tool::TempDir dir;
    const std::string file = dir.path() + "/rays.png";
    ASSERT_EQ(tool::run({"png", file, "--view", "rays", "--angle", "45", "--n2", "1.5"}).status, 0);
    const std::string two_media = tool::read_file(file);
    const tool::Result stack =
        tool::run({"png", file, "--view", "rays", "--angle", "45", "--n2", "1.5", "--layers", "TiO2:60,MgF2:110",
                   "--back", "1", "--polarisation", "both", "--marks"});
    ASSERT_EQ(stack.status, 0) << stack.err;
    EXPECT_NE(tool::read_file(file), two_media);
    ASSERT_EQ(tool::run({"png", file, "--view", "rays", "--angle", "45", "--n2", "1.5"}).status, 0);
    EXPECT_EQ(tool::read_file(file), two_media);

    constexpr double deg = 3.14159265358979323846 / 180;
    const auto snell = [](double n1, double angle, double n) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f deg", std::asin(n1 * std::sin(angle * deg) / n) / deg);
        return std::string(text);
    };
    const struct {
        std::vector<std::string> args;
        std::string substrate, beyond;  // "" where there is no such line
    } cases[] = {
        {{"--layers", "1.38:100", "--n2", "1.5", "--angle", "30"}, snell(1, 30, 1.5), ""},
        {{"--n1", "1.52", "--layers", "1:200", "--n2", "1.52", "--angle", "45"}, "45.0000 deg", ""},
        {{"--n1", "1.52", "--layers", "1.38:100", "--n2", "1", "--angle", "50"}, "none, past the critical angle", ""},
        {{"--layers", "1.38:100", "--n2", "1.7", "--back", "1.33", "--angle", "60"}, snell(1, 60, 1.7),
         snell(1, 60, 1.33)},
        {{"--layers", "1.38:100", "--n2", "gold", "--angle", "30"}, "none as a real angle, the substrate absorbs", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"angles"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const tool::Result r = tool::run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("transmitted ray in the substrate: " + c.substrate + "\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("beyond the back face: " + c.beyond + "\n") != std::string::npos, !c.beyond.empty())
            << r.out;
    }
}

// Without --wavelength the stack is at 632.8 nm and the named media of today keep their
// constants: a stack of no layers is today's pair, its CSV today's bytes.
TEST(ExportFilms, TodaysMediaKeepTheirNumbersWithoutAWavelength)
{
    const tool::Result today = tool::run({"csv", "--view", "phase", "--n2", "aluminium"});
    const tool::Result stack = tool::run({"csv", "--view", "phase", "--n2", "aluminium", "--layers", "2:0"});
    ASSERT_EQ(today.status, 0);
    EXPECT_EQ(today.out.substr(0, 200), stack.out.substr(0, 200));
    const tool::Result dispersed = tool::run({"csv", "--n2", "aluminium", "--wavelength", "632.8", "--at", "0"});
    EXPECT_NE(dispersed.out, tool::run({"csv", "--n2", "aluminium", "--at", "0"}).out);
}

// A group of layers written once with its count is the group written out; a repeat that is
// malformed is refused whole, and a repeat past 200 layers as any list that long.
TEST(ExportFilms, RepeatsAreTheLayersWrittenOut)
{
    const tool::Result folded = tool::run({"csv", "--layers", "1.2:5,(TiO2:51.9,SiO2:94.3)x3", "--n2", "1.52"});
    const tool::Result plain = tool::run(
        {"csv", "--layers", "1.2:5,TiO2:51.9,SiO2:94.3,TiO2:51.9,SiO2:94.3,TiO2:51.9,SiO2:94.3", "--n2", "1.52"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(folded.out, plain.out);
    for (const char* bad : {"(1.5:1x2", "(1.5:1)x0", "(1.5:1)2", "((1.5:1)x2)x2", "(1.5:1)x2,", "1.5:1)x2"})
        EXPECT_NE(tool::run({"csv", "--layers", bad}).err.find("--layers"), std::string::npos) << bad;
    EXPECT_NE(tool::run({"csv", "--layers", "(1.5:1,2:1)x101"}).err.find("at most 200 layers"), std::string::npos);
}

// The README's worked examples of films, as it prints them.
TEST(ExportFilms, TheReadmesWorkedExamplesAreWhatTheToolPrints)
{
    EXPECT_GE(tool::check_readme_examples(REFLECTANCE_SOURCE_DIR "/README.md",
                                          "### Thin films: 薄膜干渉, coatings, mirrors and the colour of gold"),
              7);
}

}  // namespace
