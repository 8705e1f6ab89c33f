// The page's core outside a browser: the state as JSON from the start and after the controls,
// the media taken and each fault refused without a change, the pass shown for each view, the
// probe's values, and a file of measurements with the fit of it. The numbers are the textbook's
// (support/textbook.h) or reflectance-export's own output for the same request.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/core.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/rays.h"
#include "export/tool.h"
#include "model/state.h"
#include "support/glrecord.h"
#include "support/glutstub.h"
#include "support/textbook.h"

namespace {

const double degrees = 180 / 3.14159265358979323846;

std::string figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "\"%.2f\"", value);
    return text;
}

// The value of `key` in the JSON, as written (a string with its quotes), the first after `after`.
std::string field(const std::string& json, const std::string& key, const std::string& after = "")
{
    const std::size_t from = after.empty() ? 0 : json.find(after);
    const std::size_t at = json.find("\"" + key + "\":", from);
    if (from == std::string::npos || at == std::string::npos)
        return "<no " + key + ">";
    const std::size_t start = at + key.size() + 3;
    const std::size_t end = json.find_first_of(",}", start);
    return json.substr(start, end - start);
}

// The export's standard output for these arguments.
std::string exported(const std::vector<std::string>& args)
{
    const tool::Result r = tool::run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

class BridgeCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_start_state();
        bridge::chart_pair();
        bridge::set_view(model::View::reflectance);
        bridge::probe_off();
        bridge::show_marks(false);
        bridge::english(false);
        bridge::clear_data();
        glutstub::display_callback = display;
        glutstub::redisplays = 0;
    }
};

TEST_F(BridgeCore, StartStateIsWaterlikeAirIntoMedium)
{
    const double n = 1.33;
    const double normal = 100 * std::pow((n - 1) / (n + 1), 2);
    const std::string brewster = figure(std::atan(n) * degrees);
    EXPECT_EQ(bridge::state_json(),
              "{\"n\":\"1.33\",\"direction\":1,\"normal\":" + figure(normal) + ",\"brewster\":" + brewster +
                  ",\"critical\":null,\"view\":\"R\",\"media\":false,\"n1\":\"1\",\"n2\":\"1.33\",\"k2\":\"0\","
                  "\"angles\":{\"normal\":" + figure(normal) + ",\"brewster\":" + brewster +
                  ",\"critical\":null,\"principal\":null}}");
}

// The steps of n stop at its limits; the direction turns the media round, Brewster's angle to
// atan(1 / n), and brings the critical angle, in the window's readouts and the media's alike.
TEST_F(BridgeCore, StepsAndDirectionInTheState)
{
    bridge::step_n(17);
    EXPECT_TRUE(bridge::set_direction(2));
    const std::string json = bridge::state_json();
    EXPECT_EQ(field(json, "n"), "\"1.50\"");
    EXPECT_EQ(field(json, "direction"), "2");
    EXPECT_EQ(field(json, "normal"), "\"4.00\"");
    EXPECT_EQ(field(json, "brewster"), figure(std::atan(1 / 1.5) * degrees));
    EXPECT_EQ(field(json, "critical"), figure(std::asin(1 / 1.5) * degrees));
    EXPECT_EQ(field(json, "n1"), "\"1.5\"");
    EXPECT_EQ(field(json, "n2"), "\"1\"");
    EXPECT_EQ(field(json, "brewster", "angles"), figure(std::atan(1 / 1.5) * degrees));
    EXPECT_EQ(field(json, "critical", "angles"), figure(std::asin(1 / 1.5) * degrees));

    EXPECT_FALSE(bridge::set_direction(3));
    EXPECT_FALSE(bridge::set_direction(0));
    EXPECT_EQ(bridge::state_json(), json);

    bridge::step_n(-1000);
    EXPECT_EQ(field(bridge::state_json(), "n"), "\"1.01\"");
    bridge::step_n(1000);
    EXPECT_EQ(field(bridge::state_json(), "n"), "\"5.00\"");
    bridge::key('-');
    EXPECT_EQ(field(bridge::state_json(), "n"), "\"4.99\"");
}

