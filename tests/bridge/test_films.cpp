// The page's stack of films outside a browser: each preset's state, CSV, probe and colours are
// reflectance-export's own output for the same options; refused texts change nothing; the repeat
// form of the layers' text reads back to the same layers and folds a periodic stack; the slider's
// thickness redraws; any control of today's page goes back to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bridge/core.h"
#include "bridge/films.h"
#include "bridge/page_texts.h"
#include "chart/chart.h"
#include "chart/films.h"
#include "chart/layers.h"
#include "chart/lesson.h"
#include "chart/rays.h"
#include "export/tool.h"
#include "model/repeats.h"
#include "model/state.h"
#include "support/glrecord.h"
#include "support/glutstub.h"

namespace {

std::string exported(const std::vector<std::string>& args)
{
    const tool::Result r = tool::run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

// The export's options of the same stack: the page's texts each as its option.
std::vector<std::string> options_of(const bridge::FilmsText& t)
{
    std::vector<std::string> args;
    const auto add = [&](const char* option, const std::string& value) {
        if (!value.empty())
            args.insert(args.end(), {option, value});
    };
    add("--n1", t.light.empty() ? "1" : t.light);
    std::string layers;
    if (!t.layers.empty()) {
        EXPECT_TRUE(model::expand_repeats(t.layers, layers)) << t.layers;
    }
    add("--layers", layers);
    add("--n2", t.substrate);
    add("--back", t.back);
    const bool spectrum = t.view == "spectrum" || t.view == "spectrum-T";
    const bool thickness = t.view == "thickness" || t.view == "thickness-T";
    if (!spectrum)
        add("--wavelength", t.wavelength);
    if (spectrum || thickness)
        add("--angle", t.angle);
    add("--view", t.view);
    if (thickness) {
        add("--vary", t.vary);
        add("--max-thickness", t.max_thickness);
    }
    return args;
}

// The page's preset under its menu's value.
bridge::FilmsText preset(const std::string& key)
{
    for (int k = 0; k < bridge::films_preset_count; ++k)
        if (bridge::films_presets[k].key == key)
            return bridge::films_preset_texts(bridge::films_presets[k]);
    ADD_FAILURE() << "no preset " << key;
    return {};
}

bridge::FilmsText with_view(bridge::FilmsText t, const char* view)
{
    t.view = view;
    return t;
}

// The page's presets, and a few more views of them.
std::vector<bridge::FilmsText> stacks()
{
    std::vector<bridge::FilmsText> all;
    for (int k = 0; k < bridge::films_preset_count; ++k)
        all.push_back(bridge::films_preset_texts(bridge::films_presets[k]));
    // light, layers, substrate, back, wavelength, angle, view, vary, max_thickness
    all.push_back(with_view(preset("silver"), "spectrum-T"));
    all.push_back({"", "MgF2:99.6", "crown-glass", "", "550", "30", "thickness", "", "500"});
    all.push_back({"", "1.38:100,2.1+0.01i:20", "1.52", "", "", "", "phase", "", ""});
    return all;
}

class BridgeFilms : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_start_state();
        bridge::set_view(model::View::reflectance);  // and without films
        glutstub::display_callback = display, glutstub::redisplays = 0;
    }
    void TearDown() override { bridge::chart_pair(); }
};

TEST_F(BridgeFilms, PresetsAreTheExportsCsv)
{
    for (const bridge::FilmsText& t : stacks()) {
        ASSERT_EQ(bridge::set_films(t), "") << t.layers << " " << t.view;
        std::vector<std::string> args = options_of(t);
        args.insert(args.begin(), "csv");
        EXPECT_EQ(bridge::csv(), exported(args)) << t.layers << " " << t.view;
        EXPECT_TRUE(bridge::films_shown());
        EXPECT_EQ(glutstub::display_callback, bridge::films_pass());
    }
}

