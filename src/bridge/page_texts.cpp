// One table of the page's texts: Japanese and English side by side, under the key the page looks
// them up by.
#include "bridge/page_texts.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "lab/measurements.h"
#include "model/media.h"
#include "model/n_rule.h"

namespace bridge {

namespace {

constexpr PageText table[] = {
    {"title", "光の反射率 (Fresnelの式)", "Reflectance of light (Fresnel's equations)"},
    {"ended", "プログラムは終了しました。", "The program has ended."},
    {"restart", "もう一度始める", "Start again"},
    {"siteUpdated", "新しい版を入れました。ページを開き直すと使えます。", "A new version is installed; open the page again to use it."},
    {"current", "現在:", "Now:"},
    {"direction", "方向", "direction"},
    {"direction1", "[1] 空中→物質中", "[1] air → medium"},
    {"direction2", "[2] 物質中→空中", "[2] medium → air"},
    {"field", "n =", "n ="},
    {"apply", "設定", "Set"},
    {"bad", "{lowest}〜{highest} の数を小数第2位までで入力してください。",
     "Enter a number from {lowest} to {highest} with at most two decimals."},
    {"long", "{max} 文字までで入力してください。", "At most {max} characters."},
    {"good", "設定しました。", "Set."},
    {"normal", "垂直入射の反射率", "Reflectance at normal incidence"},
    {"brewster", "ブリュースター角", "Brewster's angle"},
    {"critical", "臨界角", "Critical angle"},
    {"png", "図を PNG で保存", "Save chart as PNG"},
    {"csv", "曲線を CSV で保存", "Save curves as CSV"},
    {"probe", "入射角を選ぶ", "Pick an angle"},
    {"dataFile", "測定値 (CSV)", "Measurements (CSV)"},
    {"dataClear", "測定値を消す", "Remove the measurements"},
    {"dataSheet", "空の測定シート (CSV)", "Empty measurement sheet (CSV)"},
    {"dataLarge", "ファイルが {fileLimit} を超えています。", "The file is larger than {fileLimit}."},
    {"dataLoaded", "{c} 行の測定値を読みました。", "{c} rows of measurements read."},
    {"dataMore", "ほか {c} 行 (図とフィットにはすべて使っています)", "and {c} rows more (all are drawn and fitted)"},
    {"angle", "角度", "angle"},
    {"fitApply", "n = {n} にする", "Set n = {n}"},
    {"probeText", "{a}°: Rs {s} %, Rp {p} %, R {r} %, T {t} %", "{a}°: Rs {s} %, Rp {p} %, R {r} %, T {t} %"},
    {"fullscreen", "全画面", "Full screen"},
    {"scale", "画面に合わせる", "Scale to screen"},
    {"marks", "目盛りと補助線", "Teaching marks"},
    {"copyLink", "リンクをコピー", "Copy link"},
    {"linkCopied", "この状態へのリンクをコピーしました。", "A link to this state is copied."},
    {"linkBad", "リンクの指定 ({f}) が読めないため、最初の状態で開きました。",
     "The link's state ({f}) could not be read, so the page opened at the start."},
    {"keyup", "屈折率 n を {step} 増やす", "raise the index of refraction n by {step}"},
    {"keydown", "屈折率 n を {step} 減らす", "lower n by {step}"},
    {"key1", "光が空中から物質中へ", "light from air into the medium"},
    {"key2", "光が物質中から空中へ", "light from the medium into air"},
    {"keyquit", "終了", "end the program"},
    {"keytab", "ボタンや入力欄へ移動 (Enter か Space で押す)",
     "move between the buttons and fields (Enter or Space presses a button)"},
    {"keyprobe", "入射角のスライダー (← → Home End) か、図の上のポインターや指で、その角度の反射率と透過率",
     "the angle slider (← → Home End), or a pointer or finger over the plot: the reflectances and transmittance at that angle"},
    {"colourS", "青: s 偏光 (⊥偏光)", "blue: s-polarised light (⊥)"},
    {"colourP", "赤: p 偏光 (∥偏光)", "red: p-polarised light (∥)"},
    {"colourAverage", "紫: 平均 (偏光していない光)", "purple: the average (unpolarised light)"},
    {"chart", "入射角に対する光の反射率のグラフ (青 s 偏光、赤 p 偏光、紫 平均)。",
     "Chart of the reflectance of light against the angle of incidence (blue s-polarised, red p-polarised, purple the average)."},
    {"stateText", "n = {n}、方向 {dir}。垂直入射の反射率 {normal} %、ブリュースター角 {brewster}°",
     "n = {n}, direction {dir}. Reflectance at normal incidence {normal} %, Brewster's angle {brewster}°"},
    {"criticalText", "、臨界角 {critical}°", ", critical angle {critical}°"},
    {"probeLabel", "選んだ入射角 {probe}。", "Picked angle {probe}."},
    {"fitLabel", "測定値のフィット: {fit}。", "Fit of the measurements: {fit}."},
    {"marksLabel", "目盛りと補助線を表示中。", "Teaching marks shown."},
    {"view", "表示する量", "Quantity shown"},
    {"viewR", "反射率 R", "Reflectance R"},
    {"viewT", "透過率 T", "Transmittance T"},
    {"viewAmplitude", "振幅反射係数 r", "Amplitude r"},
    {"viewPhase", "位相", "Phase"},
    {"media", "2つの媒質 (n1 の側から光が入射)", "Any two media (light comes from n1's side)"},
    {"mediaNames", "媒質の名前でも入力できます (633 nm の値): {clear}。n2 には金属 {metals} も (κ2 もその値に)。",
     "Or type a medium's name (values at 633 nm): {clear}; for n2 also the metals {metals} (which give κ2 too)."},
    {"mediaApply", "設定", "Set"},
    {"chartPair", "空気と物質に戻る", "Back to air and one medium"},
    {"badN1", "n1 は {mediaLowest}〜{mediaHighest} の数 (小数第4位まで) か、透明な媒質の名前 ({names}) で入力してください。",
     "n1: enter a number from {mediaLowest} to {mediaHighest} with at most four decimals, or a clear medium's name: {names}."},
    {"badN2", "n2 は {absorbingLowest}〜{absorbingHighest} の数 (κ2 が 0 なら {mediaLowest}〜{mediaHighest}、小数第4位まで) か、媒質の名前 ({names}) で入力してください。",
     "n2: enter a number from {absorbingLowest} to {absorbingHighest} ({mediaLowest} to {mediaHighest} when κ2 is 0) with at most four decimals, or a medium's name: {names}."},
    {"badK2", "κ2 は 0〜{kHighest} の数を小数第4位までで入力してください。", "κ2: enter a number from 0 to {kHighest} with at most four decimals."},
    {"namedK2", "κ2 は n2 に名前で選んだ媒質が決めます。κ2 の欄を空にしてください。",
     "κ2 comes with the medium named in n2: leave the κ2 field empty."},
    {"mediaText", "n1 = {n1}、n2 = {n2}、κ2 = {k2}", "n1 = {n1}, n2 = {n2}, κ2 = {k2}"},
    {"principal", "主入射角 (Rp が最小)", "Principal angle (least Rp)"},
    {"colourDifference", "紫: 位相差 (p − s)", "purple: the difference p − s"},
    {"keypair", "n と方向のキーやボタンは、ほかの媒質を表示中なら空気と物質の組に戻します (表示する量はそのまま)",
     "the keys and buttons of n and the direction go back from other media to air and one medium (the quantity shown stays)"},
    {"keyview", "表示する量はそのボタンで、2つの媒質は n1・n2・κ2 の欄 (数か媒質の名前) で設定 (Enter で設定)",
     "the quantity shown by its buttons, and any two media in the n1, n2 and κ2 fields (a number or a medium's name; Enter sets them)"},
    {"probeT", "{a}°: Ts {s} %, Tp {p} %, T {r} %", "{a}°: Ts {s} %, Tp {p} %, T {r} %"},
    {"probeAmplitude", "{a}°: rs = {s} {si}i, rp = {p} {pi}i", "{a}°: rs = {s} {si}i, rp = {p} {pi}i"},
    {"probePhase", "{a}°: φs {s}°, φp {p}°, φp − φs {d}°", "{a}°: φs {s}°, φp {p}°, φp − φs {d}°"},
    {"chartView", "入射角に対する{view}のグラフ (青 s 偏光、赤 p 偏光)。",
     "Chart of {view} against the angle of incidence (blue s-polarised, red p-polarised)."},
    {"lessonText", "{view}、{media}", "{view}, {media}"},
    // The stack of thin films.
    {"films", "薄膜", "Thin films"},
    {"filmsPreset", "例", "Example"},
    {"filmsPresetNone", "(選ぶ)", "(pick one)"},
    {"presetCoating", "反射防止膜: クラウンガラス上の MgF2 (550 nm で λ/4)", "Anti-reflection coat: quarter-wave MgF2 on crown glass at 550 nm"},
    {"presetSoap", "シャボン膜 300 nm", "Soap film, 300 nm"},
    {"presetOil", "水の上の油 (n 1.47、400 nm)", "Oil of n 1.47, 400 nm, on water"},
    {"presetBragg", "誘電体多層膜ミラー: TiO2/SiO2 の λ/4 対 10 組 (550 nm)", "Bragg mirror: 10 quarter-wave TiO2/SiO2 pairs at 550 nm"},
    {"presetFrustrated", "全反射の妨害: クラウンガラス | 空気の隙間 | クラウンガラス、45°", "Frustrated total reflection: crown glass | air gap | crown glass at 45°"},
    {"presetSilver", "ガラス上の銀 15 nm", "15 nm of silver on glass"},
    {"presetSlide", "スライドガラス (裏面も反射)", "A microscope slide, its back face too"},
    {"presetGold", "金の表面、波長に対して", "Bare gold against the wavelength"},
    {"filmsLight", "光の側 n1", "Light's side n1"},
    {"filmsSubstrate", "基板 n2", "Substrate n2"},
    {"filmsBack", "裏面の先 (空欄: 裏面なし)", "Beyond the back face (empty: none)"},
    {"filmsWavelength", "波長 (nm)", "Wavelength (nm)"},
    {"filmsAngle", "入射角 (°)", "Angle of incidence (°)"},
    {"filmsVary", "厚さを変える層", "Layer whose thickness varies"},
    {"filmsMax", "厚さの上限 (nm)", "Largest thickness (nm)"},
    {"filmsLayers", "層 (光の側から)", "Layers, from the light's side"},
    {"filmsMedium", "媒質", "Medium"},
    {"filmsThickness", "厚さ (nm)", "Thickness (nm)"},
    {"filmsAdd", "層を加える", "Add a layer"},
    {"filmsUp", "上へ", "Up"},
    {"filmsDown", "下へ", "Down"},
    {"filmsRemove", "除く", "Remove"},
    {"filmsApply", "薄膜を表示", "Show the films"},
    {"filmsOff", "薄膜をやめる", "No films"},
    {"filmsSlider", "層 {k} の厚さ", "Thickness of layer {k}"},
    {"filmsSliderLayer", "スライダーの層", "Slider's layer"},
    {"filmsReflected", "反射光の色", "Reflected colour"},
    {"filmsTransmitted", "透過光の色", "Transmitted colour"},
    {"filmsNoColour", "色なし: {why}", "no colour: {why}"},
    {"filmsGood", "表示しました。", "Shown."},
    {"filmsBad", "表示できません: {why}", "Cannot show it: {why}"},
    {"filmsText", "薄膜: {line}。{view}。反射光の色 {reflected}、透過光の色 {transmitted}。",
     "Thin films: {line}. {view}. Reflected colour {reflected}, transmitted colour {transmitted}."},
    {"viewSpectrum", "波長に対する反射率 R", "Reflectance R against the wavelength"},
    {"viewSpectrum-T", "波長に対する透過率 T", "Transmittance T against the wavelength"},
    {"viewThickness", "層の厚さに対する反射率 R", "Reflectance R against a layer's thickness"},
    {"viewThickness-T", "層の厚さに対する透過率 T", "Transmittance T against a layer's thickness"},
    {"probeFilms", "{a}: Rs {s} %, Rp {p} %, R {r} %", "{a}: Rs {s} %, Rp {p} %, R {r} %"},
    {"probeFilmsT", "{a}: Ts {s} %, Tp {p} %, T {r} %", "{a}: Ts {s} %, Tp {p} %, T {r} %"},
    // What the page puts texts together with: the end of a sentence, and of one before another;
    // a list's separator; a named medium and its index as the lists show them; a reading; the
    // sign of an imaginary part; a text cut short.
    {"stop", "。", "."},
    {"stopThen", "。", ". "},
    {"listComma", "、", ", "},
    {"mediumName", "{ja} {name}", "{name}"},
    {"mediumOption", "{ja} {index}", "{index}"},
    {"percentReading", "{name} {value} %", "{name} {value} %"},
    {"angleReading", "{name} {value}°", "{name} {value}°"},
    {"positive", "+ {x}", "+ {x}"},
    {"negative", "− {x}", "− {x}"},
    {"cut", "{text}…", "{text}…"},
    {"dir1", "1 (空中→物質中)", "1 (air → medium)"},
    {"dir2", "2 (物質中→空中)", "2 (medium → air)"},
};

// The program's limits that texts state, filled in as the JSON is written: the page fills the
// other blanks.
struct Limit {
    std::string blank;
    std::string value;
};

// A limit as the texts write it: "1", "0.01"; the keys' step with the two decimals of n.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string step()
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", model::n_step);
    return text;
}

const std::vector<Limit>& limits()
{
    static const std::vector<Limit> all = {
        {"{mediaLowest}", number(model::media_n_lowest)},
        {"{mediaHighest}", number(model::media_n_highest)},
        {"{absorbingLowest}", number(model::absorbing_n_lowest)},
        {"{absorbingHighest}", number(model::absorbing_n_highest)},
        {"{kHighest}", number(model::k_highest)},
        {"{step}", step()},
        {"{fileLimit}", std::to_string(lab::max_measurement_bytes >> 20) + " MiB"},
    };
    return all;
}

// A text as a JSON string, its limits filled in: the table's texts hold no control characters,
// only quotes and backslashes to escape.
void append_json(std::string& out, const char* text)
{
    std::string filled = text;
    for (const Limit& limit : limits())
        for (std::size_t at = filled.find(limit.blank); at != std::string::npos;
             at = filled.find(limit.blank, at + limit.value.size()))
            filled.replace(at, limit.blank.size(), limit.value);
    out += '"';
    for (const char c : filled) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

std::string language_json(const char* PageText::*language)
{
    std::string out = "{";
    for (const PageText& text : table) {
        if (out.size() > 1)
            out += ',';
        append_json(out, text.key);
        out += ':';
        append_json(out, text.*language);
    }
    return out + "}";
}

}  // namespace

const PageText* page_texts_begin()
{
    return std::begin(table);
}

const PageText* page_texts_end()
{
    return std::end(table);
}

std::string page_texts_json()
{
    return R"({"ja":)" + language_json(&PageText::ja) + R"(,"en":)" + language_json(&PageText::en) + "}";
}

}  // namespace bridge
