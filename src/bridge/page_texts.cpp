// One table of the page's texts: Japanese and English side by side, under the key the page looks
// them up by.
#include "bridge/page_texts.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "chart/chart.h"
#include "lab/lab_text.h"
#include "model/decimal.h"
#include "model/film_views.h"
#include "model/media.h"
#include "model/n_rule.h"
#include "model/stack.h"

namespace bridge {

namespace {

// Holds the page's texts in both languages and writes them out as one JSON object per language.
// page_texts_json() has language_json() walk the table twice, and append_json() puts the program's
// limits into each text on the way. A blank named in limits() is filled here, and any other, such
// as {got} or {n}, stays in the text for the page. Keys are looked up by their exact spelling, by
// text_of() as well as by the page, and set_films() names its refusals by them, so a key changes
// together with its users.
constexpr PageText table[] = {
    {"title", title_ja, title_en},
    {"ended", "プログラムは終了しました。", "The program has ended."},
    {"restart", "もう一度始める", "Start again"},
    {"siteUpdated", "新しい版を入れました。ページを開き直すと使えます。", "A new version is installed; open the page again to use it."},
    {"current", "現在:", "Now:"},
    {"direction", "方向", "direction"},
    {"direction1", "[1] {way1}", "[1] {way1}"},
    {"direction2", "[2] {way2}", "[2] {way2}"},
    {"field", "n =", "n ="},
    {"apply", "設定", "Set"},
    {"bad", "{lowest}〜{highest} の数を{nDecimals}までで入力してください。",
     "Enter a number from {lowest} to {highest} with at most {nDecimals}."},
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
    {"dataLarge", "{fileTooLarge}。", "{fileTooLarge}."},
    {"dataLoaded", "{c} 行の測定値を読みました。", "{c} rows of measurements read."},
    runs_refusal,
    counts_refusal,
    reference_medium_refusal,
    spectrum_films_refusal,
    {"dataRuns", "ファイルの測定 (ラン)", "The file's runs"},
    {"dataRunRows", "{name} ({c} 行)", "{name} ({c} rows)"},
    {"runNone", "使わない", "not used"},
    {"runS", "s 偏光", "s light"},
    {"runP", "p 偏光", "p light"},
    {"runUnpolarised", "偏光なし", "unpolarised"},
    {"bench", "フィットの設定", "The fit's options"},
    {"benchScale", "読みの単位は自由 (倍率を求める)", "Readings in any unit (a free scale)"},
    {"benchOffset", "暗いときの読み (オフセット) を求める", "A dark offset of the readings"},
    {"benchAngle", "回転台の角度の零点を求める", "The table's zero of the angle"},
    {"benchRelative", "読みに比例するばらつき", "Scatter in proportion to each reading"},
    {"benchCurve", "当てはめた曲線と換算した点を描く", "Draw the fitted curves, the points as the fit sees them"},
    {"benchFloor", "これ以下の読みは上限として扱う", "Readings at or below: at most"},
    {"benchCeiling", "これ以上の読みは下限として扱う", "Readings at or above: at least"},
    {"benchKnown", "わかっている媒質", "The medium known"},
    {"knownNone", "なし (空気から)", "none (from air)"},
    {"knownN1", "入射側 n1 (プリズムなど)", "the light's side n1 (a prism)"},
    {"knownN2", "反対側 n2", "the far side n2"},
    {"knownMetal", "金属 (n と k を求める)", "a metal (its n and k)"},
    {"benchIndex", "わかっている媒質の屈折率", "Index of the medium known"},
    {"benchApply", "この設定でフィット", "Fit with these options"},
    {"benchLevelBad", "上限・下限には数を入力してください。", "Enter a number for the floor and the ceiling."},
    {"benchIndexBad", "わかっている媒質の屈折率を {mediaLowest}〜{mediaHighest} の数か名前で入力してください。",
     "Enter the known medium's index from {mediaLowest} to {mediaHighest}, or its name."},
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
    {"qr", "QR コードで表示", "Show as QR code"},
    {"qrTitle", "この状態へのリンク", "A link to this state"},
    {"qrLabel", "このリンクの QR コード: {link}", "QR code of the link {link}"},
    {"qrClose", "閉じる", "Close"},
    {"qrPrint", "印刷", "Print"},
    {"qrSite", "公開しているサイトのアドレス", "Address of the site with the page"},
    {"qrSiteApply", "設定", "Set"},
    {"qrNoSite", "このページはこのコンピューターの中から開いているため、そのリンクはスマートフォンでは開けません。生徒が開くサイトのアドレス (https://…) を入力すると、そのサイトでこの状態を開く QR コードを作ります。",
     "This page is opened from this computer itself, so a phone cannot open its link. Enter the address of the site where the class opens the page (https://…), and the code opens this state there."},
    {"qrBadSite", "http:// か https:// で始まるアドレスを入力してください。", "Enter an address that starts with http:// or https://."},
    {"qrLong", "アドレスが長すぎて QR コードにできません。", "The address is too long for a QR code."},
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
    {"stateText", "n = {n}、方向 {dir}。{normalName} {normal} %、{brewsterName} {brewster}°",
     "n = {n}, direction {dir}. {normalName} {normal} %, {brewsterName} {brewster}°"},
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
    {"mediaNames", "媒質の名前でも入力できます ({wavelength} の値): {clear}。n2 には金属 {metals} も (κ2 もその値に)。",
     "Or type a medium's name (values at {wavelength}): {clear}; for n2 also the metals {metals} (which give κ2 too)."},
    {"mediaApply", "設定", "Set"},
    {"chartPair", "空気と物質に戻る", "Back to air and one medium"},
    {"badN1", "n1 は {mediaLowest}〜{mediaHighest} の数 ({mediaDecimals}まで) か、透明な媒質の名前 ({names}) で入力してください。",
     "n1: enter a number from {mediaLowest} to {mediaHighest} with at most {mediaDecimals}, or a clear medium's name: {names}."},
    {"badN2", "n2 は {absorbingLowest}〜{absorbingHighest} の数 (κ2 が 0 なら {mediaLowest}〜{mediaHighest}、{mediaDecimals}まで) か、媒質の名前 ({names}) で入力してください。",
     "n2: enter a number from {absorbingLowest} to {absorbingHighest} ({mediaLowest} to {mediaHighest} when κ2 is 0) with at most {mediaDecimals}, or a medium's name: {names}."},
    {"badK2", "κ2 は 0〜{kHighest} の数を{mediaDecimals}までで入力してください。", "κ2: enter a number from 0 to {kHighest} with at most {mediaDecimals}."},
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
    // A spectrometer's spectrum over the films' spectrum, and the thickness fit on their stack.
    {"spectrum", "スペクトル", "Spectrum"},
    {"spectrumRead", "スペクトルを読みました: {rows} 行、{from}〜{to} nm、{unit}。",
     "Spectrum read: {rows} rows, {from} to {to} nm, {unit}."},
    {"spectrumUnitPercent", "反射率 (%)", "reflectance in %"},
    {"spectrumUnitFraction", "反射率 (割合)", "reflectance as fractions"},
    {"spectrumUnitCounts", "検出器の生の読み (カウント)", "the detector's raw counts"},
    {"spectrumDrawn", "薄膜のスペクトルの図に点を描きました。膜の構成を確かめてからフィットしてください。",
     "Its points are drawn over the films' spectrum: check the stack, then fit."},
    {"spectrumSetStack", "薄膜の欄で膜の構成を表示すると、スペクトルの図に点が描かれます。",
     "Show a stack in the thin films panel to see the points over its spectrum."},
    {"spectrumDark", "暗スペクトル", "Dark spectrum"},
    {"spectrumReference", "参照スペクトル", "Reference spectrum"},
    {"spectrumMedium", "参照の媒質", "Reference's medium"},
    {"spectrumLayer", "フィットする層", "Layer to fit"},
    {"spectrumIndex", "その層の屈折率もフィットする", "Fit its index too"},
    {"spectrumScale", "スケールも求める (読みの単位は自由)", "A free scale (readings in any unit)"},
    {"spectrumFit", "膜厚をフィット", "Fit the thickness"},
    {"spectrumClear", "スペクトルを消す", "Remove the spectrum"},
    // Why the films are not shown, a refusal of set_films() under its key, "{got}" the text refused.
    {"filmsBadView", "表示する量「{got}」は薄膜にはありません。一覧から選んでください。",
     "“{got}” is no quantity of films: pick one from the list."},
    {"filmsBadLight", "光の側 n1 は {mediaLowest}〜{mediaHighest} の数 ({mediaDecimals}まで) か、透明な媒質の名前で入力してください (入力: 「{got}」)。",
     "Light's side n1: enter a number from {mediaLowest} to {mediaHighest} with at most {mediaDecimals}, or a clear medium's name (not “{got}”)."},
    {"filmsBadSubstrate", "基板 n2 は屈折率 N か N+Ki (n は {layerNLowest}〜{layerNHighest}、k は {kHighest} まで、{mediaDecimals}まで) か、媒質の名前 ({filmMedia}) で入力してください (入力: 「{got}」)。",
     "Substrate n2: enter an index N or N+Ki (n from {layerNLowest} to {layerNHighest}, k up to {kHighest}, at most {mediaDecimals}) or a medium's name: {filmMedia} (not “{got}”)."},
    {"filmsBadBack", "裏面の先は {mediaLowest}〜{mediaHighest} の数 ({mediaDecimals}まで) か、透明な媒質の名前で入力してください (入力: 「{got}」)。",
     "Beyond the back face: enter a number from {mediaLowest} to {mediaHighest} with at most {mediaDecimals}, or a clear medium's name (not “{got}”)."},
    {"filmsAbsorbingSlab", "裏面があると基板は厚い板になるため、光を吸収しない基板にしてください (または裏面の先を空欄に)。",
     "With a back face the substrate is a thick slab, which must not absorb: pick a clear substrate, or leave the back face empty."},
    {"filmsBadRepeat", "層の繰り返しは (媒質:厚さ,…)xN の形で、N は 1〜{layersMost}、入れ子にはできません。",
     "Layers repeat a group as (MEDIUM:THICKNESS,…)xN, N from 1 to {layersMost}, not one inside another."},
    {"filmsManyLayers", "層は {layersMost} 層までです。", "At most {layersMost} layers."},
    {"filmsEmptyLayer", "層 {item} が空です。媒質:厚さ の形で入力してください。",
     "Layer {item} is empty: enter it as MEDIUM:THICKNESS."},
    {"filmsNoColon", "層 {item} の「{got}」には、媒質と厚さ (nm) の間の「:」がありません。",
     "Layer {item}, “{got}”, has no “:” between its medium and its thickness in nm."},
    {"filmsBadMedium", "層 {item} の媒質は屈折率 N か N+Ki (n は {layerNLowest}〜{layerNHighest}、k は {kHighest} まで、{mediaDecimals}まで) か、媒質の名前 ({filmMedia}) で入力してください (入力: 「{got}」)。",
     "Layer {item}: enter its medium as an index N or N+Ki (n from {layerNLowest} to {layerNHighest}, k up to {kHighest}, at most {mediaDecimals}) or a medium's name: {filmMedia} (not “{got}”)."},
    {"filmsBadThickness", "層 {item} の厚さは 0〜{thicknessHighest} nm の数 ({mediaDecimals}まで) で入力してください (入力: 「{got}」)。",
     "Layer {item}: enter a thickness from 0 to {thicknessHighest} nm with at most {mediaDecimals} (not “{got}”)."},
    {"filmsBadWavelength", "波長は {spectrumLowest}〜{spectrumHighest} nm の数 ({mediaDecimals}まで) で入力してください (入力: 「{got}」)。",
     "Wavelength: enter a number from {spectrumLowest} to {spectrumHighest} nm with at most {mediaDecimals} (not “{got}”)."},
    {"filmsOutsideData", "{ja} ({medium}) のデータは {lowest}〜{highest} nm で、波長 {nm} nm にはありません。",
     "There are no data of {medium} at {nm} nm: they run from {lowest} to {highest} nm."},
    {"filmsBadAngle", "入射角は 0〜90° の数 ({mediaDecimals}まで) で入力してください (入力: 「{got}」)。",
     "Angle of incidence: enter a number from 0 to 90° with at most {mediaDecimals} (not “{got}”)."},
    {"filmsBadVary", "厚さを変える層は 1〜{layersMost} の層の番号で入力してください (入力: 「{got}」)。",
     "Layer whose thickness varies: enter a layer's number from 1 to {layersMost} (not “{got}”)."},
    {"filmsBadMax", "厚さの上限は 0 より大きく {thicknessHighest} nm までの数 ({mediaDecimals}まで) で入力してください (入力: 「{got}」)。",
     "Largest thickness: enter a number above 0 and up to {thicknessHighest} nm with at most {mediaDecimals} (not “{got}”)."},
    {"filmsNoSuchLayer", "厚さを変える層 {vary} がありません (層は {count} 層です)。",
     "There is no layer {vary} to vary: the stack has {count}."},
    {"filmsNoSpectrum", "{ja} ({medium}) のデータは {lowest}〜{highest} nm で、{from}〜{to} nm にすべての媒質のデータがそろう波長がありません。",
     "No wavelength from {from} to {to} nm has data of every medium: those of {medium} run from {lowest} to {highest} nm."},
    {"viewSpectrum", "波長に対する反射率 R", "Reflectance R against the wavelength"},
    {"viewSpectrum-T", "波長に対する透過率 T", "Transmittance T against the wavelength"},
    {"viewThickness", "層の厚さに対する反射率 R", "Reflectance R against a layer's thickness"},
    {"viewThickness-T", "層の厚さに対する透過率 T", "Transmittance T against a layer's thickness"},
    {"probeFilms", "{a} nm: Rs {s} %, Rp {p} %, R {r} %", "{a} nm: Rs {s} %, Rp {p} %, R {r} %"},
    {"probeFilmsT", "{a} nm: Ts {s} %, Tp {p} %, T {r} %", "{a} nm: Ts {s} %, Tp {p} %, T {r} %"},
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
    // The ray picture beside the chart: its button, the switch where only one of the two fits,
    // its light, the drag that picks its angle, and its text alternative, put together from the
    // light's shares (one light, or s and p) and what becomes of the refracted light.
    {"rays", "光線の図", "Ray picture"},
    {"showRays", "光線の図を見る", "Show the ray picture"},
    {"showChart", "グラフを見る", "Show the chart"},
    {"light", "光", "Light"},
    {"lightUnpolarised", "偏光していない光", "unpolarised"},
    {"lightS", "s 偏光", "s-polarised"},
    {"lightP", "p 偏光", "p-polarised"},
    {"lightBoth", "s と p", "s and p"},
    {"keyrays", "光線の図の上をポインターや指でドラッグして入射角を選ぶ (グラフの線も動きます)",
     "drag a pointer or finger over the ray picture to pick the angle of incidence (the chart's line follows)"},
    {"raysNoProbe", "入射角をまだ選んでいないので、光線の図は 45° で表示しています。",
     "No angle picked yet: the ray picture shows 45°."},
    {"raysText", "光線の図 ({light})、入射角 {a}°。反射光 {reflected}。{refracted}",
     "Ray picture ({light}) at an angle of incidence of {a}°. Reflected light {reflected}. {refracted}"},
    {"raysR", "R {r} %", "R {r} %"},
    {"raysRsp", "Rs {s} %、Rp {p} %", "Rs {s} %, Rp {p} %"},
    {"raysT", "T {r} %", "T {r} %"},
    {"raysTsp", "Ts {s} %、Tp {p} %", "Ts {s} %, Tp {p} %"},
    {"raysRefracted", "屈折光 {shares}、屈折角 {angle}°。", "Refracted light {shares} at {angle}° from the normal."},
    {"raysTotal", "全反射: 屈折光はなく、エバネッセント波が境界から {d} 波長ほどしみ出します。",
     "Total internal reflection: no refracted ray; the evanescent wave reaches about {d} wavelengths past the boundary."},
    {"raysCritical", "臨界角: 屈折光はなく、エバネッセント波は深くまで届きます。",
     "At the critical angle: no refracted ray; the evanescent wave reaches arbitrarily deep."},
    {"raysMetal", "金属: 入った光 ({shares}) は {d} 波長ほどで吸収されます。",
     "A metal: the light that enters ({shares}) is absorbed within about {d} wavelengths."},
    {"dir1", "1 ({way1})", "1 ({way1})"},
    {"dir2", "2 ({way2})", "2 ({way2})"},
};

// The program's limits that texts state, filled in as the JSON is written, in each language's
// words where they differ: the page fills the other blanks.
struct Limit {
    // The blank is kept with both its braces, so a search for it matches that name alone: {n} is
    // not found inside {nDecimals}, and {mediaDecimals} is no match for {mediaNames}.
    std::string blank;
    // The words put into the Japanese texts. They are plain text, not yet escaped for JSON,
    // because append_json() escapes the whole text after filling it.
    std::string ja;
    // The words put into the English texts, and into those of any language other than Japanese,
    // since append_json() only asks whether the language is Japanese.
    std::string en;
};

// A limit as the texts write it: "1", "0.01"; the keys' step with the two decimals of n.
std::string number(double value)
{
    // 32 bytes hold any double in the form used below, which has at most six significant digits, a
    // sign, a point and an exponent.
    char text[32];
    // %g drops trailing zeros and a bare point, so 10.0 is written "10" and 2.50 "2.5". It keeps
    // six significant digits: a limit of 1.234567 would read "1.23457", and one of 1000000 would
    // read "1e+06", so a limit outside that form needs another format to be stated exactly.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Separate from number() because the step keeps its trailing zeros: a step of 0.1 reads "0.10"
// here, where number() would give "0.1".
std::string step()
{
    // snprintf is given the size and cuts a longer text rather than write past the end; a step of
    // ordinary size needs only a few of these characters.
    char text[32];
    // Two decimals are fixed here and do not follow model::n_decimals. A step finer than 0.01
    // would be rounded in the text, 0.001 reading "0.00", so this format has to change along with
    // such a step.
    std::snprintf(text, sizeof text, "%.2f", model::n_step);
    return text;
}

// The decimals a number may have: "小数第4位" in Japanese, "four decimals" in English.
Limit decimals(const char* blank, int places)
{
    // The two languages need different words, which is why same() will not do. The Japanese names
    // the last decimal place and the texts add まで after the blank, while the English texts put "at
    // most" before it: 4 places give "小数第4位まで" and "at most four decimals".
    return {blank, "小数第" + std::to_string(places) + "位", model::decimals_in_words(places)};
}

// The reader's refusal of a large file as a sentence of the page's, begun with a capital.
Limit too_large()
{
    // The note is taken from the lab's words, so that the page and the lab's own messages state
    // the same refusal. The copy is not const because its first letter may change below.
    std::string en = lab::words(lab::too_large_note(), lab::Lang::en);
    // Only a first letter from a to z is changed, by its distance from 'a': 'f' is 5 past it and
    // becomes 'F', 5 past 'A'. An empty note, or one that begins with a digit, a capital or a
    // character outside ASCII, stays as it is.
    if (!en.empty() && en[0] >= 'a' && en[0] <= 'z')
        en[0] = static_cast<char>(en[0] - 'a' + 'A');
    // The Japanese words need no capital and go in unchanged. Neither language's words get a full
    // stop here, because the text under dataLarge adds its own after the blank.
    return {"{fileTooLarge}", lab::words(lab::too_large_note(), lab::Lang::ja), en};
}

// For limits that read alike in both languages, such as numbers, units and lists of names. A value
// that needs translating has to give its two forms itself, as decimals() and the directions do.
Limit same(const char* blank, const std::string& value)
{
    // The value is copied into both languages, so append_json() can pick either without a special
    // case for limits that have no translation.
    return {blank, value, value};
}

// Another text of the table, which a text repeats.
Limit text_of(const char* blank, const std::string& key)
{
    // A linear search, run only while limits() is first built. The key is a std::string, so the
    // comparison is of characters; between two plain character pointers it would be of addresses.
    // The first row with the key wins: "normal" gives "垂直入射の反射率" and "Reflectance at normal
    // incidence". The words are returned as the table has them, with any blanks of their own still
    // unfilled.
    for (const PageText& text : table)
        if (text.key == key)
            return {blank, text.ja, text.en};
    // A key the table does not have gives empty words and no error, so the blank simply disappears
    // from the texts. Renaming the rows "normal" or "brewster" therefore means changing the calls
    // in limits() too.
    return {blank, "", ""};
}

// The one list that decides which blanks the program fills. A blank added to the table but not
// here reaches the page as it stands, and the page must then have a value for it.
const std::vector<Limit>& limits()
{
    // Built on the first call and kept until the program ends, so the many calls of append_json()
    // format the numbers only once. While it is being built nothing may call limits() again, which
    // C++ leaves undefined; that is why text_of() reads the table directly and does not go through
    // append_json().
    static const std::vector<Limit> all = {
        same("{mediaLowest}", number(model::media_n_lowest)),
        same("{mediaHighest}", number(model::media_n_highest)),
        same("{absorbingLowest}", number(model::absorbing_n_lowest)),
        same("{absorbingHighest}", number(model::absorbing_n_highest)),
        same("{kHighest}", number(model::k_highest)),
        same("{step}", step()),
        decimals("{nDecimals}", model::n_decimals),
        decimals("{mediaDecimals}", model::media_decimals),
        same("{wavelength}", std::to_string(model::named_media_nanometres) + " nm"),
        too_large(),
        // A stack's: the films' wavelengths, layers, their indices and media.
        same("{spectrumLowest}", number(model::spectrum_lowest_nm)),
        same("{spectrumHighest}", number(model::spectrum_highest_nm)),
        same("{thicknessHighest}", number(model::thickness_highest_nm)),
        same("{layersMost}", std::to_string(model::layers_most)),
        same("{layerNLowest}", number(model::layer_n_lowest)),
        same("{layerNHighest}", number(model::layer_n_highest)),
        same("{filmMedia}", model::film_medium_names()),
        // The directions, in Japanese the chart's header's words.
        {"{way1}", direction_words_ja[0], "air → medium"},
        {"{way2}", direction_words_ja[1], "medium → air"},
        // The panel's names of the figures, which the state's text says beside them.
        text_of("{normalName}", "normal"),
        text_of("{brewsterName}", "brewster"),
    };
    // A reference to the function's static list, so it stays valid after the return and callers
    // can loop over it without copying.
    return all;
}

// A text as a JSON string, its limits filled in (`ja` picks their language): the table's texts
// hold no control characters, only quotes and backslashes to escape.
void append_json(std::string& out, const char* text, bool ja)
{
    // A copy to work on, since the table is constant and the same row is filled differently for
    // each language.
    std::string filled = text;
    // The limits are applied one after another to the whole text, including the words put in by
    // earlier ones. A limit whose own words held another blank would thus have it filled only if
    // that other limit came later in the list.
    for (const Limit& limit : limits()) {
        // A reference into the static list, which outlives this loop, so no string is copied for
        // each limit and text.
        const std::string& value = ja ? limit.ja : limit.en;
        // Replaces every occurrence and resumes the search after the inserted words, so a value
        // that contained its own blank could not make the loop endless. In stateText,
        // "{normalName} {normal} %" becomes "Reflectance at normal incidence {normal} %"; {normal}
        // is no limit and is left for the page.
        for (std::size_t at = filled.find(limit.blank); at != std::string::npos;
             at = filled.find(limit.blank, at + value.size()))
            filled.replace(at, limit.blank.size(), value);
    }
    // Quoting starts only after the limits are in, so a quote or backslash that came with a
    // limit's words is escaped like one of the table's own.
    out += '"';
    // Going byte by byte is enough for the Japanese too: in UTF-8 each byte of a character outside
    // ASCII is 0x80 or above, so none can be mistaken for a quote or a backslash.
    for (const char c : filled) {
        // Just these two get a backslash. A line break or tab added to a text would go out raw,
        // which JSON does not allow inside a string, so the table's texts have to stay on one
        // line. The curly quotes around {got} are other characters and need no escape.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

// The pointer to member says which column of the table to write, so one loop serves both languages
// and their objects have the same keys in the same order.
std::string language_json(const char* PageText::*language)
{
    // The opening brace is written first, and the comma's test below counts on it being exactly
    // one character.
    std::string out = "{";
    // Rows are written as they come, without a check for repeats. Each key should stand in the
    // table once: of two rows with the same key JSON.parse keeps the last, whereas text_of() takes
    // the first.
    for (const PageText& text : table) {
        // With only the brace written the size is 1 and no comma goes in; from the second row on
        // there is one before each key, and so none after the last.
        if (out.size() > 1)
            out += ',';
        // The key goes through the same function for its quotes and escapes. The language passed
        // makes no difference to a key without blanks.
        append_json(out, text.key, false);
        out += ':';
        // Comparing the member pointers tells which language's limits go with the column:
        // &PageText::ja takes the Japanese words, any other column the English.
        append_json(out, text.*language, language == &PageText::ja);
    }
    // The closing brace follows the last row directly; a table without rows would give "{}", still
    // a valid object.
    return out + "}";
}

}  // namespace

// Together with page_texts_end() this lets other code walk the rows, although the table itself is
// private to this namespace. The rows are seen as written, their blanks unfilled, since the limits
// go in only on the way to JSON. The table is constexpr, so the pointer can be used even while
// other static objects are being initialised.
const PageText* page_texts_begin()
{
    return std::begin(table);
}

// One past the last row, as a loop or a standard algorithm expects: it may be compared with but
// not read. It follows the table's size by itself when rows are added.
const PageText* page_texts_end()
{
    return std::end(table);
}

// Puts the whole string together anew on each call, with only the limits kept between calls, so a
// caller that needs it often does well to keep the result.
std::string page_texts_json()
{
    // The raw strings spare escaping the quotes: the first is {"ja": and the second ,"en": with
    // the parentheses belonging to the C++ literal. The two parts between them are complete JSON
    // objects already, so they are joined in without quotes or further escapes, and the last brace
    // closes the outer object.
    return R"({"ja":)" + language_json(&PageText::ja) + R"(,"en":)" + language_json(&PageText::en) + "}";
}

}  // namespace bridge