// The probe's values are the rows of csv --at, as the page rounds them.
TEST_F(BridgeFilms, ProbeIsTheExportsAt)
{
    const struct {
        bridge::FilmsText texts;
        double at;
        const char* text;
        const char* at_text;
    } cases[] = {{preset("coating"), 550, "probeFilms", "550"},
                 {preset("frustrated"), 120, "probeFilmsT", "120"},
                 {with_view(preset("silver"), "spectrum-T"), 400, "probeFilmsT", "400"}};
    for (const auto& c : cases) {
        const bridge::FilmsText& t = c.texts;
        ASSERT_EQ(bridge::set_films(t), "");
        std::vector<std::string> args = options_of(t);
        args.insert(args.begin(), "csv");
        args.insert(args.end(), {"--at", c.at_text});
        const std::string row = exported(args);
        const std::string values = row.substr(row.find('\n') + 1);
        double a = 0, s = 0, p = 0, r = 0;
        ASSERT_EQ(std::sscanf(values.c_str(), "%lf,%lf,%lf,%lf", &a, &s, &p, &r), 4) << values;
        char want[160];
        std::snprintf(want, sizeof want, R"({"text":"%s","a":"%.1f","s":"%.2f","p":"%.2f","r":"%.2f"})", c.text, a,
                      100 * s, 100 * p, 100 * r);
        EXPECT_EQ(bridge::probe(c.at), want);
    }
}

// The state's colours are those `angles` prints for the stack at its angle.
TEST_F(BridgeFilms, ColoursAreTheExportsAngles)
{
    for (const bridge::FilmsText& t : stacks()) {
        ASSERT_EQ(bridge::set_films(t), "");
        std::vector<std::string> args{"angles", "--n1", t.light.empty() ? "1" : t.light, "--n2", t.substrate};
        std::string layers;
        ASSERT_TRUE(model::expand_repeats(t.layers, layers));
        if (!layers.empty())
            args.insert(args.end(), {"--layers", layers});
        if (!t.back.empty())
            args.insert(args.end(), {"--back", t.back});
        // --wavelength makes the media a stack's as they are read, a name following its data.
        args.insert(args.end(), {"--angle", t.angle.empty() ? "0" : t.angle, "--wavelength", "550"});
        const std::string lines = exported(args);
        const std::string state = bridge::state_json();
        for (const std::string what : {"reflected", "transmitted"}) {
            const std::size_t at = lines.find(what + " colour: ");
            ASSERT_NE(at, std::string::npos) << lines;
            const std::string said = lines.substr(at + what.size() + 9, 7);
            const std::string json = "\"" + what + "\":";
            const std::size_t in = state.find(json);
            ASSERT_NE(in, std::string::npos) << state;
            const std::string shown = state.substr(in + json.size(), 9);
            if (said[0] == '#')
                EXPECT_EQ(shown, "\"" + said + "\"") << t.layers << " " << what;
            else
                EXPECT_EQ(shown.substr(0, 4), "null") << t.layers << " " << what;
        }
    }
}

// A text the export refuses is refused here too, and the films shown stay as they were.
TEST_F(BridgeFilms, RefusedTextsChangeNothing)
{
    ASSERT_EQ(bridge::set_films(preset("coating")), "");
    const std::string before = bridge::state_json();
    glutstub::redisplays = 0;
    const auto with = [](void (*change)(bridge::FilmsText&)) {
        bridge::FilmsText t = preset("coating");
        change(t);
        return t;
    };
    const bridge::FilmsText refused[] = {
        with([](bridge::FilmsText& t) { t.layers = "MgF2"; }),
        with([](bridge::FilmsText& t) { t.layers = "unobtainium:10"; }),
        with([](bridge::FilmsText& t) { t.layers = "MgF2:-1"; }),
        with([](bridge::FilmsText& t) { t.layers = "(MgF2:10x2"; }),
        with([](bridge::FilmsText& t) { t.layers = "(MgF2:10)x0"; }),
        with([](bridge::FilmsText& t) { t.layers = "(MgF2:10)x201"; }),
        with([](bridge::FilmsText& t) { t.layers = "(MgF2:10)x2MgF2:1"; }),
        with([](bridge::FilmsText& t) { t.layers = "((MgF2:10)x2)x2"; }),
        with([](bridge::FilmsText& t) { t.light = "gold"; }),
        with([](bridge::FilmsText& t) { t.light = "0.5"; }),
        with([](bridge::FilmsText& t) { t.substrate = "glass"; }),
        with([](bridge::FilmsText& t) { t.substrate = "gold"; t.back = "1"; }),
        with([](bridge::FilmsText& t) { t.view = "Spectrum"; }),
        with([](bridge::FilmsText& t) { t.view = "thickness"; t.vary = "2"; }),
        with([](bridge::FilmsText& t) { t.view = "R"; t.wavelength = "100"; }),
        with([](bridge::FilmsText& t) { t.view = "R"; t.wavelength = "2500"; }),
        with([](bridge::FilmsText& t) { t.angle = "91"; }),
    };
    for (const bridge::FilmsText& t : refused)
        EXPECT_NE(bridge::set_films(t), "") << t.light << " " << t.layers << " " << t.substrate << " " << t.view;
    EXPECT_EQ(bridge::state_json(), before);
    EXPECT_EQ(glutstub::redisplays, 0);
}

