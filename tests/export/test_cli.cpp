// The real reflectance-export from the command line: the CSV's form, some of its rows and its
// physics, the spellings of --n, the PNG file it leaves, the help, the fit, and bad input with its
// message, status 2 and no file (the parser's tables of arguments are test_args.cpp).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/textbook.h"
#include "export/tool.h"
#include "model/media.h"

namespace {

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The fields of a data row, each of which must be a whole number text.
std::vector<double> numbers(const std::string& line)
{
    std::vector<double> values;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        char* end = nullptr;
        values.push_back(std::strtod(field.c_str(), &end));
        EXPECT_TRUE(!field.empty() && *end == '\0') << "not a number: '" << field << "' in " << line;
    }
    return values;
}

// A row the tool must write, by its index among the 451 (row m is the angle m * 0.2).
struct LiteralRow {
    std::size_t m;
    const char* text;
};

struct CsvCase {
    std::vector<std::string> args;
    std::vector<LiteralRow> rows;
};

// The header, the 451 rows of five numbers, the angle as the decimal it stands for, and a few
// whole rows as literals: the first, two about Brewster's angle, in direction 2 two about the
// critical angle, and the last. The literals are the tool's output, checked against the Fresnel
// equations worked out apart to 40 digits (agreeing within 5e-16, and 3e-13 just short of the
// critical angle, where the equations are ill-conditioned). The physics over every row is
// NumbersAgreeWithTheTextbookFresnelEquations below; the number text is tests/model/test_csv.cpp.
TEST(ExportCsv, HeaderRowsAndLiteralRows)
{
    const CsvCase cases[] = {
        {{"csv"},
         {{0, "0,0.020059312199524774,0.020059312199524774,0.020059312199524774,0.9799406878004753"},
          {1, "0.2,0.02005967974696681,0.020058944655312178,0.020059312201139497,0.9799406877988605"},
          // Brewster's angle, atan(1.33) = 53.06 degrees, lies between these two.
          {265, "53,0.07686525209985351,2.3313654408153072e-07,0.0384327426181988,0.9615672573818012"},
          {266, "53.2,0.07767710040030339,1.2094040607857517e-06,0.03883915490218209,0.961160845097818"},
          {450, "90,1,1,1,0"}}},
        {{"csv", "--n", "1.50", "--direction", "2"},
         {{0, "0,0.04000000000000001,0.04000000000000001,0.04000000000000001,0.96"},
          {1, "0.2,0.040001462198876576,0.03999853782562121,0.04000000001224889,0.9599999999877511"},
          // Brewster's angle, atan(1 / 1.5) = 33.69 degrees.
          {168, "33.6,0.14654557931571283,4.4685986838409354e-06,0.07327502395719833,0.9267249760428017"},
          {169, "33.8,0.14964991387935478,6.867777564369825e-06,0.07482839082845957,0.9251716091715404"},
          // The critical angle, asin(1 / 1.5) = 41.81 degrees: total reflection from the next row.
          {209, "41.8,0.9307375648931003,0.8508062781059818,0.8907719214995411,0.1092280785004589"},
          {210, "42,1,1,1,0"},
          {450, "90,1,1,1,0"}}},
        {{"csv", "--direction=2", "--n=5.00"}, {{450, "90,1,1,1,0"}}},
        {{"csv", "--n", "1.01"}, {{450, "90,1,1,1,0"}}},
    };
    for (const CsvCase& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += " " + a;
        SCOPED_TRACE(shown);
        const tool::Result r = tool::run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ASSERT_FALSE(r.out.empty());
        EXPECT_EQ(r.out.back(), '\n');
        const std::vector<std::string> lines = lines_of(r.out);
        ASSERT_EQ(lines.size(), 1u + 451u);
        EXPECT_EQ(lines[0], "angle_deg,Rs,Rp,R_avg,T_avg");

        // The angle of row m is m * 0.2 written as the decimal it stands for: 0.6, not the
        // double 0.6000000000000001 that the product gives.
        for (int m = 0; m <= 450; ++m) {
            const std::string& line = lines[static_cast<size_t>(m) + 1];
            EXPECT_EQ(numbers(line).size(), 5u) << line;
            std::string angle = std::to_string(m / 5);
            if (m % 5 != 0)
                angle += "." + std::to_string(2 * (m % 5));
            EXPECT_EQ(line.substr(0, line.find(',')), angle) << "row " << m;
        }
        for (const LiteralRow& row : c.rows)
            EXPECT_EQ(lines[row.m + 1], row.text) << "row " << row.m;
    }
}

struct Physics {
    std::vector<std::string> args;
    double n1, n2;    // light goes from n1 into n2
    double r0;        // reflectance at normal incidence, worked out by hand
    double brewster;  // degrees, atan(n2 / n1): where Rp is zero
    double critical;  // degrees, asin(n2 / n1), or 90 without total reflection
};

TEST(ExportCsv, NumbersAgreeWithTheTextbookFresnelEquations)
{
    const Physics cases[] = {
        {{"csv", "--n", "1.50"}, 1.0, 1.5, 0.04, 56.309932474020215, 90},
        {{"csv", "--n", "1.50", "--direction", "2"}, 1.5, 1.0, 0.04, 33.690067525979785, 41.810314895778596},
        {{"csv", "--n", "2.00", "--direction", "2"}, 2.0, 1.0, 1.0 / 9, 26.565051177077990, 30.0},
        {{"csv", "--n", "1.33"}, 1.0, 1.33, 0.020059312199524768, 53.06123726771017, 90},
    };
    for (const Physics& c : cases) {
        SCOPED_TRACE(c.args.back());
        const tool::Result r = tool::run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = lines_of(r.out);
        ASSERT_EQ(lines.size(), 452u);

        double least_p = 1, least_p_angle = -1;
        for (std::size_t k = 1; k < lines.size(); ++k) {
            const std::vector<double> v = numbers(lines[k]);
            ASSERT_EQ(v.size(), 5u) << lines[k];
            const double angle = v[0], s = v[1], p = v[2], average = v[3], t = v[4];
            SCOPED_TRACE(lines[k]);
            EXPECT_NEAR(angle, 0.2 * static_cast<double>(k - 1), 1e-12);
            EXPECT_NEAR(average, (s + p) / 2, 1e-15);
            EXPECT_NEAR(average + t, 1.0, 1e-15);
            if (p < least_p) {
                least_p = p;
                least_p_angle = angle;
            }
            if (angle == 0) {
                EXPECT_NEAR(s, c.r0, 1e-15);
                EXPECT_NEAR(p, c.r0, 1e-15);
            } else if (angle > c.critical) {
                EXPECT_EQ(s, 1.0);
                EXPECT_EQ(p, 1.0);
                EXPECT_EQ(t, 0.0);
            } else if (angle < c.critical - 0.1) {
                // Just short of the critical angle the chart takes a refraction sine above
                // 0.9999 as total reflection already; elsewhere it is the textbook's value.
                double want_s = 0, want_p = 0;
                textbook::reflectance(c.n1, c.n2, angle, want_s, want_p);
                EXPECT_NEAR(s, want_s, 1e-12);
                EXPECT_NEAR(p, want_p, 1e-12);
            }
        }
        // Rp reaches zero at Brewster's angle, between two rows 0.2 degrees apart.
        EXPECT_LT(least_p, 1e-5);
        EXPECT_LE(std::fabs(least_p_angle - c.brewster), 0.1) << "Rp is least at " << least_p_angle;
    }
}

