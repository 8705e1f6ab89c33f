// The lesson's views and media through the real reflectance-export: each view's columns, the
// default untouched, and the README's worked examples, each against a formula written here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/tool.h"

namespace {

// Drives the real tool and checks the numbers and pictures it makes. The CSV tests pass their
// options through csv(), which runs the tool and checks that it succeeded, then split the output
// with table() and read cells with value(). Row 0 is the header, so data starts at row 1. The
// angles, README and PNG tests call tool::run themselves. Expected values come from formulas,
// fixed text or a second run that must agree.
constexpr double deg = 3.14159265358979323846 / 180;

// Splits at line ends and commas, with no quoting rules. The final newline adds no row. An empty
// cell inside a line is kept but one after a trailing comma is dropped, so "a,,b," gives three
// cells.
std::vector<std::vector<std::string>> table(const std::string& csv)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// EXPECT is needed here because ASSERT cannot stand in a function that returns a value; after a
// failure the caller still gets whatever was printed.
std::string csv(const std::vector<std::string>& args)
{
    std::vector<std::string> all = {"csv"};
    all.insert(all.end(), args.begin(), args.end());
    const tool::Result r = tool::run(all);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
}

double value(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

TEST(ExportViews, EachViewsColumnsAtTheChartsAnglesAndAtGivenOnes)
{
    const struct {
        const char* view;
        const char* header;
    } views[] = {
        {"R", "angle_deg,Rs,Rp,R_avg,T_avg"},
        {"T", "angle_deg,Ts,Tp,T_avg"},
        {"amplitude", "angle_deg,rs_re,rs_im,rp_re,rp_im"},
        {"phase", "angle_deg,phase_s_deg,phase_p_deg,phase_diff_deg"},
    };
    for (const auto& v : views)
        for (const std::vector<std::string>& media : {std::vector<std::string>{"--n", "1.50"},
                                                      {"--n1", "1.51", "--n2", "1.33"}, {"--n2", "gold"}}) {
            SCOPED_TRACE(std::string(v.view) + " " + media.back());
            std::vector<std::string> args = {"--view", v.view};
            args.insert(args.end(), media.begin(), media.end());
            const auto rows = table(csv(args));
            // The header and 451 angles from 0 to 90 in steps of 0.2, so row r holds (r - 1) * 0.2
            // degrees: row 268 gives 53.4. The indexing below relies on this count.
            ASSERT_EQ(rows.size(), 452u);
            const std::size_t columns = table(v.header)[0].size();
            EXPECT_EQ(rows[0], table(v.header)[0]);
            EXPECT_EQ(rows[1][0], "0");
            EXPECT_EQ(rows[268][0], "53.4");
            EXPECT_EQ(rows[451][0], "90");
            for (const auto& row : rows) {
                EXPECT_EQ(row.size(), columns);
                for (const std::string& cell : row)
                    EXPECT_NE(cell, "-0") << row[0];
            }
            // The rows must follow the order asked, 90 before 0, with the same text as in the full
            // table. 33.3 falls between the steps 33.2 and 33.4, so it has no row there to compare
            // with.
            args.insert(args.end(), {"--at", "90,0,33.3"});
            const auto at = table(csv(args));
            ASSERT_EQ(at.size(), 4u);
            EXPECT_EQ(at[1], rows[451]);
            EXPECT_EQ(at[2], rows[1]);
            EXPECT_EQ(at[3][0], "33.3");
        }
}

// Without the new options, and with them naming the same pair, the bytes are the chart's.
TEST(ExportViews, TheDefaultIsTheChartsCsv)
{
    const std::string chart = csv({"--n", "1.50", "--direction", "2"});
    EXPECT_EQ(csv({"--view", "R", "--n", "1.50", "--direction", "2"}), chart);
    // Direction 2 is light going from n1 = 1.5 into n2 = 1, and writing 1.5 for 1.50 must not
    // change a byte.
    EXPECT_EQ(csv({"--n1", "1.5", "--n2", "1"}), chart);
    EXPECT_EQ(csv({}), csv({"--n1", "1", "--n2", "1.33", "--k2", "0"}));
}

// The Fresnel rhomb: glass of 1.51 to air retards p against s by 45 degrees at two angles,
// tan(|delta| / 2) = cos sqrt(sin^2 - n^2) / sin^2 with n = 1 / 1.51; two reflections make the
// quarter wave.
TEST(ExportViews, WorkedExampleFresnelRhomb)
{
    const double n = 1 / 1.51;
    // Holds only beyond the critical angle, asin(1 / 1.51) or about 41.5 degrees, where the root
    // is real. At 48.62 the quotient is about 0.4142, whose arctangent is 22.5 degrees, doubled to
    // 45.
    const auto delta = [&](double a) {
        const double s = std::sin(a * deg), c = std::cos(a * deg);
        return 2 * std::atan(c * std::sqrt(s * s - n * n) / (s * s)) / deg;
    };
    const auto rows = table(csv({"--view", "phase", "--n1", "1.51", "--n2", "1", "--at", "48.62,54.62"}));
    ASSERT_EQ(rows.size(), 3u);
    for (int k = 1; k <= 2; ++k) {
        const double angle = value(rows[k][0]);
        // The column has the opposite sign to delta. The tight bound tests the formula at the
        // printed angle; the loose one below allows for the two angles being rounded to
        // hundredths.
        EXPECT_NEAR(value(rows[k][3]), -delta(angle), 1e-9) << angle;
        EXPECT_NEAR(value(rows[k][3]), -45.0, 0.01) << angle;
    }
}

// Metal mirrors at 633 nm: at normal incidence R = ((n - 1)^2 + k^2) / ((n + 1)^2 + k^2); at 45
// degrees R_s rises and R_p falls from it.
TEST(ExportViews, WorkedExampleMetalMirrors)
{
    const struct {
        const char* name;
        double n, k, normal;
    } metals[] = {{"silver", 0.056, 4.276, 0.9885}, {"aluminium", 1.37, 7.62, 0.9139}};
    for (const auto& m : metals) {
        const auto rows = table(csv({"--n2", m.name, "--at", "0,45"}));
        // The formula takes n1 = 1, the first medium when none is given. For silver it gives
        // 19.1753 / 19.3993 = 0.98845, within 1e-4 of the listed 0.9885.
        const double r0 = ((m.n - 1) * (m.n - 1) + m.k * m.k) / ((m.n + 1) * (m.n + 1) + m.k * m.k);
        EXPECT_NEAR(value(rows[1][3]), r0, 1e-15) << m.name;
        EXPECT_NEAR(value(rows[1][3]), m.normal, 1e-4) << m.name;
        EXPECT_GT(value(rows[2][1]), r0) << m.name;
        EXPECT_LT(value(rows[2][2]), r0) << m.name;
    }
}

// Water to glass reflects totally nowhere; glass to water beyond asin(n_water / n_glass).
TEST(ExportViews, WorkedExampleWaterAndGlass)
{
    // The reflectance ((1.5151 - 1.3317) / (1.5151 + 1.3317))^2 = 0.0042 is the same from either
    // side, while the two Brewster angles add up to 90 degrees.
    const tool::Result up = tool::run({"angles", "--n1", "water", "--n2", "crown-glass"});
    EXPECT_EQ(up.status, 0);
    EXPECT_EQ(up.out, "reflectance at normal incidence: 0.42 %\n"
                      "Brewster's angle: 48.69 deg\n"
                      "no critical angle: n1 < n2, no total reflection\n");
    const tool::Result down = tool::run({"angles", "--n1", "crown-glass", "--n2", "water"});
    char critical[64];
    std::snprintf(critical, sizeof critical, "critical angle: %.2f deg\n", std::asin(1.3317 / 1.5151) / deg);
    EXPECT_EQ(down.out, std::string("reflectance at normal incidence: 0.42 %\n"
                                    "Brewster's angle: 41.31 deg\n") + critical);
    // The critical angle is about 61.5 degrees, so 61 and 62 lie on either side of it. Beyond it
    // the average must print as exactly "1", not as a value just below.
    const auto rows = table(csv({"--n1", "crown-glass", "--n2", "water", "--at", "61,62,89"}));
    EXPECT_LT(value(rows[1][3]), 1.0);
    EXPECT_EQ(rows[2][3], "1");
    EXPECT_EQ(rows[3][3], "1");
    const auto through = table(csv({"--n1", "water", "--n2", "crown-glass", "--at", "89.9"}));
    EXPECT_LT(value(through[1][3]), 1.0);
}

TEST(ExportViews, MetalsPrincipalAngle)
{
    const tool::Result r = tool::run({"angles", "--n2", "silver"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("reflectance at normal incidence: 98.85 %\nprincipal angle (least Rp): ", 0), 0u) << r.out;
}

// The README's worked examples, as it prints them: each "$ reflectance-export ..." line of the
// lesson's section run, its output the lines under it.
TEST(ExportViews, TheReadmesWorkedExamplesAreWhatTheToolPrints)
{
    EXPECT_EQ(tool::check_readme_examples(REFLECTANCE_SOURCE_DIR "/README.md",
                                          "### The whole lesson: other quantities, any two media, metals"),
              6);
}

// The README's bench examples, as it prints them: each "$ cat FILE" block written to a folder,
// each "$ reflectance-export ..." line run on it, its standard output the lines under it.
TEST(ExportFit, TheReadmesBenchExamplesAreWhatTheToolPrints)
{
    std::ifstream file(REFLECTANCE_SOURCE_DIR "/README.md");
    ASSERT_TRUE(file) << "README.md";
    const tool::TempDir dir;
    std::string line, command, file_name, text;
    bool in_section = false, in_block = false;
    int commands = 0;
    const auto done = [&]() {
        if (!file_name.empty())
            std::ofstream(dir.path() + "/" + file_name) << text;
        if (!command.empty()) {
            std::vector<std::string> args;
            std::istringstream words(command);
            for (std::string w; words >> w;)
                args.push_back(std::ifstream(dir.path() + "/" + w) ? dir.path() + "/" + w : w);
            const tool::Result r = tool::run(args);
            EXPECT_EQ(r.status, 0) << command << "\n" << r.err;
            EXPECT_EQ(r.out, text) << command;
            ++commands;
        }
        command.clear(), file_name.clear(), text.clear();
    };
    while (std::getline(file, line)) {
        if (line.rfind("#", 0) == 0 && !in_block)
            in_section = line == "### The lab bench: loggers' files, offsets, known media and metals";
        if (!in_section)
            continue;
        if (line == "```") {
            done();
            in_block = !in_block;
        } else if (in_block && line.rfind("$ cat ", 0) == 0) {
            done();
            file_name = line.substr(6);
        } else if (in_block && line.rfind("$ reflectance-export ", 0) == 0) {
            done();
            command = line.substr(std::string("$ reflectance-export ").size());
        } else if (in_block) {
            text += line + "\n";
        }
    }
    EXPECT_EQ(commands, 3);
}

}  // namespace

// png --view draws the lesson's chart of each view, 800 x 600; the R view of the chart's own
// pair is the chart itself, byte for byte, whichever options name the pair; a bad combination
// writes nothing and ends with status 2.
TEST(ExportViews, PngDrawsEachViewAndTheChartsPairAsTheChart)
{
    const tool::TempDir dir;
    const auto png = [&](const std::string& name, std::vector<std::string> args) {
        const std::string file = dir.path() + "/" + name + ".png";
        args.insert(args.begin(), {"png", file});
        const tool::Result r = tool::run(args);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        return file;
    };
    const std::string chart = tool::read_file(png("chart", {"--n", "1.5"}));
    EXPECT_TRUE(tool::read_file(png("pair", {"--view", "R", "--n1", "1", "--n2", "1.5"})) == chart);
    EXPECT_TRUE(tool::read_file(png("pair-back", {"--n1", "1.5", "--n2", "1"})) ==
                tool::read_file(png("chart-back", {"--n", "1.5", "--direction", "2"})));

    const tool::Png start = tool::read_png(png("start", {}));
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"T", {"--view", "T"}},
        {"amplitude", {"--view", "amplitude", "--marks"}},
        {"phase", {"--view", "phase", "--lang", "en"}},
        {"silver", {"--n2", "silver"}},
        {"gold-phase", {"--view", "phase", "--n2", "gold"}},
    };
    // Each picture is compared with the start chart and with the cases before it, so no two of the
    // six may have equal pixels.
    std::vector<std::vector<unsigned char>> seen;
    for (const auto& c : cases) {
        const tool::Png image = tool::read_png(png(c.name, c.args));
        EXPECT_EQ(image.width, 800) << c.name;
        EXPECT_EQ(image.height, 600) << c.name;
        EXPECT_TRUE(image.rgb != start.rgb) << c.name << " draws the start chart";
        for (const auto& other : seen)
            EXPECT_TRUE(image.rgb != other) << c.name << " draws what another case drew";
        seen.push_back(image.rgb);
    }

    const std::string refused = dir.path() + "/refused.png";
    // The column test accepts --view T with --n, so the clash here is between --n and --n1.
    const tool::Result r = tool::run({"png", refused, "--view", "T", "--n", "1.5", "--n1", "1.2"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--n and --direction name the chart's media"), std::string::npos) << r.err;
    EXPECT_EQ(tool::contents(dir.path()).count("refused.png"), 0u);
}