// A flat JSON object of strings, as the refusals are: its keys and their values.
std::map<std::string, std::string> flat_json(const std::string& json)
{
    std::map<std::string, std::string> values;
    std::string key, text;
    bool in = false, is_key = true;
    for (std::size_t k = 1; k < json.size(); ++k) {
        const char c = json[k];
        if (in && c == '\\')
            text += json[++k];
        else if (c == '"' && (in = !in) == false)
            (is_key ? key : values[key]) = text, is_key = !is_key;
        else if (c == '"')
            text.clear();
        else if (in)
            text += c;
    }
    return values;
}

// The page's text under `key` in one language, its limits filled in as the page receives it.
std::string page_text(const std::string& key, bool ja)
{
    const std::string json = bridge::page_texts_json();
    const std::size_t en = json.find(R"(},"en":{)");
    const std::size_t at = json.find("\"" + key + "\":\"", ja ? 0 : en);
    if (at == std::string::npos || (ja && at > en))
        return "";
    std::string text;
    for (std::size_t k = at + key.size() + 4; k < json.size() && json[k] != '"'; ++k)
        text += json[k] == '\\' ? json[++k] : json[k];
    return text;
}

// Each refusal of the films is a text of the page's table, whole in both languages once its
// blanks are filled from the refusal's values: the text refused quoted, no option of the command
// line, and the Japanese in Japanese.
TEST_F(BridgeFilms, RefusalsInThePagesLanguage)
{
    const auto with = [](void (*change)(bridge::FilmsText&)) {
        bridge::FilmsText t = preset("coating");
        change(t);
        return t;
    };
    const struct {
        bridge::FilmsText texts;
        const char* key;
        std::map<std::string, std::string> values;
        const char* ja;  // a piece of the Japanese text, its limits filled in
    } cases[] = {
        {with([](bridge::FilmsText& t) { t.view = "Spectrum"; }), "filmsBadView", {{"got", "Spectrum"}}, "一覧"},
        {with([](bridge::FilmsText& t) { t.light = "gold"; }), "filmsBadLight", {{"got", "gold"}}, "1〜5 の数"},
        {with([](bridge::FilmsText& t) { t.substrate = "glass"; }), "filmsBadSubstrate", {{"got", "glass"}},
         "0.01〜10、k は 20 まで"},
        {with([](bridge::FilmsText& t) { t.substrate = "MgF2*1.1"; }), "filmsBadSubstrate", {{"got", "MgF2*1.1"}},
         "媒質の名前"},
        {with([](bridge::FilmsText& t) { t.light = "water*1.1"; }), "filmsBadLight", {{"got", "water*1.1"}}, "1〜5 の数"},
        {with([](bridge::FilmsText& t) { t.back = "0.5"; }), "filmsBadBack", {{"got", "0.5"}}, "裏面の先は 1〜5"},
        {with([](bridge::FilmsText& t) { t.back = "water*1.1"; }), "filmsBadBack", {{"got", "water*1.1"}}, "裏面の先は 1〜5"},
        {with([](bridge::FilmsText& t) { t.substrate = "gold"; t.back = "1"; }), "filmsAbsorbingSlab", {}, "厚い板"},
        {with([](bridge::FilmsText& t) { t.layers = "((MgF2:10)x2)x2"; }), "filmsBadRepeat", {}, "N は 1〜200"},
        {with([](bridge::FilmsText& t) { t.layers = "(MgF2:10)x200,MgF2:1"; }), "filmsManyLayers", {}, "200 層まで"},
        {with([](bridge::FilmsText& t) { t.layers = "MgF2:10,,1.5:3"; }), "filmsEmptyLayer", {{"item", "2"}}, "層 2 が空"},
        {with([](bridge::FilmsText& t) { t.layers = "MgF2:10,MgF2"; }), "filmsNoColon", {{"item", "2"}, {"got", "MgF2"}},
         "「:」"},
        {with([](bridge::FilmsText& t) { t.layers = "unobtainium:10"; }), "filmsBadMedium",
         {{"item", "1"}, {"got", "unobtainium"}}, "crown-glass"},
        {with([](bridge::FilmsText& t) { t.layers = "1.5:1,1.5+2:1"; }), "filmsBadMedium", {{"item", "2"}, {"got", "1.5+2"}},
         "N+Ki"},
        {with([](bridge::FilmsText& t) { t.layers = "MgF2*2.5:10"; }), "filmsBadMedium", {{"item", "1"}, {"got", "MgF2*2.5"}},
         "N+Ki"},
        {with([](bridge::FilmsText& t) { t.layers = "MgF2:10,1.5:-3"; }), "filmsBadThickness", {{"item", "2"}, {"got", "-3"}},
         "0〜100000 nm"},
        {with([](bridge::FilmsText& t) { t.layers = "MgF2:1.23456"; }), "filmsBadThickness",
         {{"item", "1"}, {"got", "1.23456"}}, "小数第4位まで"},
        {with([](bridge::FilmsText& t) { t.view = "R"; t.wavelength = "100"; }), "filmsBadWavelength", {{"got", "100"}},
         "200〜2000 nm"},
        {with([](bridge::FilmsText& t) { t.layers = "TiO2:10"; t.view = "R"; t.wavelength = "300"; }), "filmsOutsideData",
         {{"nm", "300"}, {"medium", "TiO2"}, {"ja", "酸化チタン"}, {"lowest", "430"}, {"highest", "1530"}},
         "酸化チタン (TiO2) のデータは 430〜1530 nm"},
        {with([](bridge::FilmsText& t) { t.angle = "91"; }), "filmsBadAngle", {{"got", "91"}}, "0〜90°"},
        {with([](bridge::FilmsText& t) { t.view = "thickness"; t.vary = "1.5"; }), "filmsBadVary", {{"got", "1.5"}},
         "1〜200"},
        {with([](bridge::FilmsText& t) { t.view = "thickness"; t.max_thickness = "0"; }), "filmsBadMax", {{"got", "0"}},
         "100000 nm まで"},
        {with([](bridge::FilmsText& t) { t.view = "thickness"; t.vary = "2"; }), "filmsNoSuchLayer",
         {{"vary", "2"}, {"count", "1"}}, "層 2 がありません (層は 1 層"},
    };
    for (const auto& c : cases) {
        const std::map<std::string, std::string> refused = flat_json(bridge::set_films(c.texts));
        SCOPED_TRACE(c.key);
        ASSERT_EQ(refused.count("text"), 1U);
        EXPECT_EQ(refused.at("text"), c.key);
        std::map<std::string, std::string> values = refused;
        values.erase("text");
        EXPECT_EQ(values, c.values);
        for (const bool ja : {true, false}) {
            std::string text = page_text(c.key, ja);
            ASSERT_NE(text, "") << ja;
            for (const auto& [name, value] : values)
                for (std::size_t at; (at = text.find("{" + name + "}")) != std::string::npos;)
                    text.replace(at, name.size() + 2, value);
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
            EXPECT_EQ(text.find("--"), std::string::npos) << text;
            if (values.count("got")) {
                EXPECT_NE(text.find((ja ? "「" : "“") + values["got"] + (ja ? "」" : "”")), std::string::npos) << text;
            }
            if (ja) {
                EXPECT_NE(text.find(c.ja), std::string::npos) << text;
            }
        }
    }
}