// --at: the angles in the order given, written as given (in shortest form), each row the
// textbook's value; 0 and 90 degrees are the curves' closed forms, the full table's own rows.
TEST(ExportCsv, ValuesAtGivenAngles)
{
    const Physics cases[] = {
        {{"--n", "1.50"}, 1.0, 1.5, 0.04, 56.309932474020215, 90},
        {{"--n", "1.50", "--direction", "2"}, 1.5, 1.0, 0.04, 33.690067525979785, 41.810314895778596},
    };
    const std::string at = "90,12.5,0,56.31,33.69,41.7,45,0.001,89.999";
    const std::vector<std::string> want_angles = {"90", "12.5", "0", "56.31", "33.69", "41.7", "45", "0.001", "89.999"};
    for (const Physics& c : cases) {
        std::vector<std::string> args = {"csv", "--at", at};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.back());
        const tool::Result r = tool::run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = lines_of(r.out);
        ASSERT_EQ(lines.size(), want_angles.size() + 1);

        std::vector<std::string> full_args = {"csv"};
        full_args.insert(full_args.end(), c.args.begin(), c.args.end());
        const std::vector<std::string> full = lines_of(tool::run(full_args).out);
        ASSERT_EQ(full.size(), 452u);
        EXPECT_EQ(lines[0], full[0]);

        for (std::size_t k = 1; k < lines.size(); ++k) {
            SCOPED_TRACE(lines[k]);
            EXPECT_EQ(lines[k].substr(0, lines[k].find(',')), want_angles[k - 1]);
            const std::vector<double> v = numbers(lines[k]);
            ASSERT_EQ(v.size(), 5u);
            const double angle = v[0], s = v[1], p = v[2], average = v[3], t = v[4];
            EXPECT_EQ(average, (s + p) / 2);
            EXPECT_EQ(t, 1 - average);
            if (angle == 0)
                EXPECT_EQ(lines[k], full[1]);
            else if (angle == 90)
                EXPECT_EQ(lines[k], full.back());
            else if (angle > c.critical) {
                EXPECT_EQ(s, 1.0);
                EXPECT_EQ(p, 1.0);
            } else if (angle < c.critical - 0.2) {
                double want_s = 0, want_p = 0;
                textbook::reflectance(c.n1, c.n2, angle, want_s, want_p);
                EXPECT_NEAR(s, want_s, 1e-12);
                EXPECT_NEAR(p, want_p, 1e-12);
            }
        }
    }
}

// What csv --at writes in its angle column, --at takes back, giving the same rows: tiny angles
// (which the shortest text would write with an exponent), many decimals and the ends.
TEST(ExportCsv, AnglesWrittenAreAnglesReadBack)
{
    const std::string at = "0.0001,0.0009,0.00005,0.0000001,0.000000123,0.00012345,0.001,1.5,45.123456789,"
                           "89.9999999,89.99999999999999999,90,90.0000000,0,00.5";
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, {"--n", "1.50", "--direction", "2"}, {"--view", "phase", "--n2", "gold"}}) {
        std::vector<std::string> args = {"csv", "--at", at};
        args.insert(args.end(), more.begin(), more.end());
        SCOPED_TRACE(more.empty() ? "the chart's pair" : more.back());
        const tool::Result first = tool::run(args);
        ASSERT_EQ(first.status, 0) << first.err;
        const std::vector<std::string> lines = lines_of(first.out);
        ASSERT_EQ(lines.size(), 16u);
        std::string written;
        for (std::size_t k = 1; k < lines.size(); ++k) {
            const std::string angle = lines[k].substr(0, lines[k].find(','));
            EXPECT_EQ(angle.find_first_not_of("0123456789."), std::string::npos) << lines[k];
            written += (k > 1 ? "," : "") + angle;
        }
        EXPECT_EQ(written.substr(0, 31), "0.0001,0.0009,0.00005,0.0000001");
        args[2] = written;
        const tool::Result again = tool::run(args);
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, first.out) << written;
    }
}

// Every spelling of one two-decimal value is that value; the default is 1.33 in direction 1.
TEST(ExportCsv, SpellingsOfN)
{
    const std::string n150 = tool::run({"csv", "--n", "1.50"}).out;
    for (const char* spelling : {"--n=1.5", "--n=1.500", "--n=+1.5", "--n=01.5"}) {
        const tool::Result r = tool::run({"csv", spelling, "--direction", "1"});
        EXPECT_EQ(r.status, 0) << spelling << ": " << r.err;
        EXPECT_TRUE(r.out == n150) << spelling;
    }
    EXPECT_EQ(tool::run({"csv"}).out, tool::run({"csv", "--direction", "1", "--n", "1.33"}).out);
    EXPECT_NE(tool::run({"csv"}).out, n150);
}

// The CSV into a file that may not grow that large: a message, not a death by SIGXFSZ.
TEST(ExportCsv, FileSizeLimitIsAWriteFailure)
{
    const tool::TempDir dir;
    tool::RunOptions options;
    options.stdout_path = dir.path() + "/out.csv";
    options.file_size_limit = 4096;
    const tool::Result r = tool::run({"csv"}, options);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "reflectance-export: cannot write the CSV to standard output: File too large\n");
}