TEST_F(BridgeCore, TypedNIsTakenAsTheExportTakesIt)
{
    EXPECT_TRUE(bridge::set_n("1.5"));
    EXPECT_EQ(field(bridge::state_json(), "n"), "\"1.50\"");
    for (const std::string& refused : {std::string("1.5\0x", 5), std::string("abc"), std::string("5.01"),
                                       std::string("1"), std::string("")}) {
        EXPECT_FALSE(bridge::set_n(refused)) << refused;
        EXPECT_EQ(field(bridge::state_json(), "n"), "\"1.50\"") << refused;
    }
}

// Each fault is named, and a refused set changes nothing, asks for no redisplay and keeps the pass.
TEST_F(BridgeCore, MediaRefusedChangeNothing)
{
    struct Case {
        const char* n1;
        const char* n2;
        const char* k2;
        model::MediaFault fault;
    };
    const Case cases[] = {
        {"abc", nullptr, nullptr, model::MediaFault::n1},
        {"6", nullptr, nullptr, model::MediaFault::n1},
        {nullptr, "glass", nullptr, model::MediaFault::n2},
        {nullptr, "0.5", nullptr, model::MediaFault::n2},
        {nullptr, "1.5", "-1", model::MediaFault::k2},
        {nullptr, "1.5", "25", model::MediaFault::k2},
        {nullptr, "water", "0.1", model::MediaFault::k2_beside_name},
    };
    bridge::set_view(model::View::transmittance);
    void (*const pass)() = glutstub::display_callback;
    const std::string before = bridge::state_json();
    glutstub::redisplays = 0;
    for (const Case& c : cases) {
        const std::string n1 = c.n1 ? c.n1 : "", n2 = c.n2 ? c.n2 : "", k2 = c.k2 ? c.k2 : "";
        EXPECT_EQ(bridge::set_media(c.n1 ? &n1 : nullptr, c.n2 ? &n2 : nullptr, c.k2 ? &k2 : nullptr), c.fault)
            << n1 << " " << n2 << " " << k2;
        EXPECT_EQ(bridge::state_json(), before);
    }
    EXPECT_EQ(glutstub::redisplays, 0);
    EXPECT_EQ(glutstub::display_callback, pass);
}

TEST_F(BridgeCore, MediaTakenAndBackToThePair)
{
    // Glass into water: the lesson's pass, Brewster's and the critical angle of the pair.
    const std::string glass = "1.5", water = "1.33";
    EXPECT_EQ(bridge::set_media(&glass, &water, nullptr), model::MediaFault::none);
    std::string json = bridge::state_json();
    EXPECT_EQ(field(json, "media"), "true");
    EXPECT_EQ(field(json, "n1"), "\"1.5\"");
    EXPECT_EQ(field(json, "n2"), "\"1.33\"");
    EXPECT_EQ(field(json, "brewster", "angles"), figure(std::atan(1.33 / 1.5) * degrees));
    EXPECT_EQ(field(json, "critical", "angles"), figure(std::asin(1.33 / 1.5) * degrees));
    EXPECT_NE(glutstub::display_callback, display);

    // A metal by its name: k2 from the table, a principal angle, no Brewster's angle of zero Rp.
    const std::string gold = "gold";
    EXPECT_TRUE(bridge::medium_named(gold));
    EXPECT_FALSE(bridge::medium_named("glass"));
    EXPECT_EQ(bridge::set_media(nullptr, &gold, nullptr), model::MediaFault::none);
    json = bridge::state_json();
    EXPECT_EQ(field(json, "k2"), "\"3.4332\"");
    EXPECT_NE(field(json, "principal", "angles"), "null");

    // The key of n goes back to air and one medium, at the keys' n, and to the window's chart.
    bridge::key('+');
    json = bridge::state_json();
    EXPECT_EQ(field(json, "media"), "false");
    EXPECT_EQ(field(json, "n"), "\"1.34\"");
    EXPECT_EQ(glutstub::display_callback, display);

    // Air and glass are the window's own chart, at that n, from which the keys go on.
    const std::string air = "1";
    EXPECT_EQ(bridge::set_media(&air, &glass, nullptr), model::MediaFault::none);
    EXPECT_EQ(glutstub::display_callback, display);
    EXPECT_EQ(en, 1.5);
    EXPECT_EQ(mn, 1);
    bridge::step_n(1);
    EXPECT_EQ(field(bridge::state_json(), "n"), "\"1.51\"");
}