// Each preset is named by a text of the page's table in both languages, under a value of its own,
// its texts FilmsText's in its order, as the page reads them too.
TEST_F(BridgeFilms, PresetsAreNamedAndWrittenForThePage)
{
    std::vector<std::string> keys;
    for (int k = 0; k < bridge::films_preset_count; ++k) {
        const bridge::FilmsPreset& p = bridge::films_presets[k];
        const bridge::FilmsText t = bridge::films_preset_texts(p);
        EXPECT_EQ(t.light + "|" + t.layers + "|" + t.substrate + "|" + t.back + "|" + t.wavelength + "|" + t.angle +
                      "|" + t.view + "|" + t.vary + "|" + t.max_thickness,
                  std::string(p.texts[0]) + "|" + p.texts[1] + "|" + p.texts[2] + "|" + p.texts[3] + "|" + p.texts[4] +
                      "|" + p.texts[5] + "|" + p.texts[6] + "|" + p.texts[7] + "|" + p.texts[8])
            << p.key;
        for (const bool ja : {true, false})
            EXPECT_NE(page_text(p.name, ja), "") << p.name << " " << ja;
        EXPECT_EQ(std::count(keys.begin(), keys.end(), p.key), 0) << p.key;
        keys.push_back(p.key);
    }
    const std::string json = bridge::films_presets_json();
    EXPECT_EQ(json.substr(0, 12), R"({"coating":{)");
    EXPECT_NE(json.find(R"("bragg":{"name":"presetBragg","texts":["","(TiO2:51.9,SiO2:94.3)x10","crown-glass","",)"
                        R"("550","","spectrum","",""]})"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("frustrated":{"name":"presetFrustrated","texts":["crown-glass","1:200","crown-glass",)"
                        R"("","550","45","thickness-T","1","1000"]})"),
              std::string::npos)
        << json;
    EXPECT_EQ(json.substr(json.size() - 3), "]}}");
}

// The repeat form reads back to the layers written out, and a periodic stack folds into it; any
// stack folds to a text that expands to itself.
TEST_F(BridgeFilms, RepeatsExpandAndFold)
{
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"MgF2:99.6", "MgF2:99.6"},
        {"(TiO2:51.9,SiO2:94.3)x2", "TiO2:51.9,SiO2:94.3,TiO2:51.9,SiO2:94.3"},
        {"1.5:10,(2:5)x3,1.5:10", "1.5:10,2:5,2:5,2:5,1.5:10"},
        {"(a:1)x1,(b:2)x2", "a:1,b:2,b:2"},
    };
    for (const auto& c : cases) {
        std::string expanded;
        ASSERT_TRUE(model::expand_repeats(c.text, expanded)) << c.text;
        EXPECT_EQ(expanded, c.expanded);
    }
    std::vector<std::string> bragg;
    for (int k = 0; k < 10; ++k)
        bragg.insert(bragg.end(), {"TiO2:51.9", "SiO2:94.3"});
    EXPECT_EQ(model::folded_repeats(bragg), "(TiO2:51.9,SiO2:94.3)x10");
    const std::vector<std::vector<std::string>> stacks = {
        {}, {"a:1"}, {"a:1", "a:1"}, {"a:1", "b:2", "a:1", "b:2", "c:3"}, {"c:3", "a:1", "a:1", "a:1", "b:2", "b:2"}};
    for (const auto& items : stacks) {
        std::string joined, expanded;
        for (const std::string& item : items)
            joined += (joined.empty() ? "" : ",") + item;
        ASSERT_TRUE(model::expand_repeats(model::folded_repeats(items), expanded));
        EXPECT_EQ(expanded, joined) << model::folded_repeats(items);
    }
}