TEST(ExportHelp, ExplainsEveryForm)
{
    const std::vector<std::string> asks[] = {{"--help"}, {"-h"}, {"png", "--help"}, {"csv", "--n", "1.50", "-h"},
                                             {"angles", "--help"}};
    for (const auto& args : asks) {
        SCOPED_TRACE(args.back());
        const tool::Result r = tool::run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find("reflectance-export png FILE [--view VIEW] [--marks] [--lang ja|en] [--data MEASURED.csv]\n"
                             "                              [--n N] [--direction 1|2] [--n1 N1] [--n2 N2] [--k2 K2]"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("reflectance-export csv [--view VIEW] [--at ANGLES] [--n N] [--direction 1|2]\n"
                             "                              [--n1 N1] [--n2 N2] [--k2 K2]"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("reflectance-export angles [--n N] [--direction 1|2] [--n1 N1] [--n2 N2] [--k2 K2]\n"
                             "                              [--angle ANGLE]"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("reflectance-export png FILE --view rays --angle ANGLE [--polarisation LIGHT] [--marks]"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("0.9999"), std::string::npos) << "the exact model of the picture and of --angle";
        for (const char* view : {"R ", "T ", "amplitude ", "phase "})
            EXPECT_NE(r.out.find(std::string("       ") + view), std::string::npos) << view;
        for (const model::NamedMedium& m : model::named_media)
            EXPECT_NE(r.out.find(m.name), std::string::npos) << m.name;
        EXPECT_NE(r.out.find("reflectance-export fit MEASURED.csv [--free-scale] [--direction 1|2]"), std::string::npos) << r.out;
    }
}

// angles: the reflectance at normal incidence, Brewster's angle and, in direction 2, the
// critical angle (in direction 1 that there is none), each to two decimals, against the
// textbook's closed forms over the range of n; air and the medium given as two media print the
// same lines.
TEST(ExportAngles, AgreeWithTheTextbook)
{
    const double degrees = 180 / 3.14159265358979323846;
    const auto two_decimals = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return std::string(text);
    };
    for (const char* n_text : {"1.01", "1.33", "1.50", "2.42", "4.00", "5.00"})
        for (const int direction : {1, 2}) {
            SCOPED_TRACE(std::string(n_text) + " in direction " + std::to_string(direction));
            const double n = std::strtod(n_text, nullptr);
            double s = 0, p = 0;
            textbook::reflectance(1, n, 0, s, p);
            std::string want = "reflectance at normal incidence: " + two_decimals(100 * s) + " %\n" +
                               "Brewster's angle: " + two_decimals(std::atan(direction == 1 ? n : 1 / n) * degrees) +
                               " deg\n";
            if (direction == 2)
                want += "critical angle: " + two_decimals(std::asin(1 / n) * degrees) + " deg\n";
            else
                want += "no critical angle: n1 < n2, no total reflection\n";
            const tool::Result r = tool::run({"angles", "--n", n_text, "--direction", std::to_string(direction)});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out, want);
            // The same pair as two media prints the same lines.
            const char* air = "1";
            EXPECT_EQ(tool::run({"angles", "--n1", direction == 1 ? air : n_text, "--n2", direction == 1 ? n_text : air}).out,
                      want);
        }
    EXPECT_EQ(tool::run({"angles"}).out, tool::run({"angles", "--n", "1.33", "--direction", "1"}).out);
}

// angles --angle: the media's lines as before, then the ray picture's numbers, each against the
// textbook: Snell's angle (or none past the critical angle, where the chart's 0.9999 rule plays
// no part), the reflectances and what is left, and the depth of an evanescent wave or a metal.
TEST(ExportAngles, TheRayPicturesNumbersAtAnAngle)
{
    constexpr double deg = 3.14159265358979323846 / 180, two_pi = 2 * 3.14159265358979323846;
    const struct {
        std::vector<std::string> media;
        double n1, n2, angle;
        const char* angle_text;
        double depth;  // negative: none printed
    } cases[] = {
        {{"--n", "1.5"}, 1, 1.5, 45, "45", -1},
        {{"--n", "1.5", "--direction", "2"}, 1.5, 1, 30, "30.000", -1},
        {{"--n", "1.5", "--direction", "2"}, 1.5, 1, 60, "60", 0.191948},
        {{"--n1", "1.01", "--n2", "1"}, 1.01, 1, 81.9, "81.9", -1},
        {{"--n1", "1.01", "--n2", "1"}, 1.01, 1, 81.95, "81.95", 1 / (two_pi * std::sqrt(std::pow(1.01 * std::sin(81.95 * deg), 2) - 1))},
        {{"--n", "2.42"}, 1, 2.42, 0, "0", -1},
        {{"--n", "2.42"}, 1, 2.42, 90, "90", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle_text);
        std::vector<std::string> args = {"angles"};
        args.insert(args.end(), c.media.begin(), c.media.end());
        const std::string before = tool::run(args).out;
        args.push_back("--angle");
        args.push_back(c.angle_text);
        const tool::Result r = tool::run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.out.compare(0, before.size(), before), 0) << r.out;
        std::istringstream lines(r.out.substr(before.size()));
        std::vector<std::string> got;
        for (std::string l; std::getline(lines, l);)
            got.push_back(l);
        ASSERT_EQ(got.size(), c.depth < 0 ? 8u : 9u) << r.out;
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", c.angle);
        EXPECT_EQ(got[0], "angle of incidence: " + std::string(shown) + " deg");
        const double sine = c.n1 / c.n2 * std::sin(c.angle * deg);
        double s = 0, p = 0;
        textbook::reflectance(c.n1, c.n2, c.angle, s, p);
        if (sine >= 1) {
            EXPECT_EQ(got[1], "angle of refraction: none, total internal reflection");
        } else {
            ASSERT_EQ(got[1].compare(0, 21, "angle of refraction: "), 0) << got[1];
            EXPECT_NEAR(std::strtod(got[1].c_str() + 21, nullptr), std::asin(sine) / deg, 1e-4) << got[1];
        }
        const std::string names[] = {"Rs", "Rp", "R", "Ts", "Tp", "T"};
        const double values[] = {s, p, (s + p) / 2, 1 - s, 1 - p, 1 - (s + p) / 2};
        for (int k = 0; k < 6; ++k) {
            const std::string& line = got[static_cast<std::size_t>(2 + k)];
            ASSERT_EQ(line.compare(0, names[k].size() + 2, names[k] + ": "), 0) << line;
            EXPECT_NEAR(std::strtod(line.c_str() + names[k].size() + 2, nullptr), values[k], 1e-6) << line;
        }
        if (c.depth >= 0) {
            ASSERT_EQ(got[8].compare(0, 19, "penetration depth: "), 0) << got[8];
            EXPECT_NEAR(std::strtod(got[8].c_str() + 19, nullptr), c.depth, 1e-4) << got[8];
            EXPECT_NE(got[8].find("wavelengths (the evanescent wave)"), std::string::npos) << got[8];
        }
    }
    // A metal: its light goes in and is absorbed within 1 / (2 pi k) at normal incidence.
    const tool::Result gold = tool::run({"angles", "--n2", "gold", "--angle", "0"});
    EXPECT_NE(gold.out.find("angle of refraction: 0.0000 deg, absorbed in the metal\n"), std::string::npos) << gold.out;
    EXPECT_NE(gold.out.find("penetration depth: 0.0464 wavelengths (the light in the metal)\n"), std::string::npos)
        << gold.out;
}