// The window's chart in the reflectance view of the keys' pair only; the lesson's pass for every
// other view; a view set again asks for nothing.
TEST_F(BridgeCore, ViewsChooseThePass)
{
    const struct {
        model::View view;
        const char* name;
    } views[] = {{model::View::transmittance, "T"}, {model::View::amplitude, "amplitude"},
                 {model::View::phase, "phase"}, {model::View::reflectance, "R"}};
    for (const auto& v : views) {
        bridge::set_view(v.view);
        EXPECT_EQ(field(bridge::state_json(), "view"), std::string("\"") + v.name + "\"");
        EXPECT_EQ(glutstub::display_callback == display, v.view == model::View::reflectance) << v.name;
    }
    glutstub::redisplays = 0;
    bridge::set_view(model::View::reflectance);
    EXPECT_EQ(glutstub::redisplays, 0);
}

// The page names its views as the export's --view does; any other text is refused and changes
// nothing, a near miss or a name with a NUL after it included.
TEST_F(BridgeCore, ViewsByTheirNames)
{
    for (const char* name : {"T", "amplitude", "phase", "R"}) {
        EXPECT_TRUE(bridge::view_named(name)) << name;
        EXPECT_TRUE(bridge::set_view(std::string(name))) << name;
        EXPECT_EQ(field(bridge::state_json(), "view"), std::string("\"") + name + "\"");
    }
    bridge::set_view(model::View::phase);
    glutstub::redisplays = 0;
    const std::string refused[] = {"", "r", "Phase", "transmittance", "1", std::string("R\0", 2), "R "};
    for (const std::string& name : refused) {
        EXPECT_FALSE(bridge::view_named(name)) << name;
        EXPECT_FALSE(bridge::set_view(name)) << name;
    }
    EXPECT_EQ(field(bridge::state_json(), "view"), "\"phase\"");
    EXPECT_EQ(glutstub::redisplays, 0);
}