// The slider's thickness is the stack's, redrawn, and the CSV follows it; outside the limits or
// for no such layer nothing changes.
TEST_F(BridgeFilms, SliderSetsOneLayersThickness)
{
    bridge::FilmsText t = preset("coating");
    ASSERT_EQ(bridge::set_films(t), "");
    glutstub::redisplays = 0;
    ASSERT_TRUE(bridge::set_layer_thickness(1, 120));
    EXPECT_GT(glutstub::redisplays, 0);
    EXPECT_EQ(bridge::csv(),
              exported({"csv", "--n1", "1", "--layers", "MgF2:120", "--n2", "crown-glass", "--view", "spectrum"}));
    EXPECT_NE(bridge::state_json().find(R"("thickness":["120"])"), std::string::npos);
    glutstub::redisplays = 0;
    for (const auto& bad : {std::pair<int, double>{0, 10}, {2, 10}, {1, -1}, {1, 100001}})
        EXPECT_FALSE(bridge::set_layer_thickness(bad.first, bad.second));
    EXPECT_EQ(glutstub::redisplays, 0);
}

// The views by name choose the films' view while they are shown; the keys, the media and the
// chart's pair go back to today's page, its state without films and its pass.
TEST_F(BridgeFilms, TodaysControlsGoBack)
{
    const std::string today = bridge::state_json();
    for (int control = 0; control < 4; ++control) {
        ASSERT_EQ(bridge::set_films(preset("slide")), "");
        EXPECT_TRUE(bridge::set_view(std::string("spectrum")));
        EXPECT_NE(bridge::state_json().find(R"("view":"spectrum")"), std::string::npos);
        EXPECT_FALSE(bridge::set_view(std::string("rays")));
        switch (control) {
        case 0: bridge::chart_pair(); break;
        case 1: bridge::step_n(0), bridge::key('+'), bridge::key('-'); break;
        case 2: bridge::set_direction(1); break;
        case 3: bridge::set_view(model::View::reflectance); break;
        }
        EXPECT_FALSE(bridge::films_shown()) << control;
        EXPECT_EQ(bridge::state_json(), today) << control;
        EXPECT_EQ(glutstub::display_callback, display) << control;
        EXPECT_EQ(lesson_rows, nullptr);
        EXPECT_EQ(lesson_media_line, nullptr);
    }
}

}  // namespace