// png --view rays: the picture at the angle, in either language; --marks adds only white marks,
// and other lights give other pictures.
TEST(ExportPng, TheRayPicture)
{
    const tool::TempDir dir;
    const auto picture = [&](const std::vector<std::string>& options) {
        std::vector<std::string> args = {"png", dir.path() + "/rays.png", "--view", "rays"};
        args.insert(args.end(), options.begin(), options.end());
        const tool::Result r = tool::run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const tool::Png png = tool::read_png(dir.path() + "/rays.png");
        EXPECT_EQ(png.width, 800);
        EXPECT_EQ(png.height, 600);
        return png.rgb;
    };
    const std::vector<unsigned char> ja = picture({"--angle", "45", "--n", "1.5"});
    const std::vector<unsigned char> en = picture({"--angle", "45", "--n", "1.5", "--lang", "en"});
    const std::vector<unsigned char> marked = picture({"--angle", "45", "--n", "1.5", "--marks"});
    const std::vector<unsigned char> both = picture({"--angle", "45", "--n", "1.5", "--polarisation", "both"});
    ASSERT_EQ(ja.size(), 800u * 600u * 3u);
    EXPECT_NE(ja, en);
    EXPECT_NE(ja, both);
    int changed = 0, not_white = 0;
    for (std::size_t k = 0; k + 2 < ja.size(); k += 3)
        if (!std::equal(&ja[k], &ja[k] + 3, &marked[k])) {
            ++changed;
            not_white += marked[k] != 255 || marked[k + 1] != 255 || marked[k + 2] != 255;
        }
    EXPECT_GT(changed, 30);
    EXPECT_EQ(not_white, 0);
    // The chart's own picture is not the ray picture.
    ASSERT_EQ(tool::run({"png", dir.path() + "/chart.png", "--n", "1.5"}).status, 0);
    EXPECT_NE(tool::read_png(dir.path() + "/chart.png").rgb, ja);
}