// A link's parts come back decoded, in its order; every form the page cannot open is refused
// whole, and reading a link changes nothing in the state.
TEST_F(BridgeCore, LinkPartsOrTheLinkRefused)
{
    const std::string bad = R"({"ok":false})";
    const struct {
        std::string fragment, json;
    } cases[] = {
        {"n=1.52&dir=2", R"({"ok":true,"n":"1.52","dir":"2"})"},
        {"lang=en&marks=1&dir=1&n=2.42", R"({"ok":true,"lang":"en","marks":"1","dir":"1","n":"2.42"})"},
        {"marks=0&lang=ja", R"({"ok":true,"marks":"0","lang":"ja"})"},
        {"view=phase&n1=1&n2=9.9999&k2=12.3456", R"({"ok":true,"view":"phase","n1":"1","n2":"9.9999","k2":"12.3456"})"},
        // n and the media are the appliers' to read: the link only decodes them.
        {"n=1.5x", R"({"ok":true,"n":"1.5x"})"},
        {"n2=%E9%8A%80", R"({"ok":true,"n2":"銀"})"},
        {"n1=%E3%80%801.5%09&n2=a%2Bb%26c%3Dd", R"({"ok":true,"n1":"　1.5\u0009","n2":"a+b&c=d"})"},
        {"n=$'", R"({"ok":true,"n":"$'"})"},
        {"n=%22%5C%7Bf%7D", R"({"ok":true,"n":"\"\\{f}"})"},
        {"n=1.50&lang=%65n", R"({"ok":true,"n":"1.50","lang":"en"})"},
        {"n=", R"({"ok":true,"n":""})"},
        // Unknown, repeated, without "=", or a key that is encoded.
        {"n=1.50&dir=2&x=1", bad}, {"N=1.50", bad}, {"%6E=1.50", bad}, {"n=1.50&n=1.60", bad},
        {"dir=1&dir=1", bad}, {"n", bad}, {"n=1.50&marks", bad}, {"n=1.50&", bad}, {"&n=1.50", bad}, {"", bad},
        // The values each takes.
        {"n=1.50&dir=3", bad}, {"dir=", bad}, {"dir=01", bad}, {"marks=2", bad}, {"marks=true", bad},
        {"lang=fr", bad}, {"n=1.50&lang=", bad}, {"lang=EN", bad},
        {"n=1.52&view=t", bad}, {"n=1.52&view=R%00", bad}, {"view=phase&n=1.5x", R"({"ok":true,"view":"phase","n":"1.5x"})"},
        // Air and one medium, or any two, never both; an index is never empty.
        {"n=1.50&n1=1", bad}, {"n2=1.5&dir=2", bad}, {"k2=0.1&n=1.5", bad},
        {"n1=&n2=1.5", bad}, {"n2=", bad}, {"n1=1&k2=", bad},
        // Escapes: two hex digits, and bytes that make UTF-8.
        {"n=%E0%A4%A", bad}, {"n=%", bad}, {"n=1%2", bad}, {"n=%G0", bad}, {"n=%FF", bad},
        {"n=%C0%80", bad}, {"n=%ED%A0%80", bad}, {"n=%E9%8A", bad}, {"n=%80", bad},
        {"n=%00", R"({"ok":true,"n":"\u0000"})"}, {"n=%f0%9f%98%80", R"({"ok":true,"n":"😀"})"},
        {"n1=%E9%8A%80%", bad}, {std::string(5000, '9'), bad},
        // The ray picture: its angle in tenths of a degree up to 90, its light by name, both only
        // beside the picture itself.
        {"rays=1&angle=56.3&pol=p", R"({"ok":true,"rays":"1","angle":"56.3","pol":"p"})"},
        {"n=1.50&dir=2&rays=1&angle=90&pol=unpolarised",
         R"({"ok":true,"n":"1.50","dir":"2","rays":"1","angle":"90","pol":"unpolarised"})"},
        {"rays=0", R"({"ok":true,"rays":"0"})"}, {"pol=both&rays=1", R"({"ok":true,"pol":"both","rays":"1"})"},
        {"rays=1&angle=0.0", R"({"ok":true,"rays":"1","angle":"0.0"})"},
        {"rays=2", bad}, {"rays=", bad}, {"angle=45", bad}, {"rays=0&angle=45", bad}, {"pol=s", bad},
        {"rays=1&angle=90.1", bad}, {"rays=1&angle=56.25", bad}, {"rays=1&angle=-1", bad},
        {"rays=1&angle=", bad}, {"rays=1&angle=45%00", bad}, {"rays=1&pol=S", bad}, {"rays=1&pol=", bad},
        {"rays=1&angle=45&angle=45", bad},
    };
    const std::string state = bridge::state_json();
    glutstub::redisplays = 0;
    for (const auto& c : cases)
        EXPECT_EQ(bridge::link_json(c.fragment), c.json) << c.fragment;
    EXPECT_EQ(bridge::state_json(), state);
    EXPECT_EQ(glutstub::redisplays, 0);
}