namespace {

// The films' texts from a link's parts, as the page hands them on.
bridge::FilmsText texts_of_link(const std::string& fragment)
{
    bridge::FilmsText t;
    const std::pair<const char*, std::string bridge::FilmsText::*> keys[] = {
        {"n1", &bridge::FilmsText::light},          {"layers", &bridge::FilmsText::layers},
        {"n2", &bridge::FilmsText::substrate},      {"back", &bridge::FilmsText::back},
        {"wl", &bridge::FilmsText::wavelength},     {"deg", &bridge::FilmsText::angle},
        {"view", &bridge::FilmsText::view},         {"vary", &bridge::FilmsText::vary},
        {"max", &bridge::FilmsText::max_thickness}};
    for (std::size_t start = 0; start <= fragment.size();) {
        const std::size_t end = std::min(fragment.find('&', start), fragment.size());
        const std::string part = fragment.substr(start, end - start);
        const std::size_t eq = part.find('=');
        for (const auto& k : keys)
            if (part.substr(0, eq) == k.first)
                t.*k.second = part.substr(eq + 1);
        start = end + 1;
    }
    return t;
}

// The link of the films shown reads back as a link, and opens the same stack and view; it stays
// within 300 bytes for every preset and for the longest stack of six layers, its language,
// marks and the ray picture's longest parts beside it.
TEST_F(BridgeFilms, LinkKeepsTheStack)
{
    const std::string item = "9.9999+19.9999i:99999.9999";
    const bridge::FilmsText longest{"4.9999", item + "," + item + "," + item + "," + item + "," + item + "," + item,
                                    "9.9999", "4.9999", "1999.9999", "89.9999", "thickness-T", "6", "99999.9999"};
    std::vector<bridge::FilmsText> cases = stacks();
    cases.push_back(longest);
    cases.push_back({"", "MgF2:100,MgF2:100,1.5:3,1.5:3,1.5:3,MgF2:100,MgF2:100", "1.52", "", "", "", "R", "", ""});
    cases.push_back({"", "(MgF2*1.000122:611.9547,TiO2*0.5:3)x2,MgF2:10", "1.52", "", "550", "", "spectrum", "", ""});
    cases.push_back({"フッ化マグネシウム", "フッ化マグネシウム:10.5", "クラウンガラス", "", "", "", "T", "", ""});
    for (const bridge::FilmsText& t : cases) {
        ASSERT_EQ(bridge::set_films(t), "") << t.layers;
        const std::string csv = bridge::csv(), state = bridge::state_json();
        const std::string link = bridge::films_link();
        const std::string beside = "&marks=1&rays=1&angle=89.9&pol=both&lang=en";
        EXPECT_LE(link.size() + beside.size(), 300U) << link;
        EXPECT_EQ(bridge::link_json(link + beside).substr(0, 10), R"({"ok":true)") << link;
        bridge::chart_pair();
        ASSERT_EQ(bridge::set_films(texts_of_link(link)), "") << link;
        EXPECT_EQ(bridge::csv(), csv) << link;
        EXPECT_EQ(bridge::films_link(), link);
    }
    EXPECT_EQ(bridge::films_link(), "n1=MgF2&layers=MgF2:10.5&n2=crown-glass&view=T");  // names as the export's
    ASSERT_EQ(bridge::set_films(preset("bragg")), "");
    EXPECT_EQ(bridge::films_link(), "layers=(TiO2:51.9,SiO2:94.3)x10&n2=crown-glass&wl=550&view=spectrum");
    bridge::chart_pair();
    EXPECT_EQ(bridge::films_link(), "");
}

// A link of films is refused whole when any part is one set_films() refuses, or beside n, dir
// or k2, the keys' pair's and today's media's parts; the ray picture's parts stand beside it
// under their own rule.
TEST_F(BridgeFilms, LinkOfFilmsRefused)
{
    for (const char* fragment :
         {"layers=MgF2", "layers=(MgF2:1)x0", "view=spectrum&n=1.5", "layers=MgF2:1&dir=1", "layers=&k2=1",
          "view=thickness", "layers=MgF2:1&wl=100", "layers=MgF2:1&deg=90.5", "view=spectrum&angle=45", "layers=MgF2:1&rays=2",
          "layers=MgF2:1&rays=1&angle=90.5", "layers=MgF2:1&pol=p", "n2=gold&back=1&layers=",
          "view=Spectrum", "layers=1:1&vary=1.5", "layers=1:1&layers=1:1"})
        EXPECT_EQ(bridge::link_json(fragment), R"({"ok":false})") << fragment;
    EXPECT_EQ(bridge::link_json("view=spectrum-T&n2=gold"), R"({"ok":true,"view":"spectrum-T","n2":"gold"})");
    EXPECT_EQ(bridge::link_json("view=T&n2=gold"), R"({"ok":true,"view":"T","n2":"gold"})");
    EXPECT_EQ(bridge::link_json("layers=MgF2:1&view=spectrum&rays=1&angle=30&pol=p"),
              R"({"ok":true,"layers":"MgF2:1","view":"spectrum","rays":"1","angle":"30","pol":"p"})");
}

// The ray picture beside the films' views draws the stack shown, through its layers at the films'
// wavelength, as png --view rays --layers does; without films, the two media again.
TEST_F(BridgeFilms, RayPictureDrawsTheStackShown)
{
    ASSERT_EQ(bridge::set_films(preset("coating")), "");
    rays_stack = nullptr;
    bridge::show_rays(true);
    glutstub::display_callback();
    ASSERT_EQ(rays_stack, &bridge::films_stack());
    EXPECT_EQ(rays_stack->layers.size(), 1U);
    EXPECT_EQ(rays_nm, 550);
    // A link's angle, which a spectrum's probe could not give.
    for (const auto& [picked, drawn] : {std::pair{30.0, 30.0}, {95.0, 90.0}, {-1.0, 0.0}}) {
        bridge::pick_rays_angle(picked);
        glutstub::display_callback();
        EXPECT_EQ(rays_angle, drawn) << picked;
    }

    bridge::chart_pair();
    rays_stack = nullptr;
    glutstub::display_callback();
    EXPECT_EQ(rays_stack, nullptr) << "air and one medium: the two media's picture";
    bridge::show_rays(false);
}

// The probe's amber lines in the pass the page shows: their count, for each colour call of the
// probe's own colour.
int amber_lines()
{
    glrecord::clear();
    glutstub::display_callback();
    int amber = 0;
    for (const glrecord::Call& c : glrecord::calls())
        amber += c.op == glrecord::op_color && c.d[0] == 1.0 && c.d[1] == 0.75 && c.d[2] == 0.0 ? 1 : 0;
    return amber;
}

// The probe over the films' charts: its line at the value picked on each view, within the view's
// range; the ray picture follows an angle but never a wavelength or a thickness; a view of
// another abscissa leaves no line where the value would mean something else.
TEST_F(BridgeFilms, ProbeLineOnEveryViewAndThePictureFollowsAnglesOnly)
{
    const struct {
        bridge::FilmsText texts;
        double at, kept;  // asked, and where the line stands
        bool angle;       // the ray picture follows it
    } cases[] = {
        {preset("coating"), 550, 550, false},
        {preset("coating"), 100, 380, false},
        {with_view(preset("coating"), "spectrum-T"), 900, 780, false},
        {preset("frustrated"), 120, 120, false},
        {with_view(preset("frustrated"), "thickness"), 1200, 1000, false},
        {with_view(preset("coating"), "R"), 33.3, 33.3, true},
        {with_view(preset("coating"), "phase"), 95, 90, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.texts.view << " at " << c.at);
        ASSERT_EQ(bridge::set_films(c.texts), "");
        bridge::show_rays(true);
        bridge::pick_rays_angle(20);
        EXPECT_EQ(amber_lines(), 0) << "no probe: no line";
        bridge::probe(c.at);
        EXPECT_TRUE(probe_shown);
        EXPECT_EQ(probe_angle, c.kept);
        EXPECT_EQ(amber_lines(), 1);
        EXPECT_EQ(rays_angle, c.angle ? c.kept : 20);
        bridge::probe_off();
        EXPECT_EQ(amber_lines(), 0);
        bridge::show_rays(false);
    }
    // The line of a wavelength goes with a view against a thickness, the angle's line with a
    // spectrum, and the spectrum's with the films.
    ASSERT_EQ(bridge::set_films(preset("coating")), "");
    bridge::probe(550);
    ASSERT_EQ(bridge::set_films(with_view(preset("coating"), "thickness")), "");
    EXPECT_FALSE(probe_shown);
    EXPECT_EQ(amber_lines(), 0);
    ASSERT_EQ(bridge::set_films(with_view(preset("coating"), "R")), "");
    bridge::probe(40);
    ASSERT_EQ(bridge::set_films(preset("coating")), "");
    EXPECT_FALSE(probe_shown);
    bridge::probe(600);
    ASSERT_TRUE(bridge::set_layer_thickness(1, 120));
    EXPECT_TRUE(probe_shown) << "the same view of another stack keeps the line";
    bridge::chart_pair();
    EXPECT_FALSE(probe_shown);
}

// The calls of one display pass, as the recorder keeps them.
std::vector<glrecord::Call> calls_of(void (*pass)())
{
    glrecord::clear();
    pass();
    return glrecord::calls();
}
bool same_calls(const std::vector<glrecord::Call>& a, const std::vector<glrecord::Call>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const glrecord::Call& x, const glrecord::Call& y) {
        return x.op == y.op && std::equal(std::begin(x.i), std::end(x.i), std::begin(y.i)) &&
               std::equal(std::begin(x.d), std::end(x.d), std::begin(y.d));
    });
}