// --data: the chart with the measured points over it, and every other pixel the chart's.
TEST(ExportPng, MeasurementsDrawnOverTheChart)
{
    const tool::TempDir dir;
    const std::string data = dir.path() + "/lab.csv", plain = dir.path() + "/plain.png",
                      pointed = dir.path() + "/pointed.png";
    { std::ofstream(data) << "# group B\nangle;Rs;Rp%\n10;0,05;4\n"; }
    ASSERT_EQ(tool::run({"png", plain, "--n", "1.50"}).status, 0);
    const tool::Result r = tool::run({"png", pointed, "--n", "1.50", "--data", data});
    ASSERT_EQ(r.status, 0) << r.err;
    const tool::Png a = tool::read_png(plain), b = tool::read_png(pointed);
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    // s at (195, 545) in blue, p at (195, 550) in red, on top where the squares overlap.
    int differing = 0;
    for (std::size_t p = 0; p < a.rgb.size() / 3; ++p) {
        const int x = static_cast<int>(p % 800), y = static_cast<int>(p / 800);
        const bool in_s = x >= 193 && x <= 197 && y >= 543 && y <= 547;
        const bool in_p = x >= 193 && x <= 197 && y >= 548 && y <= 552;
        const unsigned char* got = &b.rgb[3 * p];
        if (in_p)
            EXPECT_TRUE(got[0] == 255 && got[1] == 0 && got[2] == 0) << x << "," << y;
        else if (in_s)
            EXPECT_TRUE(got[0] == 0 && got[1] == 128 && got[2] == 255) << x << "," << y;
        else
            differing += std::equal(got, got + 3, &a.rgb[3 * p]) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
}

// --marks: the layer's pixels over the chart (their places are the chart tests' matter), under
// the measured points; without it the image is the chart's.
TEST(ExportPng, MarksDrawnOverTheChartAndUnderThePoints)
{
    const tool::TempDir dir;
    const std::string data = dir.path() + "/lab.csv", plain = dir.path() + "/plain.png",
                      marked = dir.path() + "/marked.png";
    { std::ofstream(data) << "angle,Rp\n56.31,0.016\n"; }  // a red square around (473, 562)
    ASSERT_EQ(tool::run({"png", plain, "--n", "1.50"}).status, 0);
    const tool::Result r = tool::run({"png", marked, "--marks", "--n", "1.50", "--data", data});
    ASSERT_EQ(r.status, 0) << r.err;
    const tool::Png a = tool::read_png(plain), b = tool::read_png(marked);
    const auto at = [](const tool::Png& png, int x, int y) {
        const unsigned char* p = &png.rgb[3 * static_cast<std::size_t>(y * 800 + x)];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> black{0, 0, 0}, light_grey{204, 204, 204}, red{255, 0, 0};
    int header = 0, labels = 0;
    for (int y = 0; y < 67; ++y)
        for (int x = 0; x < 800; ++x)
            (y < 49 ? header : labels) += at(a, x, y) == at(b, x, y) ? 0 : 1;
    EXPECT_EQ(header, 0) << "the header lines are left alone";
    EXPECT_GT(labels, 0) << "the angles' labels above the top edge";
    EXPECT_EQ(at(a, 473, 70 + 8), black);
    EXPECT_EQ(at(b, 473, 70 + 8), light_grey) << "a dash at Brewster's angle";
    EXPECT_EQ(at(b, 473, 562), red) << "the point over the dashed line";
    EXPECT_EQ(at(b, 473, 550), light_grey) << "a dash above it";
}

// png --fit: volts from a photodiode (2 Rp + 0.1 of glass, n 1.5) are drawn where the fit puts
// them, each square at (V - 0.1) / 2, over the fitted curve dashed along the textbook's Rp; the
// fit's options without --fit, or --fit without measurements, are refused.
TEST(ExportPng, FitDrawsItsCurveAndThePointsThroughIt)
{
    const tool::TempDir dir;
    const std::string data = dir.path() + "/volts.csv", out = dir.path() + "/fit.png";
    const auto rp = [](double degrees) {
        const double i = degrees * std::acos(-1.0) / 180, n = 1.5;
        const double ct = std::sqrt(1 - std::sin(i) * std::sin(i) / (n * n));
        const double r = (n * std::cos(i) - ct) / (n * std::cos(i) + ct);
        return r * r;
    };
    {
        std::ofstream f(data);
        f << "angle,Rp\n";
        for (int a = 0; a <= 85; a += 5)
            f << a << "," << 2 * rp(a) + 0.1 << "\n";
    }
    const tool::Result r = tool::run({"png", out, "--data", data, "--fit", "--free-scale", "--free-offset"});
    ASSERT_EQ(r.status, 0) << r.err;
    const tool::Png png = tool::read_png(out);
    const auto red_near = [&png](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            const unsigned char* p = &png.rgb[3 * static_cast<std::size_t>((y + dy) * 800 + x)];
            if (p[0] == 255 && p[1] == 0 && p[2] == 0)
                return true;
        }
        return false;
    };
    for (int a = 2; a <= 88; a += 4) {  // columns 147 to 663, each the first of a dash
        SCOPED_TRACE(testing::Message() << "angle " << a);
        EXPECT_TRUE(red_near(135 + 6 * a, static_cast<int>(570 - 500 * rp(a) + 0.5))) << "the curve";
    }
    for (int a = 5; a <= 85; a += 10) {
        SCOPED_TRACE(testing::Message() << "point at " << a);
        EXPECT_TRUE(red_near(135 + 6 * a + 2, static_cast<int>(570 - 500 * rp(a) + 0.5))) << "the square";
    }

    const struct {
        std::vector<std::string> args;
        const char* err;
    } refused[] = {
        {{"png", out, "--free-offset"}, "--free-offset is an option of fit"},
        {{"png", out, "--fit"}, "--fit draws the fit of the measurements of --data"},
        {{"png", out, "--data", data, "--fit"}, "with --free-scale"},
        {{"csv", "--fit"}, "--fit is an option of png"},
        {{"png", out, "--layers", "SiO2:100", "--view", "spectrum", "--data", data, "--fit"}, "without films"},
    };
    for (const auto& c : refused) {
        const tool::Result bad = tool::run(c.args);
        EXPECT_EQ(bad.status, 2) << c.err;
        EXPECT_NE(bad.err.find(c.err), std::string::npos) << bad.err;
    }
}

// --lang en: the captions in English (their glyphs are the chart tests' matter); the plot inside
// the frame, below the legend, is the same picture.
TEST(ExportPng, EnglishCaptions)
{
    const tool::TempDir dir;
    const std::string ja = dir.path() + "/ja.png", en = dir.path() + "/en.png";
    ASSERT_EQ(tool::run({"png", ja, "--n", "1.50", "--lang", "ja"}).status, 0);
    const tool::Result r = tool::run({"png", en, "--n", "1.50", "--lang=en"});
    ASSERT_EQ(r.status, 0) << r.err;
    const tool::Png a = tool::read_png(ja), b = tool::read_png(en);
    int header = 0, plot = 0;
    for (int y = 0; y < 560; ++y)
        for (int x = 140; x < 670; ++x) {
            const std::size_t p = 3 * static_cast<std::size_t>(y * 800 + x);
            const bool same = std::equal(&a.rgb[p], &a.rgb[p] + 3, &b.rgb[p]);
            if (y < 49)
                header += same ? 0 : 1;
            else if (y >= 130)
                plot += same ? 0 : 1;
        }
    EXPECT_GT(header, 0);
    EXPECT_EQ(plot, 0);
}

// png never writes over the file it draws: not by its name, a link to it, or standard output
// opened on it for appending; the measurements stay as they were.
TEST(ExportPng, RefusesToWriteOverItsData)
{
    const tool::TempDir dir;
    const std::string data = dir.path() + "/lab.csv", link = dir.path() + "/link.csv";
    const std::string text = "angle,Rs\n10,0.05\n";
    { std::ofstream(data) << text; }
    ASSERT_EQ(symlink(data.c_str(), link.c_str()), 0);
    tool::RunOptions append;
    append.stdout_path = data;
    append.stdout_append = true;
    const struct {
        std::vector<std::string> args;
        tool::RunOptions options;
    } cases[] = {
        {{"png", data, "--data", data}, {}},
        {{"png", link, "--data", data}, {}},
        {{"png", data, "--data", link}, {}},
        {{"png", "-", "--data", data}, append},
    };
    for (const auto& c : cases) {
        const tool::Result r = tool::run(c.args, c.options);
        EXPECT_EQ(r.status, 2) << c.args[1];
        EXPECT_NE(r.err.find("is the --data file: it would be overwritten"), std::string::npos) << r.err;
        EXPECT_EQ(tool::read_file(data), text);
    }
    // Another file, and a copy with the same bytes, are written as ever.
    const std::string copy = dir.path() + "/copy.csv";
    { std::ofstream(copy) << text; }
    EXPECT_EQ(tool::run({"png", dir.path() + "/chart.png", "--data", data}).status, 0);
    EXPECT_EQ(tool::run({"png", copy, "--data", data}).status, 0);
}

// template: an empty sheet that a Japanese spreadsheet opens as UTF-8 and that keeps its CRLF

// Measurements read from standard input are a file too when a shell opened it on one: png does
// not write over that file by name, link or standard output, nor fit append its report to it (by
// either road); the file keeps its bytes and its time. Devices such as /dev/null, which keep
// nothing, stay free to be both ends.
TEST(ExportData, NeverWritesOverTheFileOfMeasurements)
{
    const tool::TempDir dir;
    const std::string data = dir.path() + "/lab.csv", link = dir.path() + "/link.csv";
    const std::string text = "angle,Rs,Rp\n10,0.0434,0.0365\n30,0.058,0.025\n56.3,0.148,0\n80,0.552,0.25\n";
    ASSERT_EQ(symlink(data.c_str(), link.c_str()), 0);
    const std::string png_refusal = "is the --data file, standard input: it would be overwritten";
    const std::string fit_refusal = ": the fit would be written into it";
    const struct {
        std::vector<std::string> args;
        bool from_data;      // standard input opened on the file
        bool append_to_data; // standard output opened on it with >>
        const std::string& refusal;
    } cases[] = {
        {{"png", data, "--data", "-"}, true, false, png_refusal},
        {{"png", link, "--data", "-"}, true, false, png_refusal},
        {{"png", "-", "--data", "-"}, true, true, png_refusal},
        {{"png", "/dev/stdout", "--data", "-"}, true, true, png_refusal},
        {{"fit", "-"}, true, true, fit_refusal},
        {{"fit", data}, false, true, fit_refusal},
        {{"fit", link}, false, true, fit_refusal},
    };
    for (const auto& c : cases) {
        // Each case on a fresh file, so that one overwritten file does not fail the next.
        std::remove(data.c_str());
        { std::ofstream(data) << text; }
        struct stat before {};
        ASSERT_EQ(stat(data.c_str(), &before), 0);
        tool::RunOptions options;
        if (c.from_data)
            options.stdin_path = data;
        if (c.append_to_data) {
            options.stdout_path = data;
            options.stdout_append = true;
        }
        const tool::Result r = tool::run(c.args, options);
        const std::string shown = c.args[0] + " " + c.args[1] + (c.from_data ? " <" : "") +
                                  (c.append_to_data ? " >>" : "");
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_NE(r.err.find(c.refusal), std::string::npos) << shown << ": " << r.err;
        EXPECT_TRUE(tool::read_file(data) == text) << shown << ": the file was written";
        struct stat after {};
        ASSERT_EQ(stat(data.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << shown;
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << shown;
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << shown;
    }

    // Other files, and /dev/null as both ends, are no such file.
    tool::RunOptions from_data;
    from_data.stdin_path = data;
    from_data.stdout_path = dir.path() + "/fit.txt";
    EXPECT_EQ(tool::run({"fit", "-"}, from_data).status, 0);
    from_data.stdout_path.clear();
    const tool::Result other = tool::run({"png", dir.path() + "/chart.png", "--data", "-"}, from_data);
    EXPECT_EQ(other.status, 0) << other.err;
    tool::RunOptions null;
    null.stdin_path = "/dev/null";
    null.stdout_path = "/dev/null";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"png", "-", "--data", "-"},
                                                 std::vector<std::string>{"fit", "-"}}) {
        const tool::Result r = tool::run(args, null);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.err.find("standard input, no line names an angle column"), std::string::npos) << r.err;
    }
}
// rows; English with --lang en.
TEST(ExportTemplate, AnEmptySheetInEitherLanguage)
{
    const tool::Result ja = tool::run({"template"});
    ASSERT_EQ(ja.status, 0) << ja.err;
    EXPECT_EQ(ja.out.rfind("\xEF\xBB\xBF# ", 0), 0u);
    EXPECT_NE(ja.out.find("\r\n入射角 (°),Rs (%),Rp (%),メモ\r\n0,,,\r\n5,,,\r\n"), std::string::npos) << ja.out;
    EXPECT_EQ(ja.out.size() - ja.out.rfind("\r\n85,,,\r\n"), 9u);
    const tool::Result en = tool::run({"template", "--lang", "en"});
    ASSERT_EQ(en.status, 0) << en.err;
    EXPECT_NE(en.out.find("\r\nangle (deg),Rs (%),Rp (%),memo\r\n0,,,\r\n"), std::string::npos) << en.out;
}