// Rs, Rp, their mean and 1 - R in percent at the probe's angle, kept within 0 to 90 degrees.
TEST_F(BridgeCore, ProbeValuesAreTheTextbooks)
{
    ASSERT_TRUE(bridge::set_n("1.5"));
    struct Case {
        double asked;
        double angle;
        int direction;
    };
    for (const Case& c : {Case{45, 45, 1}, Case{12.5, 12.5, 1}, Case{-5, 0, 1}, Case{200, 90, 1},
                          Case{std::nan(""), 0, 1}, Case{30, 30, 2}, Case{60, 60, 2}}) {
        ASSERT_TRUE(bridge::set_direction(c.direction));
        double s = 0, p = 0;
        if (c.direction == 1)
            textbook::reflectance(1, 1.5, c.angle, s, p);
        else
            textbook::reflectance(1.5, 1, c.angle, s, p);
        char expected[160];
        const double r = (s + p) / 2;
        std::snprintf(expected, sizeof expected,
                      R"({"text":"probeText","a":"%.1f","s":"%.2f","p":"%.2f","r":"%.2f","t":"%.2f"})", c.angle,
                      100 * s, 100 * p, 100 * r, 100 * (1 - r));
        EXPECT_EQ(bridge::probe(c.asked), expected) << c.asked << " in direction " << c.direction;
        EXPECT_TRUE(probe_shown);
        EXPECT_EQ(probe_angle, c.angle);
    }

    // The same angle again draws nothing new; the probe's end does once.
    glutstub::redisplays = 0;
    bridge::probe(60);
    EXPECT_EQ(glutstub::redisplays, 0);
    bridge::probe_off();
    bridge::probe_off();
    EXPECT_EQ(glutstub::redisplays, 1);

    // In the transmittance view, its columns: 1 - Rs, 1 - Rp and their mean.
    ASSERT_TRUE(bridge::set_direction(1));
    bridge::set_view(model::View::transmittance);
    double s = 0, p = 0;
    textbook::reflectance(1, 1.5, 45, s, p);
    char expected[160];
    std::snprintf(expected, sizeof expected, R"({"text":"probeT","a":"45.0","s":"%.2f","p":"%.2f","r":"%.2f"})",
                  100 * (1 - s), 100 * (1 - p), 100 * (1 - (s + p) / 2));
    EXPECT_EQ(bridge::probe(45), expected);

    // The amplitudes and the phases under the names of their texts' blanks: at normal incidence
    // on glass rs = (1 - 1.5) / (1 + 1.5) = -0.2.
    bridge::set_view(model::View::amplitude);
    const std::string amplitude = bridge::probe(0);
    EXPECT_EQ(amplitude.rfind(R"({"text":"probeAmplitude","a":"0.0","s":"-0.2000","si":")", 0), 0U) << amplitude;
    EXPECT_NE(amplitude.find(R"(","p":")"), std::string::npos) << amplitude;
    EXPECT_NE(amplitude.find(R"(","pi":")"), std::string::npos) << amplitude;
    bridge::set_view(model::View::phase);
    EXPECT_EQ(bridge::probe(30).rfind(R"({"text":"probePhase","a":"30.0","s":")", 0), 0U);
    EXPECT_NE(bridge::probe(30).find(R"(","d":")"), std::string::npos);
}

// The page's lists of named media: each with its index, and n1 offered the clear media alone,
// those that the media's reader takes for n1.
TEST_F(BridgeCore, NamedMediaForTheLists)
{
    const std::string json = bridge::named_media_json();
    EXPECT_NE(json.find(R"({"name":"water","ja":"水","n":"1.3317","k":"0","n1":true})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"({"name":"gold","ja":"金","n":"0.1834","k":"3.4332","n1":false})"), std::string::npos);
    for (const model::NamedMedium& m : model::named_media) {
        SCOPED_TRACE(m.name);
        const std::size_t at = json.find(std::string(R"({"name":")") + m.name + "\"");
        ASSERT_NE(at, std::string::npos);
        const std::string entry = json.substr(at, json.find('}', at) + 1 - at);
        EXPECT_EQ(entry.substr(entry.find(R"("n1":)")), std::string(R"("n1":)") + (m.k == 0 ? "true}" : "false}"));
    }
}

// The page's download of the numbers and the sheet are the export's for the same request.
TEST_F(BridgeCore, CsvAndSheetAreTheExports)
{
    bridge::step_n(17);
    ASSERT_TRUE(bridge::set_direction(2));
    EXPECT_EQ(bridge::csv(), exported({"csv", "--n", "1.50", "--direction", "2"}));

    const std::string n1 = "1.5", n2 = "1.33";
    ASSERT_EQ(bridge::set_media(&n1, &n2, nullptr), model::MediaFault::none);
    bridge::set_view(model::View::phase);
    EXPECT_EQ(bridge::csv(), exported({"csv", "--view", "phase", "--n1", "1.5", "--n2", "1.33"}));

    EXPECT_EQ(bridge::sheet(lab::Lang::en), exported({"template", "--lang", "en"}));
    EXPECT_EQ(bridge::sheet(lab::Lang::ja), exported({"template", "--lang", "ja"}));
}

// Measurements of glass (n 1.5, the textbook's values rounded as a student writes them): the rows
// drawn as written, the fit's lines those of reflectance-export fit, its n within the rounding.
// A logger's file of one run in lux, across the normal on a table whose zero is off: refused as
// readings above 1 as the page reads files today; with the options the page's controls will
// set, read and fitted with the zero and the scale free, as reflectance-export fit prints it.
TEST_F(BridgeCore, ALoggersFileWithTheBenchsOptions)
{
    std::string file = "Latest: Angle (\u00b0)\tLatest: Light Intensity (lx)\n";
    for (int k = 0; k <= 36; ++k) {
        const double read = -10 + 2.5 * k;
        double s = 0, p = 0;
        textbook::reflectance(1, 1.6, std::fabs(read + 1.5), s, p);
        char line[64];
        std::snprintf(line, sizeof line, "%.1f\t%.3f\n", read, 300 * (s + p) / 2);
        file += line;
    }
    ASSERT_FALSE(bridge::load_data(file.data(), file.size()));
    lab::ReadOptions read;
    read.any_unit = true;
    lab::FitOptions fit;
    fit.free_scale = true;
    fit.free_angle = true;
    bridge::set_lab_options(read, fit);
    ASSERT_TRUE(bridge::load_data(file.data(), file.size())) << bridge::data_problem();
    EXPECT_EQ(bridge::data_count(), 37);
    tool::TempDir dir;
    const std::string path = dir.path() + "/logger.tsv";
    std::ofstream(path, std::ios::binary) << file;
    bridge::english(true);
    std::string report = exported({"fit", path, "--free-scale", "--free-angle"});
    ASSERT_FALSE(report.empty());
    report.pop_back();
    EXPECT_EQ(bridge::fit(), report);
    EXPECT_NEAR(bridge::fitted_n(), 1.6, 0.005);
    EXPECT_NE(report.find("\u03b80 = 1.499"), std::string::npos) << report;
    bridge::set_lab_options({}, {});
}

TEST_F(BridgeCore, DataFileAndItsFit)
{
    std::string file = "angle (deg),Rs (%),Rp (%),memo\r\n";
    std::vector<std::string> rows;
    for (int angle = 10; angle <= 80; angle += 10) {
        double s = 0, p = 0;
        textbook::reflectance(1, 1.5, angle, s, p);
        char line[64];
        std::snprintf(line, sizeof line, "%d,%.2f,%.2f,\r\n", angle, 100 * s, 100 * p);
        file += line;
        std::snprintf(line, sizeof line, R"(["%d.00","%.2f","%.2f",""])", angle, 100 * s, 100 * p);
        rows.push_back(line);
    }
    const auto listed = [&rows](std::size_t count) {
        std::string json;
        for (std::size_t k = 0; k < count; ++k)
            json += (k > 0 ? "," : "") + rows[k];
        return "[" + json + "]";
    };
    ASSERT_TRUE(bridge::load_data(file.data(), file.size())) << bridge::data_problem();
    EXPECT_EQ(bridge::data_count(), 8);
    EXPECT_EQ(point_count, 8);
    EXPECT_EQ(bridge::data_rows(2), listed(2));
    const std::string all = listed(rows.size());
    EXPECT_EQ(bridge::data_rows(100), all);

    tool::TempDir dir;
    const std::string path = dir.path() + "/glass.csv";
    std::ofstream(path, std::ios::binary) << file;
    bridge::english(true);
    std::string report = exported({"fit", path});
    ASSERT_FALSE(report.empty());
    report.pop_back();  // its last newline
    EXPECT_EQ(bridge::fit(), report);
    EXPECT_NEAR(bridge::fitted_n(), 1.5, 0.005);
    EXPECT_EQ(bridge::fitted_n_text(), "1.50");
    bridge::english(false);
    EXPECT_NE(bridge::fit(), report);  // the page's Japanese

    // A file that cannot be read leaves the points as they were and says why, in either language.
    const std::string unreadable = "no header here\n1,2\n";
    EXPECT_FALSE(bridge::load_data(unreadable.data(), unreadable.size()));
    EXPECT_EQ(bridge::data_count(), 8);
    EXPECT_EQ(bridge::data_rows(100), all);
    const std::string ja = bridge::data_problem();
    bridge::english(true);
    const std::string en = bridge::data_problem();
    EXPECT_FALSE(ja.empty());
    EXPECT_FALSE(en.empty());
    EXPECT_NE(ja, en);

    // Without points there is no fit, and no n.
    bridge::clear_data();
    EXPECT_EQ(bridge::data_count(), 0);
    EXPECT_FALSE(bridge::fit().empty());
    EXPECT_EQ(bridge::fitted_n(), 0);
    EXPECT_EQ(bridge::fitted_n_text(), "");
    EXPECT_EQ(bridge::data_rows(100), "[]");
}

// The ray picture: once shown, the pass draws the chart and then the picture, the page's hook to
// the picture's canvas around the second, with the globals that reflectance-export png --view
// rays sets for the same state: the media shown, the probe's angle, the light and the marks.
namespace calls {
std::vector<std::string> seen;
void select(bool rays)
{
    seen.push_back(rays ? "rays" : "chart");
}
void chart()
{
    seen.push_back("display");
    display();
}
}  // namespace calls

TEST_F(BridgeCore, RaysDrawnAfterTheChartThroughTheHook)
{
    glutstub::display_callback = calls::chart;
    bridge::show_rays(false);
    EXPECT_EQ(glutstub::redisplays, 0) << "not shown: nothing to draw";
    bridge::show_rays(true);
    EXPECT_EQ(glutstub::redisplays, 1);
    ASSERT_NE(glutstub::display_callback, calls::chart);
    ASSERT_NE(glutstub::display_callback, display);

    // The angle last picked stays once the probe's line goes (the 45 degrees before any are the
    // browser's test: the picked angle lasts as long as the page).
    bridge::probe(12.5);
    bridge::probe_off();
    bridge::set_rays_canvas(calls::select);
    calls::seen.clear();
    glrecord::clear();
    glutstub::display_callback();
    EXPECT_EQ(calls::seen, (std::vector<std::string>{"rays", "chart"}));
    std::vector<int> flushes;
    for (const glrecord::Call& c : glrecord::calls())
        if (c.op == glrecord::op_flush)
            flushes.push_back(1);
    EXPECT_EQ(flushes.size(), 2U) << "the chart's frame and the picture's";
    EXPECT_EQ(rays_angle, 12.5);
    EXPECT_EQ(rays_polarisation, model::RayPolarisation::unpolarised);
    EXPECT_FALSE(rays_polarisation_marks);
    EXPECT_EQ(rays_media.n1, 1);
    EXPECT_EQ(rays_media.n2, 1.33);

    // Another angle, the light, the marks and other media.
    bridge::probe(56.3);
    glutstub::redisplays = 0;
    ASSERT_TRUE(bridge::set_rays_light("p"));
    EXPECT_EQ(glutstub::redisplays, 1);
    EXPECT_FALSE(bridge::set_rays_light("P"));
    EXPECT_FALSE(bridge::set_rays_light(std::string("s\0", 2)));
    ASSERT_TRUE(bridge::set_rays_light("p"));
    EXPECT_EQ(glutstub::redisplays, 1) << "the same light again draws nothing";
    bridge::show_marks(true);
    const std::string n1 = "1.5", n2 = "silver";
    ASSERT_EQ(bridge::set_media(&n1, &n2, nullptr), model::MediaFault::none);
    glutstub::display_callback();
    EXPECT_EQ(rays_angle, 56.3);
    EXPECT_EQ(rays_polarisation, model::RayPolarisation::p);
    EXPECT_TRUE(rays_polarisation_marks);
    EXPECT_EQ(rays_media.n1, 1.5);
    EXPECT_GT(rays_media.k2, 0);

    // Hidden again: the pass of the moment alone, the view's.
    bridge::set_view(model::View::phase);
    bridge::show_rays(false);
    calls::seen.clear();
    glutstub::display_callback();
    EXPECT_EQ(calls::seen, std::vector<std::string>{});
    bridge::set_rays_canvas(nullptr);
    ASSERT_TRUE(bridge::set_rays_light("unpolarised"));
}

// A point of the picture gives the angle from the normal of the line from the point of incidence
// to it, on either side, in tenths of a degree; on or below the boundary it is grazing.
TEST_F(BridgeCore, RaysAngleUnderThePointer)
{
    const double x = ray_origin_x, y = ray_origin_y;
    const double tan563 = std::tan(56.3 / degrees);
    const struct {
        double x, y, angle;
    } cases[] = {
        {x, y - 100, 0},   {x - 100, y - 100, 45}, {x + 100, y - 100, 45}, {x - 100 * tan563, y - 100, 56.3},
        {x + 1, y - 1e-9, 90}, {x - 50, y, 90},   {x + 50, y + 80, 90},   {x, y, 90},
        {x - 100 * std::tan(12.34 / degrees), y - 100, 12.3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bridge::rays_angle_at(c.x, c.y), c.angle) << c.x << ", " << c.y;
}

// The picture's numbers for its text alternative: the textbook's at the probe's angle, total
// reflection past the critical angle with the evanescent wave's depth, and a metal.
TEST_F(BridgeCore, RaysNumbersForTheText)
{
    bridge::show_rays(true);
    std::string json = bridge::rays_json();
    EXPECT_EQ(field(json, "shown"), "true");
    EXPECT_EQ(field(json, "light"), "\"unpolarised\"");

    ASSERT_TRUE(bridge::set_n("1.5"));
    bridge::probe(30);
    double s = 0, p = 0;
    textbook::reflectance(1, 1.5, 30, s, p);
    json = bridge::rays_json();
    EXPECT_EQ(field(json, "picked"), "true");
    EXPECT_EQ(field(json, "angle"), "\"30.0\"");
    EXPECT_EQ(field(json, "total"), "false");
    EXPECT_EQ(field(json, "refraction"), figure(std::asin(std::sin(30 / degrees) / 1.5) * degrees));
    EXPECT_EQ(field(json, "rs"), figure(100 * s));
    EXPECT_EQ(field(json, "rp"), figure(100 * p));
    EXPECT_EQ(field(json, "r"), figure(50 * (s + p)));
    EXPECT_EQ(field(json, "t"), figure(100 - 50 * (s + p)));
    EXPECT_EQ(field(json, "depth"), "null");

    ASSERT_TRUE(bridge::set_direction(2));
    bridge::probe(45);
    json = bridge::rays_json();
    EXPECT_EQ(field(json, "total"), "true");
    EXPECT_EQ(field(json, "refraction"), "null");
    EXPECT_EQ(field(json, "r"), "\"100.00\"");
    // The intensity falls as exp(-2 z / delta): delta / lambda = 1 / (2 pi sqrt(n1^2 sin^2 - 1)).
    char depth[32];
    std::snprintf(depth, sizeof depth, "\"%.3f\"",
                  1 / (2 * 3.14159265358979323846 * std::sqrt(2.25 * 0.5 - 1)));
    EXPECT_EQ(field(json, "depth"), depth);

    const std::string n2 = "silver";
    ASSERT_EQ(bridge::set_media(nullptr, &n2, nullptr), model::MediaFault::none);
    json = bridge::rays_json();
    EXPECT_EQ(field(json, "absorbed"), "true");
    EXPECT_NE(field(json, "depth"), "null");
    bridge::show_rays(false);
    EXPECT_EQ(field(bridge::rays_json(), "shown"), "false");
}

}  // namespace