// With the ray picture shown the page's pass is the films' chart, then the picture, whichever
// was shown first and after the stack changes.
TEST_F(BridgeFilms, PictureBesideFilmsKeepsTheirChart)
{
    for (const bool rays_first : {false, true}) {
        SCOPED_TRACE(rays_first ? "the picture first" : "the films first");
        if (rays_first)
            bridge::show_rays(true);
        ASSERT_EQ(bridge::set_films(preset("coating")), "");
        bridge::show_rays(true);
        for (const double nm : {99.6, 120.0}) {
            ASSERT_TRUE(bridge::set_layer_thickness(1, nm));
            const std::vector<glrecord::Call> chart = calls_of(bridge::films_pass());
            std::vector<glrecord::Call> both = calls_of(glutstub::display_callback);
            ASSERT_GT(both.size(), chart.size()) << "the picture follows the chart";
            both.resize(chart.size());
            EXPECT_TRUE(same_calls(both, chart)) << nm;
        }
        bridge::show_rays(false);
        EXPECT_EQ(glutstub::display_callback, bridge::films_pass());
        bridge::chart_pair();
    }
}

// A drag on the ray picture beside a spectrum or the fringes sets the stack's angle of incidence
// and the picture's: the chart is then the export's at that angle, and the link keeps it. Beside
// a view against the angle the drag is the probe's, as without films.
TEST_F(BridgeFilms, DragOnThePictureSetsTheStacksAngle)
{
    for (const char* view : {"spectrum", "thickness-T"}) {
        SCOPED_TRACE(view);
        bridge::FilmsText t = with_view(preset("coating"), view);
        ASSERT_EQ(bridge::set_films(t), "");
        ASSERT_TRUE(bridge::set_layer_thickness(1, 120));  // the slider's thickness stays
        bridge::show_rays(true);
        glutstub::redisplays = 0;
        ASSERT_TRUE(bridge::drag_rays_angle(36.9));
        EXPECT_GE(glutstub::redisplays, 1);
        EXPECT_EQ(bridge::films_degrees(), 36.9);
        glutstub::display_callback();
        EXPECT_EQ(rays_angle, 36.9);
        t.layers = "MgF2:120";
        t.angle = "36.9";
        std::vector<std::string> args = options_of(t);
        args.insert(args.begin(), "csv");
        EXPECT_EQ(bridge::csv(), exported(args));
        EXPECT_NE(bridge::films_link().find("&deg=36.9&"), std::string::npos) << bridge::films_link();
        ASSERT_TRUE(bridge::drag_rays_angle(95));
        EXPECT_EQ(bridge::films_degrees(), 90);
        bridge::show_rays(false);
    }
    ASSERT_EQ(bridge::set_films(with_view(preset("coating"), "R")), "");
    EXPECT_FALSE(bridge::drag_rays_angle(30));
    EXPECT_EQ(bridge::films_degrees(), 0);
    bridge::chart_pair();
    EXPECT_FALSE(bridge::drag_rays_angle(30));
}

}  // namespace