// fit: a lab's file in, the line of the fit and the angles for that n out.
TEST(ExportFit, ALabFileEndToEnd)
{
    const tool::TempDir dir;
    const std::string data = dir.path() + "/lab.csv";
    std::ostringstream text;
    text << "# made from the textbook equations at n = 1.517, light from the medium into air\n"
         << "angle\tRs%\tRp%\n";
    for (int a = 5; a <= 85; a += 5) {
        double s = 0, p = 0;
        textbook::reflectance(1.517, 1, a, s, p);
        text << a << '\t' << 100 * s << '\t' << 100 * p << '\n';
    }
    { std::ofstream(data) << text.str(); }
    const tool::Result r = tool::run({"fit", data, "--direction", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0].rfind("n = 1.517", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" from 34 values, 18 of them past the critical angle (rms residual "), std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1], "Brewster's angle: 33.39 deg");
    EXPECT_EQ(lines[2], "critical angle: 41.24 deg");
}

// fit --free-scale: a photodiode's volts, above 1, read in any unit and fitted with their scale;
// without it the reader refuses them. All-zero readings put the best n at the limit: no result.
TEST(ExportFit, FreeScaleAndTheLimitOfTheRange)
{
    const tool::TempDir dir;
    const std::string volts = dir.path() + "/volts.csv", zero = dir.path() + "/zero.csv";
    std::ostringstream text;
    text << "angle,Rs,Rp\n";
    for (int a = 10; a <= 80; a += 10) {
        double s = 0, p = 0;
        textbook::reflectance(1, 1.517, a, s, p);
        text << a << ',' << 3.2 * s << ',' << 3.2 * p << '\n';
    }
    { std::ofstream(volts) << text.str(); }
    { std::ofstream(zero) << "angle,Rp\n10,0\n20,0\n30,0\n40,0\n"; }

    const tool::Result fit = tool::run({"fit", "--free-scale", volts});
    ASSERT_EQ(fit.status, 0) << fit.err;
    const std::vector<std::string> lines = lines_of(fit.out);
    ASSERT_EQ(lines.size(), 3u) << fit.out;
    EXPECT_EQ(lines[0].rfind("n = 1.51", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("scale = 3.2", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "Brewster's angle: 56.61 deg");
    EXPECT_NE(tool::run({"fit", volts}).status, 0) << "volts are no reflectances";

    const tool::Result limit = tool::run({"fit", zero});
    EXPECT_EQ(limit.status, 2);
    EXPECT_EQ(limit.out, "");
    EXPECT_EQ(limit.err, "reflectance-export: '" + zero +
                             "', the best n is at the limit of the range, 1.01: the measurements do not fix n\n");
}

// fit of a logger's export: two runs, s light in degrees and p light in radians, read from a
// table whose zero is 2 degrees off; the runs named, what each column was taken as on standard
// error, n and the zero found. Without the runs' names the file is refused, naming them.
TEST(ExportFit, ALoggersRunsWithTheTablesZeroOff)
{
    const tool::TempDir dir;
    const std::string data = dir.path() + "/logger.csv", serial = dir.path() + "/serial.txt";
    std::ostringstream text, lines;
    text << "\xEF\xBB\xBFTime (s);Angle (\xC2\xB0) Run #1;Light Intensity (lx) Run #1;Angle (rad) Run #2;"
            "Light Intensity (lx) Run #2\n";
    for (int k = 0; k <= 40; ++k) {
        const double read = -8 + 2 * k;
        double s = 0, p = 0;
        textbook::reflectance(1, 1.62, std::fabs(read + 2), s, p);
        char row[160];
        std::snprintf(row, sizeof row, "%d;%.3f;%.4f;%.6f;%.4f\n", k, read, 180 * s, read * 3.14159265358979 / 180,
                      180 * p);
        std::string cells = row;
        std::replace(cells.begin(), cells.end(), '.', ',');
        text << cells;
        lines << "angle=" << read + 2 << " s=" << 180 * s << "\n";
    }
    { std::ofstream(data) << text.str(); }
    { std::ofstream(serial) << "booting\n" << lines.str(); }

    const tool::Result r =
        tool::run({"fit", data, "--s", "Run #1", "--p", "2", "--free-scale", "--free-angle"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines_of(r.out);
    ASSERT_EQ(out.size(), 4u) << r.out;
    EXPECT_EQ(out[0].rfind("n = 1.6200", 0), 0u) << out[0];
    EXPECT_NE(out[0].find(" from 82 values"), std::string::npos) << out[0];
    EXPECT_EQ(out[1].rfind("\u03b80 = 2.000", 0), 0u) << out[1];
    EXPECT_EQ(out[2].rfind("scale = 179.999", 0), 0u) << out[2];
    EXPECT_EQ(out[3], "Brewster's angle: 58.31 deg");
    EXPECT_EQ(r.err, "reflectance-export: 'Angle (\u00b0) Run #1': the angle of incidence in degrees\n"
                     "reflectance-export: 'Light Intensity (lx) Run #1': the readings of s light\n"
                     "reflectance-export: 'Angle (rad) Run #2': the angle of incidence in radians\n"
                     "reflectance-export: 'Light Intensity (lx) Run #2': the readings of p light\n");

    const tool::Result runs = tool::run({"fit", data, "--free-scale"});
    EXPECT_EQ(runs.status, 2);
    EXPECT_EQ(runs.err, "reflectance-export: '" + data +
                            "', the file holds the runs 'Run #1', 'Run #2': say which light each is with --s RUN, "
                            "--p RUN or --unpolarised RUN\n");

    const tool::Result keyed = tool::run({"fit", serial, "--columns", "angle,s", "--free-scale"});
    ASSERT_EQ(keyed.status, 0) << keyed.err;
    EXPECT_EQ(keyed.out.rfind("n = 1.6200", 0), 0u) << keyed.out;
}

// "-" reads the measurements from standard input, for fit and for png --data alike.
// csv's own output read back by fit gives its n, to the digits the fit can support, in both
// directions: the export's header and columns are a measurement file.
TEST(ExportFit, TheCurvesAsCsvFitTheirOwnN)
{
    const tool::TempDir dir;
    for (const char* direction : {"1", "2"}) {
        const std::string curves = dir.path() + "/curves" + direction + ".csv";
        ASSERT_EQ(tool::run({"csv", "--n", "1.50", "--direction", direction}, curves).status, 0);
        const tool::Result r = tool::run({"fit", curves, "--direction", direction});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.rfind("n = 1.500000000 \u00b1 0.0000000", 0), 0u) << r.out;
        EXPECT_NE(r.out.find(" from 1353 values"), std::string::npos) << r.out;
    }
}

TEST(ExportFit, MeasurementsFromStandardInput)
{
    const tool::TempDir dir;
    const std::string data = dir.path() + "/lab.csv", bad = dir.path() + "/bad.csv", big = dir.path() + "/big.csv";
    { std::ofstream(data) << "angle,Rs,Rp\n10,0.0434,0.0365\n30,0.058,0.025\n56.3,0.148,0\n80,0.552,0.25\n"; }
    { std::ofstream(bad) << "angle,Rs\n10,4\n"; }
    { std::ofstream(big) << std::string((1 << 20) + 1, '#'); }
    tool::RunOptions from_data;
    from_data.stdin_path = data;
    const tool::Result by_name = tool::run({"fit", data});
    const tool::Result piped = tool::run({"fit", "-"}, from_data);
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, by_name.out);

    const std::string a = dir.path() + "/a.png", b = dir.path() + "/b.png";
    ASSERT_EQ(tool::run({"png", a, "--data", data}).status, 0);
    const tool::Result png = tool::run({"png", b, "--data", "-"}, from_data);
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(tool::read_file(a), tool::read_file(b));

    const struct {
        std::string file;
        const char* err;
    } failures[] = {
        // Volts, say: the fit names its option for readings in any unit.
        {bad, "reflectance-export: standard input, line 2: the reading '4' is above 1: mark its column as percent "
              "(such as Rs %) or give the incident power (such as P0), or fit readings in another unit (such as "
              "volts) with --free-scale\n"},
        {big, "reflectance-export: standard input, the file is larger than 1 MiB\n"},
    };
    for (const auto& f : failures) {
        tool::RunOptions options;
        options.stdin_path = f.file;
        const tool::Result r = tool::run({"fit", "-"}, options);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, f.err);
        EXPECT_EQ(r.out, "");
    }
    // The chart has no scale to fit: its points need reflectances, and the option is not named.
    const tool::Result chart = tool::run({"png", dir.path() + "/c.png", "--data", bad});
    EXPECT_EQ(chart.status, 2);
    EXPECT_NE(chart.err.find("or give the incident power (such as P0)\n"), std::string::npos) << chart.err;
}

TEST(ExportPng, WritesAnEightBitRgbFileWithTheUsualMode)
{
    const tool::TempDir dir;
    const std::string file = dir.path() + "/chart.png";
    const mode_t old_mask = umask(027);

    // The file may come before or after the options; a second run replaces the first image.
    const std::vector<std::string> runs[] = {
        {"png", file},
        {"png", "--n", "1.50", file, "--direction", "2"},
    };
    std::vector<unsigned char> previous;
    for (const auto& args : runs) {
        const tool::Result r = tool::run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        const auto entries = tool::contents(dir.path());
        EXPECT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.count("chart.png"), 1u);

        const tool::Png png = tool::read_png(file);
        EXPECT_EQ(png.width, 800);
        EXPECT_EQ(png.height, 600);
        EXPECT_EQ(png.bit_depth, 8);
        EXPECT_EQ(png.colour_type, 2);
        EXPECT_NE(png.rgb, previous);
        previous = png.rgb;

        struct stat st{};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
    umask(old_mask);
}

// Runs of the bad-input table get a folder holding a subfolder, a text file and an earlier
// image; "{dir}" in an argument or message stands for that folder.
struct BadInput {
    std::vector<std::string> args;
    std::string message;
    const char* stdout_to = nullptr;  // standard output goes here instead of a capture file
    const char* watch = nullptr;      // a folder outside {dir} that must stay as it was
    rlim_t file_size_limit = RLIM_INFINITY;  // bytes the program may write to one file
};

// Runs with a limit on the size of any file the program writes, so that a write fails part way;
// SIGXFSZ is at its default, as a shell leaves it, so the program must not die of it.
tool::Result run_limited(const std::vector<std::string>& args, const std::string& stdout_to, rlim_t limit)
{
    tool::RunOptions options;
    options.stdout_path = stdout_to;
    if (limit != RLIM_INFINITY)
        options.file_size_limit = limit;
    return tool::run(args, options);
}

std::string n_message(const std::string& value)
{
    return "--n must be a number between 1.01 and 5.00 with at most two decimals, got '" + value + "'";
}

std::string direction_message(const std::string& value)
{
    return "--direction must be 1 (air into the medium) or 2 (medium into air), got '" + value + "'";
}

// "{dir:29}" is the folder's first 29 characters, as a long path shows them before the cut.
std::string replace_dir(std::string s, const std::string& dir)
{
    for (std::size_t at; (at = s.find("{dir:29}")) != std::string::npos;)
        s.replace(at, 8, dir.substr(0, 29));
    for (std::size_t at; (at = s.find("{dir}")) != std::string::npos;)
        s.replace(at, 5, dir);
    return s;
}

TEST(ExportBadInput, OneLineStatusTwoAndNoFile)
{
    const std::string out = "{dir}/out.png";
    const std::vector<BadInput> cases = {
        // Bad arguments, as the tool prints them: the messages of every kind are test_args.cpp's.
        {{}, "missing the form: png FILE, csv, angles, fit MEASURED.csv or template (see --help)"},
        {{"svg", out}, "unknown form 'svg'"},
        {{"csv", "extra"}, "unexpected argument 'extra'"},
        {{"angles", "--at", "10"}, "--at is an option of csv"},
        {{"png", out, "--direction", "3"}, direction_message("3")},
        {{"png", out, "--view", "rays"}, "--view rays needs --angle ANGLE, the angle of incidence from 0 to 90 degrees"},
        {{"png", out, "--polarisation", "s"}, "--polarisation is an option of png --view rays"},
        {{"png", "{dir}/keep.png", "--view", "rays", "--angle", "91"},
         "--angle must be an angle of incidence from 0 to 90 degrees, a plain decimal, got '91'"},
        {{"png", "{dir}/missing/out.png", "--view", "rays", "--angle", "30"},
         "cannot write '{dir}/missing/out.png': No such file or directory"},
        // A newline, a terminal's escapes and a long argument reach standard error shown, not as
        // they are.
        {{"png", out, "--n", "1.5\n2"}, n_message("1.5\\n2")},
        {{"png", out, "--n", "\x1b[2J\x1b]0;pwned\x07"}, n_message("\\x1b[2J\\x1b]0;pwned\\x07")},
        {{"png", out, "--n", std::string(100000, '7')},
         n_message(std::string(29, '7') + "\u2026" + std::string(30, '7'))},

        {{"png", out, "--data", "{dir}/missing.csv"}, "cannot read '{dir}/missing.csv': No such file or directory"},
        {{"png", out, "--data", "{dir}/folder"}, "cannot read '{dir}/folder': Is a directory"},
        {{"png", out, "--data", "{dir}/note.txt"}, "'{dir}/note.txt', no line names an angle column and a reading column, such as angle,Rs,Rp"},
        {{"fit", "{dir}/missing.csv"}, "cannot read '{dir}/missing.csv': No such file or directory"},
        {{"fit", "{dir}/note.txt"}, "'{dir}/note.txt', no line names an angle column and a reading column, such as angle,Rs,Rp"},
        {{"png", "{dir}/mis\nsing/out.png"}, "cannot write '{dir}/mis\\nsing/out.png': No such file or directory"},
        {{"png", "{dir}/missing/" + std::string(200, 'n') + ".png"},
         "cannot write '{dir:29}\u2026" + std::string(26, 'n') + ".png': No such file or directory"},

        // A bad option leaves an earlier image as it was.
        {{"png", "{dir}/keep.png", "--n", "9"}, n_message("9")},

        {{"png", "{dir}/missing/out.png"}, "cannot write '{dir}/missing/out.png': No such file or directory"},
        {{"png", "{dir}/folder"}, "cannot write '{dir}/folder': Is a directory"},
        {{"png", "{dir}/folder/"}, "cannot write '{dir}/folder/'"},
        {{"png", "{dir}/note.txt/out.png"}, "cannot write '{dir}/note.txt/out.png': Not a directory"},
        // sysfs refuses new files even to root, so this holds whoever runs the tests.
        {{"png", "/sys/reflectance-export-test.png"}, "cannot write '/sys/reflectance-export-test.png'", nullptr, "/sys"},
        {{"csv"}, "cannot write the CSV to standard output: No space left on device", "/dev/full"},
        {{"angles"}, "cannot write the angles to standard output", "/dev/full"},
        // The image stops part way; neither the part nor the temporary file may stay.
        {{"png", out}, "cannot write '{dir}/out.png': File too large", nullptr, nullptr, 2048},
        // As under `ulimit -f 4`: the earlier image stays, and nothing beside it.
        {{"png", "{dir}/keep.png"}, "cannot write '{dir}/keep.png': File too large", nullptr, nullptr, 4096},    };

    for (const BadInput& c : cases) {
        const tool::TempDir dir;
        const std::string d = dir.path();
        ASSERT_TRUE(std::filesystem::create_directory(d + "/folder"));
        { std::ofstream(d + "/note.txt") << "a note\n"; }
        { std::ofstream(d + "/keep.png") << "an earlier image\n"; }

        std::vector<std::string> args;
        std::string shown = "reflectance-export";
        for (const std::string& a : c.args) {
            args.push_back(replace_dir(a, d));
            shown += " '" + args.back() + "'";
        }
        SCOPED_TRACE(shown);

        const auto before = tool::contents(d);
        const auto watched_before = c.watch ? tool::contents(c.watch, false) : before;
        const tool::Result r = run_limited(args, c.stdout_to ? c.stdout_to : "", c.file_size_limit);

        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        const std::string want = "reflectance-export: " + replace_dir(c.message, d);
        EXPECT_EQ(r.err.compare(0, want.size(), want), 0) << r.err;
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not exactly one line: " << r.err;
        EXPECT_LT(r.err.size(), 300u) << "a long line: " << r.err.substr(0, 300);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
        EXPECT_EQ(tool::contents(d), before);
        if (c.watch) {
            EXPECT_EQ(tool::contents(c.watch, false), watched_before);
        }
    }
}

// Each form of the tool, its drawing with every layer, and its ways of failing, end with nothing
// leaked: under the sanitizers these runs keep LeakSanitizer's scan at exit, which the other
// runs leave out for its cost, and a leak ends the run with status 23.
TEST(ExportLeaks, EachFormAndFailureEndsWithNothingLeaked)
{
    const tool::TempDir dir;
    const std::string d = dir.path(), data = d + "/lab.csv";
    { std::ofstream(data) << "angle,Rs,Rp\n10,0.0434,0.0365\n30,0.058,0.025\n56.3,0.148,0\n80,0.552,0.25\n"; }
    const struct {
        std::vector<std::string> args;
        int status;
    } runs[] = {
        {{"png", d + "/a.png", "--n", "1.5", "--direction", "2", "--marks", "--data", data, "--lang", "en"}, 0},
        {{"png", d + "/b.png", "--view", "phase", "--n1", "1", "--n2", "silver", "--marks"}, 0},
        {{"csv", "--view", "amplitude", "--n1", "1.5", "--n2", "1", "--at", "10,45.5"}, 0},
        {{"csv", "--n", "2.5"}, 0},
        {{"angles", "--n1", "1", "--n2", "gold"}, 0},
        {{"png", d + "/e.png", "--view", "rays", "--angle", "60", "--n", "1.5", "--direction", "2", "--marks",
          "--polarisation", "both", "--lang", "en"},
         0},
        {{"angles", "--n2", "silver", "--angle", "45"}, 0},
        {{"png", d + "/f.png", "--view", "rays", "--polarisation", "s"}, 2},
        {{"fit", data}, 0},
        {{"fit", data, "--direction", "1", "--free-scale"}, 0},
        {{"template", "--lang", "ja"}, 0},
        {{"--help"}, 0},
        {{"png", d + "/c.png", "--n", "9"}, 2},
        {{"png", d + "/missing/c.png"}, 2},
        {{"fit", d + "/missing.csv"}, 2},
        {{"png", d + "/d.png", "--data", d}, 2},
    };
    for (const auto& run : runs) {
        tool::RunOptions options;
        options.leak_check = true;
        const tool::Result r = tool::run(run.args, options);
        std::string shown;
        for (const std::string& a : run.args)
            shown += " " + a;
        EXPECT_EQ(r.status, run.status) << shown << "\n" << r.err;
    }
}

}  // namespace
