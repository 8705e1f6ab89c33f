// The command line of reflectance-export as its parser takes it, in-process: every kind of bad
// argument with its one-line message. The rule for --n is test_n_rule.cpp's matter, how user
// text shows in a message test_quoted.cpp's, and that the real tool prints these with status 2
// and leaves no file test_cli.cpp's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/args.h"

namespace {

// One command line, without the program's name, and the start of the message it must give. Only a
// start is asked for, so a row may stop before the value or any advice that follows, as the one
// for an item too long to write out does with "item 2 is".
struct BadArgs {
    std::vector<std::string> args;
    std::string message;  // what the message starts with
};

// The whole message for a refused --n. The value goes in as the message shows it, so a row whose
// argument holds a line break passes "1.5\\n2" here. The bounds are written out, not formatted
// from the model's constants as HelpStatesTheNRule does, so this wording has to be kept in step by
// hand.
std::string n_message(const std::string& value)
{
    return "--n must be a number between 1.01 and 5.00 with at most two decimals, got '" + value + "'";
}

// Takes the value as shown, like n_message. An empty one ends in got '', which is what
// "--direction=" expects, while a "--direction" with nothing after it is a missing value and has
// another message.
std::string direction_message(const std::string& value)
{
    return "--direction must be 1 (air into the medium) or 2 (medium into air), got '" + value + "'";
}

// Runs a table of refused command lines through parse_args and looks only at the text it returns;
// what is left in the request after a refusal is not checked. Many rows hold one fault, but some
// also fix a choice: an option repeated with the same value is still refused, and fit with --n
// says that fit finds n rather than judging the number.
TEST(ExportArgs, BadArgumentsGiveOneShortLine)
{
    // The FILE of the png rows, there so that the fault reported is the row's own and not the lack
    // of a FILE, which has rows of its own near the end.
    const std::string out = "out.png";
    // Some rows mark an edge worth keeping. A comma at the end opens one more item, so "10," fails
    // at item 2. An n2 of 0.5 is a number the option can take, yet it fails for want of a k2 above
    // 0. The 100000 sevens come out as 29 of them, an ellipsis and the last 30, 60 characters in
    // all.
    const std::vector<BadArgs> cases = {
        {{}, "missing the form: png FILE, csv, angles, fit MEASURED.csv or template (see --help)"},
        {{"svg", out}, "unknown form 'svg'"},
        {{"PNG", out}, "unknown form 'PNG'"},
        {{"--n", "1.50", "csv"}, "unknown form '--n'"},
        {{"csv", "--m", "1.50"}, "unknown option '--m'"},
        {{"png", out, "-n", "1.50"}, "unknown option '-n'"},
        {{"png", out, "--n"}, "--n needs a value"},
        {{"csv", "--direction"}, "--direction needs a value"},
        {{"csv", "--n", "1.50", "--n=1.60"}, "--n is given more than once"},
        {{"png", out, "--direction=2", "--direction", "2"}, "--direction is given more than once"},

        {{"csv", "--at", ""}, "--at needs angles from 0 to 90 degrees, separated by commas; item 1 is empty"},
        {{"csv", "--at", "10,,20"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 2 is empty"},
        {{"csv", "--at", "10,"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 2 is empty"},
        {{"csv", "--at", "0,90.001"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 2 is '90.001'"},
        {{"csv", "--at", "-1"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 1 is '-1'"},
        {{"csv", "--at", "1e1"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 1 is '1e1'"},
        {{"csv", "--at", " 5"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 1 is ' 5'"},
        {{"csv", "--at", ".5"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 1 is '.5'"},
        {{"csv", "--at", "nan"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 1 is 'nan'"},
        // Beyond 90 by the text, though the nearest double is 90.
        {{"csv", "--at", "90.0000000000000000001"},
         "--at needs angles from 0 to 90 degrees, separated by commas; item 1 is '90.0000000000000000001'"},
        {{"csv", "--at", "1,0090.00000000000000000000000001"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 2 is"},
        {{"csv", "--at", "90.1"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 1 is '90.1'"},
        {{"csv", "--at", "91"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 1 is '91'"},
        {{"csv", "--at", "100"}, "--at needs angles from 0 to 90 degrees, separated by commas; item 1 is '100'"},
        {{"csv", "--at", "10", "--at", "20"}, "--at is given more than once"},
        {{"png", out, "--at", "10"}, "--at is an option of csv"},
        {{"angles", "--at", "10"}, "--at is an option of csv"},
        {{"angles", "--data", "lab.csv"}, "--data is an option of png"},
        {{"angles", "--marks"}, "--marks is an option of png"},
        {{"angles", "--lang", "en"}, "--lang is an option of png and template"},
        {{"angles", "--free-scale"}, "--free-scale is an option of fit"},
        {{"angles", "chart.png"}, "unexpected argument 'chart.png'"},
        {{"angles", "--n", "1.50", "--n=1.50"}, "--n is given more than once"},
        {{"angles", "--n", "1.505"}, n_message("1.505")},
        {{"angles", "--direction"}, "--direction needs a value"},
        {{"angles", "--direction", "3"}, direction_message("3")},
        {{"png", out, "--data="}, "--data needs the file of measurements"},
        {{"fit"}, "fit needs the file of measurements"},
        {{"fit", "note.txt", "--n", "1.50"}, "--n is no option of fit: it finds n"},
        {{"png", out, "--free-scale"}, "--free-scale is an option of fit"},
        {{"fit", "note.txt", "--free-scale", "--free-scale"}, "--free-scale is given more than once"},
        {{"csv", "--data", "note.txt"}, "--data is an option of png"},
        {{"csv", "--marks"}, "--marks is an option of png"},
        {{"png", out, "--marks", "--marks"}, "--marks is given more than once"},
        {{"png", out, "--marks=1"}, "unknown option '--marks=1'"},
        {{"png", out, "--lang", "de"}, "--lang must be ja (Japanese) or en (English), got 'de'"},
        {{"png", out, "--lang", "en", "--lang=ja"}, "--lang is given more than once"},
        {{"csv", "--lang", "en"}, "--lang is an option of png and template"},
        {{"template", "--n", "1.50"}, "--n is no option of template"},
        {{"template", "sheet.csv"}, "unexpected argument 'sheet.csv'"},
        {{"png", out, "--n", "abc"}, n_message("abc")},
        {{"png", out, "--n", ""}, n_message("")},
        {{"png", out, "--n="}, n_message("")},
        {{"png", out, "--n", "1.5x"}, n_message("1.5x")},
        {{"png", out, "--n", "1,5"}, n_message("1,5")},
        {{"png", out, "--n", "1. 5"}, n_message("1. 5")},
        {{"png", out, "--n", "nan"}, n_message("nan")},
        {{"png", out, "--n", "inf"}, n_message("inf")},
        {{"png", out, "--n", "1e999"}, n_message("1e999")},
        {{"png", out, "--n", "-1.50"}, n_message("-1.50")},
        {{"png", out, "--n", "1.00"}, n_message("1.00")},
        {{"png", out, "--n", "5.01"}, n_message("5.01")},
        {{"png", out, "--n", "1e3"}, n_message("1e3")},
        {{"png", out, "--n", "15e-1"}, n_message("15e-1")},
        {{"png", out, "--n", "0x1.8p0"}, n_message("0x1.8p0")},
        {{"png", out, "--n", "5."}, n_message("5.")},
        // Three decimals are refused, not rounded: the window can show none of these values.
        {{"png", out, "--n", "1.333"}, n_message("1.333")},
        {{"png", out, "--n", "5.004"}, n_message("5.004")},
        {{"png", out, "--n", "1.005"}, n_message("1.005")},

        // Arguments are shown escaped and cut, so that the message stays one short line.
        {{"png", out, "--n", "1.5\n2"}, n_message("1.5\\n2")},
        {{"png", out, "--n", "\x1b[2J\x1b]0;pwned\x07"}, n_message("\\x1b[2J\\x1b]0;pwned\\x07")},
        {{"png", out, "--n", "1.5\xff"}, n_message("1.5\\xff")},
        {{"png", out, "--n", std::string(100000, '7')},
         n_message(std::string(29, '7') + "\u2026" + std::string(30, '7'))},
        {{"csv", "--\x9b\x1b"}, "unknown option '--\\x9b\\x1b'"},
        {{"csv", "wh\tat"}, "unexpected argument 'wh\\tat'"},
        {{"c\nsv"}, "unknown form 'c\\nsv'"},

        {{"png", out, "--direction", "3"}, direction_message("3")},
        {{"png", out, "--direction", "0"}, direction_message("0")},
        {{"png", out, "--direction", "12"}, direction_message("12")},
        {{"png", out, "--direction", "1.0"}, direction_message("1.0")},
        {{"png", out, "--direction", "+2"}, direction_message("+2")},
        {{"png", out, "--direction="}, direction_message("")},

        {{"csv", "--view", "r"}, "--view must be R, T, amplitude or phase, got 'r'"},
        {{"angles", "--view", "T"}, "--view is an option of png and csv"},
        {{"fit", "note.txt", "--k2", "1.5"}, "--k2 is no option of fit: it finds n"},
        {{"fit", "note.txt", "--n2", "gold"}, "--n2 of fit must be a clear medium's index from 1 to 5 or name"},
        {{"fit", "note.txt", "--n1", "1.5", "--n2", "1.3"}, "--n1 and --n2 name the medium known: give one"},
        {{"fit", "note.txt", "--n1", "1.5", "--direction", "2"}, "--direction names air and the medium"},
        {{"fit", "note.txt", "--n2", "1.5", "--n2-complex"}, "--n2-complex finds the far side"},
        {{"fit", "note.txt", "--floor", "1e"}, "--floor and --ceiling need a reading, got '1e'"},
        {{"fit", "note.txt", "--ceiling", " 1"}, "--floor and --ceiling need a reading, got ' 1'"},
        {{"fit", "note.txt", "--s", ""}, "a run or column needs a name"},
        {{"csv", "--free-angle"}, "--free-angle is an option of fit"},
        {{"png", out, "--columns", "angle,s"}, "--columns is an option of fit"},
        {{"csv", "--n1", "0.99"}, "--n1 must be a number from 1 to 5 with at most four decimals"},
        {{"csv", "--n1", "gold"}, "--n1 must be a number from 1 to 5 with at most four decimals"},
        {{"csv", "--n1", "1.51234"}, "--n1 must be a number from 1 to 5 with at most four decimals"},
        {{"csv", "--n2", "10.0001", "--k2", "1"}, "--n2 must be a number from 0.01 to 10"},
        {{"csv", "--n2", "tin"}, "--n2 must be a number from 0.01 to 10"},
        {{"csv", "--n2", "0.5"}, "n2 must be from 1 to 5 (from 0.01 to 10 with k2 above 0)"},
        {{"csv", "--n2", "7"}, "n2 must be from 1 to 5 (from 0.01 to 10 with k2 above 0)"},
        {{"csv", "--k2", "20.5"}, "--k2 must be a number from 0 to 20"},
        {{"csv", "--k2", "-1"}, "--k2 must be a number from 0 to 20"},
        {{"csv", "--n2", "gold", "--k2", "1"}, "--k2 is given by the medium named in --n2"},
        {{"csv", "--n", "1.50", "--n2", "1.6"}, "--n and --direction name the chart's media"},
        {{"angles", "--direction", "2", "--n1", "1.6"}, "--n and --direction name the chart's media"},
        {{"png", out, "--data", "lab.csv", "--n2", "1.6"}, "--data draws measurements over the chart of air"},
        {{"png", out, "--data", "lab.csv", "--view", "phase"}, "--data draws measurements over the R view only"},

        // The ray picture's options belong to it; --angle to angles too.
        {{"png", out, "--view", "ray"}, "--view must be R, T, amplitude, phase or rays, got 'ray'"},
        {{"csv", "--view", "rays"}, "--view rays is a picture: an option of png"},
        {{"png", out, "--view", "rays"}, "--view rays needs --angle ANGLE, the angle of incidence from 0 to 90"},
        {{"png", out, "--angle", "30"}, "--angle is the angle of incidence of png --view rays, of the views spectrum"},
        {{"png", out, "--view", "phase", "--angle", "30"}, "--angle is the angle of incidence of png --view rays"},
        {{"png", out, "--polarisation", "s"}, "--polarisation is an option of png --view rays"},
        {{"png", out, "--view", "rays", "--angle", "30", "--polarisation", "x"},
         "--polarisation must be unpolarised, s, p or both, got 'x'"},
        {{"png", out, "--view", "rays", "--angle", "30", "--polarisation", "S"},
         "--polarisation must be unpolarised, s, p or both, got 'S'"},
        {{"png", out, "--view", "rays", "--angle", "30", "--data", "lab.csv"},
         "--data draws measurements over the R view only, not over --view rays"},
        {{"csv", "--angle", "30"}, "--angle is the angle of incidence of png --view rays, of the views spectrum"},
        {{"angles", "--polarisation", "s"}, "--polarisation is an option of png --view rays"},
        {{"template", "--angle", "30"}, "--angle is no option of template"},
        {{"angles", "--angle", "90.5"}, "--angle must be an angle of incidence from 0 to 90 degrees, a plain decimal, got '90.5'"},
        {{"angles", "--angle", "-0"}, "--angle must be an angle of incidence from 0 to 90 degrees, a plain decimal, got '-0'"},
        {{"angles", "--angle", "1e1"}, "--angle must be an angle of incidence from 0 to 90 degrees"},
        {{"angles", "--angle", ""}, "--angle must be an angle of incidence from 0 to 90 degrees"},
        {{"angles", "--angle", "30", "--angle", "40"}, "--angle is given more than once"},
        {{"png", out, "--view", "rays", "--angle", "30", "--n", "1.5", "--n2", "1.6"},
         "--n and --direction name the chart's media"},

        {{"csv", "extra"}, "unexpected argument 'extra'"},
        {{"png", out, "second.png"}, "unexpected argument 'second.png'"},
        {{"png"}, "png needs the output FILE"},
        {{"png", "--direction", "2"}, "png needs the output FILE"},
        {{"png", ""}, "the output FILE is an empty name"},
    };
    // The checks in the loop are all EXPECT, so a failing row does not stop those after it.
    for (const BadArgs& c : cases) {
        // The command line for a failure's output, each argument in quotes so that an empty one or
        // one with blanks can still be made out.
        std::string shown = "reflectance-export";
        // Cut to 80 characters for the sake of the row with 100000 digits, which would flood the
        // output.
        for (const std::string& a : c.args)
            shown += " '" + a.substr(0, 80) + "'";
        // The trace holds to the end of this turn of the loop and goes with each check below that
        // fails.
        SCOPED_TRACE(shown);
        // A new request for each row, so that nothing set by one command line is there when the
        // next is parsed.
        exporter::Request request;
        // The returned text is the whole verdict: empty means accepted, as the tests below rely
        // on. A row accepted by mistake gives "" here and fails the next check, since no expected
        // message is empty.
        const std::string problem = exporter::parse_args(c.args, request);
        // Compares just the first c.message.size() characters. A problem shorter than that is
        // compared as it is and differs, so there is no need to check its length first.
        EXPECT_EQ(problem.compare(0, c.message.size(), c.message), 0) << problem;
        // The prefix check can't see a line break that comes after the expected start, so the
        // whole message is searched.
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        // Counted in bytes, so the ellipsis of a cut value takes three in UTF-8. The failure text
        // is cut to the same 280, or a value let through whole would be printed in full.
        EXPECT_LT(problem.size(), 280u) << "a long line: " << problem.substr(0, 280);
        // A raw escape character could steer the terminal that shows the message; it has to appear
        // as the four characters \x1b.
        EXPECT_EQ(problem.find('\x1b'), std::string::npos) << problem;
    }
}

// What the media options give: the chart's pair from --n and --direction, any two media from
// --n1, --n2 and --k2 with the chart's start for those not given, and named media with their k.
TEST(ExportArgs, MediaAndViews)
{
    // A command line that is accepted and what the request must hold after it. The chart flag
    // follows from the options used, not from the media they give: 1.51 into 1 by --n1 and --n2 is
    // not the chart, while 1.5 into 1 by --n and --direction is.
    struct Case {
        std::vector<std::string> args;
        // In the order n1, n2, k2: the light's side, the far side, and the far side's extinction
        // coefficient.
        model::Media media;
        bool chart;
        model::View view;
    };
    // Options not given keep their start: "--k2 2" alone leaves 1 and 1.33 and changes only k2.
    // Direction 2 puts the medium on the light's side, so --n 1.50 becomes {1.5, 1, 0}. A metal's
    // name fills two fields, silver giving n2 0.056 and k2 4.276. Equal indices on both sides are
    // accepted.
    const Case cases[] = {
        {{"csv"}, {1, 1.33, 0}, true, model::View::reflectance},
        {{"csv", "--n", "1.50", "--direction", "2", "--view", "phase"}, {1.5, 1, 0}, true, model::View::phase},
        {{"csv", "--n1", "1.51", "--n2", "1"}, {1.51, 1, 0}, false, model::View::reflectance},
        {{"csv", "--n1", "water", "--n2=crown-glass", "--view=T"}, {1.3317, 1.5151, 0}, false,
         model::View::transmittance},
        {{"png", "out.png", "--n2", "silver", "--view", "amplitude"}, {1, 0.056, 4.276}, false,
         model::View::amplitude},
        {{"angles", "--n2", "0.05", "--k2", "3.5"}, {1, 0.05, 3.5}, false, model::View::reflectance},
        {{"angles", "--k2", "2"}, {1, 1.33, 2}, false, model::View::reflectance},
        {{"csv", "--n1", "1.5", "--n2", "1.5"}, {1.5, 1.5, 0}, false, model::View::reflectance},
        // As the page's fields take them: the Japanese names (水, 銀), letter case, aluminum,
        // full-width digits (１．５, ３), blanks around a value (the ideographic space too).
        {{"csv", "--n1", "\xe6\xb0\xb4", "--n2", "\xe9\x8a\x80"}, {1.3317, 0.056, 4.276}, false,
         model::View::reflectance},
        {{"csv", "--n1", "\xef\xbc\x91\xef\xbc\x8e\xef\xbc\x95", "--n2=1 "}, {1.5, 1, 0}, false,
         model::View::reflectance},
        {{"angles", "--n2", "Gold"}, {1, 0.1834, 3.4332}, false, model::View::reflectance},
        {{"angles", "--n1", "Crown-Glass", "--n2", "aluminum"}, {1.5151, 1.37, 7.62}, false,
         model::View::reflectance},
        {{"angles", "--n2", "\t0.05\xe3\x80\x80", "--k2", "\xef\xbc\x93.5"}, {1, 0.05, 3.5}, false,
         model::View::reflectance},
    };
    for (const Case& c : cases) {
        exporter::Request r;
        // A refused row leaves nothing worth comparing, so ASSERT ends the whole test here, rows
        // after it included. The last argument names the row in the output, which needs every row
        // to have at least one.
        ASSERT_EQ(exporter::parse_args(c.args, r), "") << c.args.back();
        // Exact equality on doubles is meant: a value typed as text, in full-width digits too,
        // must become the same double as the literal in the table.
        EXPECT_EQ(r.media.n1, c.media.n1) << c.args.back();
        EXPECT_EQ(r.media.n2, c.media.n2) << c.args.back();
        EXPECT_EQ(r.media.k2, c.media.k2) << c.args.back();
        EXPECT_EQ(r.chart, c.chart) << c.args.back();
        // Rows without --view expect reflectance, so this also holds the default in place.
        EXPECT_EQ(r.view, c.view) << c.args.back();
    }
}

// The ray picture's request: its angle as --at reads angles, its light, its marks, any media.
TEST(ExportArgs, TheRayPicture)
{
    // The light is unpolarised in rows that give no --polarisation, and the angle is a plain
    // double because every row here gives one.
    struct Case {
        std::vector<std::string> args;
        double angle;
        model::RayPolarisation light;
        model::Media media;
    };
    // The media options work as for the other views: --n 1.01 with --direction 2 gives {1.01, 1,
    // 0}, and gold brings its k2. Both ends, 0 and 90.000, are accepted, and "-" is taken as the
    // FILE, not as an option. The last row gives an angle to the angles form, which asks for no
    // picture.
    const Case cases[] = {
        {{"png", "out.png", "--view", "rays", "--angle", "45"}, 45, model::RayPolarisation::unpolarised, {1, 1.33, 0}},
        {{"png", "out.png", "--angle=56.309932", "--view=rays", "--polarisation", "p", "--n", "1.5"}, 56.309932,
         model::RayPolarisation::p, {1, 1.5, 0}},
        {{"png", "-", "--view", "rays", "--angle", "0", "--polarisation=both", "--n1", "1.5", "--n2", "1"}, 0,
         model::RayPolarisation::both, {1.5, 1, 0}},
        {{"png", "out.png", "--view", "rays", "--angle", "90.000", "--n2", "gold", "--polarisation", "s"}, 90,
         model::RayPolarisation::s, {1, 0.1834, 3.4332}},
        {{"png", "out.png", "--view", "rays", "--angle", "81.9", "--polarisation", "unpolarised", "--direction", "2",
          "--n", "1.01"},
         81.9, model::RayPolarisation::unpolarised, {1.01, 1, 0}},
        {{"angles", "--angle", "0.0001"}, 0.0001, model::RayPolarisation::unpolarised, {1, 1.33, 0}},
    };
    for (const Case& c : cases) {
        // Needs three arguments in every row; the shortest, the angles one, has exactly three.
        SCOPED_TRACE(c.args[2]);
        exporter::Request r;
        ASSERT_EQ(exporter::parse_args(c.args, r), "");
        // Every png row here asks for --view rays, so the form alone tells what to expect: the
        // angles row has an angle but must not turn into a ray picture.
        EXPECT_EQ(r.rays, c.args[0] == "png");
        // Has to come before the dereference below, which is undefined on an empty optional. The
        // optional also keeps an angle of 0, which one row gives, apart from no angle at all.
        ASSERT_TRUE(r.angle.has_value());
        EXPECT_EQ(*r.angle, c.angle);
        EXPECT_EQ(r.polarisation, c.light);
        EXPECT_EQ(r.media.n1, c.media.n1);
        EXPECT_EQ(r.media.n2, c.media.n2);
        EXPECT_EQ(r.media.k2, c.media.k2);
    }
    // The other side of the rows above: a png without --view rays and --angle must leave both
    // unset.
    exporter::Request r;
    ASSERT_EQ(exporter::parse_args({"png", "out.png", "--n", "1.5"}, r), "");
    EXPECT_FALSE(r.rays);
    EXPECT_FALSE(r.angle.has_value());
}

// A medium's name that is not known: the message lists those that are, the clear ones for --n1.
TEST(ExportArgs, AnUnknownNameListsTheKnownOnes)
{
    // In the order the message lists them, since the search below is for one unbroken phrase.
    const std::string clear = "water, crown-glass, fused-silica, sapphire, diamond";
    // Gold is a known name but no clear medium, so --n1 refuses it just as it refuses tin and
    // offers only the clear names. Each phrase runs from the opening bracket to the refused value,
    // so a name added to the list, dropped or moved fails the row.
    const struct {
        const char* option;
        const char* value;
        std::string names;
    } cases[] = {
        {"--n1", "gold", "name (" + clear + "), got 'gold'"},
        {"--n1", "tin", "name (" + clear + "), got 'tin'"},
        {"--n2", "tin", "name (" + clear + ", aluminium, silver, gold), got 'tin'"},
    };
    for (const auto& c : cases) {
        exporter::Request r;
        const std::string problem = exporter::parse_args({"csv", c.option, c.value}, r);
        // Searched for anywhere, because the message starts with the option and its range of
        // numbers; BadArgumentsGiveOneShortLine checks that start.
        EXPECT_NE(problem.find(c.names), std::string::npos) << problem;
    }
}

// The angles of --at, read to the nearest double once the text lies within 0 to 90.
TEST(ExportArgs, AnglesUpToTheirBound)
{
    // The bound is judged on the text and the value rounded afterwards. 89.99999999999999999 lies
    // below 90 and is accepted, though its nearest double is 90 itself; 90.0000000000000000001 has
    // the same nearest double and is refused in the table of bad arguments. Leading zeros don't
    // count, so 0090 is 90.
    const struct {
        const char* text;
        double angle;
    } cases[] = {
        {"90", 90},         {"90.000000", 90},     {"0090", 90},        {"89.99999999999999999", 90},
        {"0", 0},           {"0.0000", 0},         {"0.0001", 0.0001},  {"0.00005", 0.00005},
        {"89.9999999", 89.9999999}, {"00.5", 0.5}, {"45.123456789", 45.123456789},
    };
    for (const auto& c : cases) {
        std::vector<double> angles;
        EXPECT_EQ(exporter::parse_angles(c.text, angles), "") << c.text;
        // Comparing whole vectors checks the count as well: one item of text must give exactly one
        // angle.
        EXPECT_EQ(angles, std::vector<double>{c.angle}) << c.text;
    }
}

// The help states the n rule as the rule has it: a change of the rule that the text misses fails
// here.
TEST(ExportArgs, HelpStatesTheNRule)
{
    // Must hold the whole phrase. snprintf cuts what does not fit, and a cut phrase would still be
    // found in the help while its end went unchecked.
    char range[128];
    // The run of blanks is the help's own column layout. The help is searched as it stands, not
    // with its blanks joined, so moving that column means changing this text too.
    std::snprintf(range, sizeof range, "--n N            index of refraction of the medium, %.2f to %.2f in steps "
                  "of %.2f (%.2f)", model::n_lowest, model::n_highest, model::n_step, model::n_start);
    EXPECT_NE(std::string(exporter::usage()).find(range), std::string::npos) << range;
    char limits[32];
    // The help names the two limits a second time, in brackets, as "(1.01 or 5.00)" for limits of
    // 1.01 and 5.00; the first check would not notice if only this place were out of date.
    std::snprintf(limits, sizeof limits, "(%.2f or %.2f)", model::n_lowest, model::n_highest);
    EXPECT_NE(std::string(exporter::usage()).find(limits), std::string::npos) << limits;
}

// The help is built from the model's limits, views and names: with them as they are, it says
// word for word what tests/export/help.txt holds.
TEST(ExportArgs, HelpIsTheKnownText)
{
    // Binary, so that no platform translates line ends and the comparison is byte for byte.
    std::ifstream in(REFLECTANCE_SOURCE_DIR "/tests/export/help.txt", std::ios::binary);
    // Stops here if the file can't be opened, rather than comparing the help with an empty text.
    ASSERT_TRUE(in) << "tests/export/help.txt";
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(exporter::usage(), expected.str());
}

// The whole text of a file of the checkout, its line breaks and runs of blanks as one space, so
// that a phrase is found wherever the lines of the document break.
std::string document(const char* path)
{
    std::ifstream in(std::string(REFLECTANCE_SOURCE_DIR "/") + path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so can't be used in a
    // function that returns a string. With the file missing the result is "" and the callers'
    // searches fail as well.
    EXPECT_TRUE(in) << path;
    std::string joined, line;
    // getline drops the line break, so it is put back and then written as a blank. A blank or line
    // break is skipped when the text so far already ends in a blank: "a", two blanks, a line
    // break, a blank and "b" become "a b". Empty lines vanish the same way; tabs are kept as they
    // are.
    while (std::getline(in, line))
        for (const char c : line + "\n")
            if (!(c == ' ' || c == '\n') || joined.empty() || joined.back() != ' ')
                joined += c == '\n' ? ' ' : c;
    return joined;
}

// The help, the man page and the README state the media's limits as model/media.h has them, and
// the man page lists every named medium with its index: a change of the limits or the table that
// a document misses fails here.
TEST(ExportArgs, DocumentsStateTheMediaLimits)
{
    using model::MediaFault;
    // The ranges come as ready text, so the phrases below follow the model's limits without a
    // number written here.
    const std::string n1 = model::media_range(MediaFault::n1), n2 = model::media_range(MediaFault::n2);
    // The true asks for n2's wider range, the one that holds when k2 is above 0.
    const std::string metal = model::media_range(MediaFault::n2, true), k2 = model::media_range(MediaFault::k2);
    // The documents write the count as a word, so it is looked up by number: 4 gives "four
    // decimals". The list ends at six, and media_decimals must stay within it.
    const char* const places[] = {"no", "one", "two", "three", "four", "five", "six"};
    const std::string decimals = std::string(places[model::media_decimals]) + " decimals";
    // The help keeps its line breaks while the man page and the README are joined into one line,
    // so a phrase sought in the help has to stand on a single line there.
    const std::string usage = exporter::usage(), man = document("dist/man/reflectance-export.1.in");
    const std::string readme = document("README.md");
    // The text is a reference to one of the three strings above, which saves copying a whole
    // document for each row and needs them to outlive the table. The README's bound for K2 is the
    // last word of its range, so "from 0 to 20" gives "20".
    const struct {
        const char* where;
        const std::string& text;
        std::string phrase;
    } cases[] = {
        {"help", usage, "index of the light's side, " + n1 + " (1)"},
        {"help", usage, "index of the far side, " + n2 + ", or " + metal + " for a metal"},
        {"help", usage, "extinction coefficient of the far side, " + k2 + " (0)"},
        {"help", usage, "at most " + decimals},
        {"man page", man, "(" + n1 + ", default 1)"},
        {"man page", man, "\\fIN2\\fP from " + n2 + " when \\fIK2\\fP is 0, else from " + metal},
        {"man page", man, "\\fIK2\\fP from " + k2},
        {"man page", man, "at most " + decimals},
        {"README", readme, "index N1 (" + n1 + ")"},
        {"README", readme, "(N2 from " + n2 + ", or from " + metal + " when K2 > 0; K2 up to " +
                               k2.substr(k2.rfind(' ') + 1)},
        {"README", readme, "up to " + decimals},
        {"README", readme, "(n1 from " + n1 + ", n2 from " + n2 + " or from " + metal},
        {"README", readme, "all at " + std::to_string(model::named_media_nanometres) + " nm"},
    };
    for (const auto& c : cases)
        EXPECT_NE(c.text.find(c.phrase), std::string::npos) << c.where << ": " << c.phrase;

    // Goes through the model's own table, so a medium added there fails until the help and the man
    // page have it.
    for (const model::NamedMedium& m : model::named_media) {
        // The blank in front keeps the name from being found as the tail of a longer word.
        EXPECT_NE(usage.find(std::string(" ") + m.name), std::string::npos) << "help: " << m.name;
        // The name as the man page's source spells it, with each hyphen as \-: crown-glass is
        // sought as crown\-glass.
        std::string name;
        for (const char* p = m.name; *p != '\0'; ++p)
            name += *p == '-' ? std::string("\\-") : std::string(1, *p);
        // In the source .TP and .B stand on lines of their own; document() has made the break a
        // blank. The blank after the name makes sure that it ends there and that the index comes
        // next.
        const std::size_t at = man.find(".TP .B " + name + " ");
        // Without a match the position is npos, and the pointer worked out from it below would lie
        // outside the text, so the test stops here.
        ASSERT_NE(at, std::string::npos) << m.name;
        char* end = nullptr;
        // The 8 is the seven characters of ".TP .B " and the blank after the name. For gold that
        // makes 12 past the match, at the first digit of its index.
        const char* value = man.c_str() + at + 8 + name.size();
        // strtod stops at the first character that is no part of the number and leaves end there,
        // which is where the next step looks for k.
        EXPECT_EQ(std::strtod(value, &end), m.n) << m.name;
        const double k = std::strncmp(end, "\\ +\\ ", 5) == 0 ? std::strtod(end + 5, nullptr) : 0;
        EXPECT_EQ(k, m.k) << m.name;
    }
}


// The help, the man page and the README name every view with its CSV header as the views have
// them, and the page has a button for each by its name.
TEST(ExportArgs, DocumentsStateTheViews)
{
    const std::string usage = exporter::usage(), man = document("dist/man/reflectance-export.1.in");
    const std::string readme = document("README.md");
    // Gathers the names in the model's order with a bar between them; the man page's synopsis of
    // --view and the page's buttons are both held against this one string.
    std::string names;
    // Relies on the views being numbered from 0 without a gap, since each is made by a cast from
    // its number.
    for (int k = 0; k < model::view_count; ++k) {
        const auto view = static_cast<model::View>(k);
        const std::string name = model::view_name(view);
        // Made only for its header line; the medium, the direction and the single angle of 45 have
        // no bearing on what is checked.
        const std::string csv = model::view_csv(view, model::air_and(1.5, 1), {45.0});
        // Ends at a carriage return or a line feed, whichever comes first, so the header is right
        // for either kind of line end.
        const std::string header = csv.substr(0, csv.find_first_of("\r\n"));
        names += (k == 0 ? "" : "|") + name;
        SCOPED_TRACE(name);
        // The help pads the name to a column of 11 characters: "phase" gets 6 blanks and
        // "amplitude" 2. A name longer than 11 would make the count wrap round to a huge number
        // and the string throw, so such a name needs a wider column here and in the help.
        EXPECT_NE(usage.find("       " + name + std::string(11 - name.size(), ' ') + header + ":"), std::string::npos);
        // The \% before the header tells troff not to hyphenate the word; it is part of the source
        // text and so of the phrase.
        EXPECT_NE(man.find(".BR \\%" + header + " ."), std::string::npos);
        // The README is asked for this pairing of name and header only from the second view on.
        if (k > 0) {
            EXPECT_NE(readme.find("`" + name + "` (`" + header + "`"), std::string::npos);
        }
    }
    // The closing quote right after the last name makes this the full list: a view missing, added
    // or out of order on the man page is not found.
    EXPECT_NE(man.find(".BI \\-\\-view \" " + names + "\""), std::string::npos) << names;    // The page's buttons, one for each view by its name.
    const std::string page = document("src/web/page/page.html");
    std::string buttons;
    // Starts each search one past the last match, so it moves on through the page and takes the
    // buttons in the order they stand there.
    for (std::size_t at = page.find("data-view=\""); at != std::string::npos; at = page.find("data-view=\"", at + 1)) {
        // The value runs from here to the next quote, so the length passed to substr is that
        // quote's position less this one.
        const std::size_t from = at + std::strlen("data-view=\"");
        buttons += (buttons.empty() ? "" : "|") + page.substr(from, page.find('"', from) - from);
    }
    // One comparison covers the names, their order and their number, so a second button for the
    // same view fails too.
    EXPECT_EQ(buttons, names) << "the page's view buttons";
}

}  // namespace
