// One table of the lab tools' texts: English and Japanese side by side, in the order of Text.
#include "lab/lab_text.h"

#include "lab/measurements.h"

namespace lab {

namespace {

// Turns a Note, a message code with fill strings and perhaps a line number, into a finished
// English or Japanese sentence. words() looks up the pattern with text_of(), which uses the code
// itself as the position in the table, and filled() then puts the note's strings where the pattern
// has its numbered marks. Since the lookup is by position alone, a check at compile time ties the
// table's order and length to Text. The table is constant and nothing else is shared, so calls may
// come in any order.
struct Entry {
    // Read by in_order() alone: text_of() goes by position and never looks at this field, so a
    // wrong code here stops the build instead of changing a lookup.
    Text text;
    // The pattern with its marks {1} to {3} still in it. text_of() gives this one for every
    // language value other than Lang::ja.
    const char* en;
    // Takes the same fill strings under the same numbers as the English, though the marks may
    // stand in another order: field_count has {1} before {2} in English and {2} before {1} here.
    // Renumbering the marks in one language alone would swap the values in that language's
    // message.
    const char* ja;
};

// A new text needs its entry at the same position as its code in Text. Some patterns carry the
// unit themselves ("d = {1} nm" in thickness_rival) and others leave it to the fill string
// (thickness_line), so check the pattern before changing what is filled in. Texts that differ by
// number, such as layer_not_in_stack_one and layer_not_in_stack, are separate entries because
// filling knows nothing of plurals. A long text is split into adjacent literals, which join with
// nothing between them, so an English piece must keep its space at the break.
constexpr Entry table[] = {
    {Text::none, "", ""},
    {Text::line_prefix, "line {1}: ", "{1} 行目: "},
    // The measurements reader.
    {Text::file_too_large, "the file is larger than {1}", "ファイルが {1} を超えています"},
    {Text::no_header, "no line names an angle column and a reading column, such as angle,Rs,Rp",
     "角度の列と測定値の列を示す見出しの行がありません (例: angle,Rs,Rp)"},
    {Text::no_rows, "the file holds no measurements below its header", "見出しの下に測定値がありません"},
    {Text::not_text, "characters in no known encoding (UTF-8, UTF-16 or Shift_JIS): save the file as \"CSV UTF-8\"",
     "文字コードを読み取れない文字があります (UTF-8、UTF-16、Shift_JIS のどれでもありません)。"
     "「CSV UTF-8」の形式で保存し直してください"},
    {Text::control_byte, "the control byte {1}, which no text file holds", "テキストファイルにはない制御文字 {1} があります"},
    {Text::user_defined_char,
     "a user-defined character (外字) in the header or a value: only a title or a memo column may hold one",
     "見出しか値に外字 (ユーザー定義文字) があります。外字を使えるのは表題の行とメモの列だけです"},
    {Text::too_many_columns, "more than {1} columns", "列が {1} を超えています"},
    {Text::too_many_rows, "more than {1} rows of values", "測定値が {1} 行を超えています"},
    {Text::no_angle_column, "a reading but no angle column (such as angle or 入射角) in the header",
     "見出しに測定値の列はありますが、角度の列 (angle、入射角 など) がありません"},
    {Text::no_value_column, "an angle but no column of readings (such as Rs, Rp, R or 反射率) in the header",
     "見出しに角度の列はありますが、測定値の列 (Rs、Rp、R、反射率 など) がありません"},
    {Text::spaced_stray_name,
     "the fields are separated by spaces and {1} is no column name: write only column names (such as angle Rs% "
     "Rp%) or separate the fields with commas",
     "見出しが空白で区切られていて、{1} は列名ではありません。列名だけを書くか (例: angle Rs% Rp%)、"
     "コンマで区切ってください"},
    {Text::same_column_twice, "two columns for the same reading: {1} and {2}", "{1} と {2} は同じ測定値の列です"},
    {Text::bad_quotes, "a quote (\") that does not close its field", "値の引用符 (\") が閉じていません"},
    {Text::field_count, "{1} fields where the header has {2}", "見出しは {2} 列なのに {1} 個の値があります"},
    {Text::not_a_number, "{1} is not a number", "{1} は数ではありません"},
    {Text::no_angle, "no angle", "角度がありません"},
    {Text::angle_out_of_range, "the angle {1} is outside 0 to 90 degrees", "角度 {1} が 0 〜 90 度の外です"},
    {Text::value_out_of_range, "the reflectance {1} is outside {2}", "反射率 {1} が {2} の外です"},
    {Text::value_above_one,
     "the reading {1} is above 1: mark its column as percent (such as Rs %) or give the incident power (such as P0)",
     "測定値 {1} が 1 を超えています。百分率なら列名に % を付け (例: Rs %)、"
     "パワーの値なら入射光の列 (例: P0) を加えてください"},
    {Text::or_free_scale, ", or fit readings in another unit (such as volts) with --free-scale",
     "。別の単位の値 (電圧など) なら --free-scale を付けてフィットしてください"},
    {Text::no_incident, "no incident reading in column {1}", "入射光の列 {1} に値がありません"},
    {Text::incident_not_positive, "the incident reading {1} is not above 0", "入射光の値 {1} が 0 より大きくありません"},
    {Text::uncertainty_not_positive, "the uncertainty {1} is not above 0", "不確かさ {1} が 0 より大きくありません"},
    {Text::signed_angle_out_of_range, "the angle {1} is outside -90 to 90 degrees", "角度 {1} が -90 〜 90 度の外です"},
    {Text::several_runs,
     "the file holds the runs {1}: say which light each is with --s RUN, --p RUN or --unpolarised RUN",
     "ファイルには {1} の測定 (ラン) があります。どれがどの光かを --s RUN、--p RUN、--unpolarised RUN で"
     "指定してください"},
    {Text::unknown_run, "no run {1} in the file, which holds {2}", "{1} という測定 (ラン) はありません。あるのは {2} です"},
    {Text::unknown_column_name, "{1} is no column: name them angle, s, p, r, ts, tp, t, or - for one to skip",
     "{1} は列名ではありません。angle、s、p、r、ts、tp、t (読み飛ばす列は -) で指定してください"},
    {Text::columns_need_angle, "the columns need an angle and a reading, such as angle,s,p",
     "列には角度と測定値が必要です (例: angle,s,p)"},
    {Text::number_count, "{1} numbers where the columns are {2}", "列は {2} 個なのに {1} 個の数があります"},
    {Text::taken_angle, "{1}: the angle of incidence in degrees", "{1}: 入射角 (度)"},
    {Text::taken_angle_radians, "{1}: the angle of incidence in radians", "{1}: 入射角 (ラジアン)"},
    {Text::taken_arm, "{1}: the detector arm's angle in degrees, twice the angle of incidence",
     "{1}: 検出器の腕の角度 (度)、入射角の 2 倍"},
    {Text::taken_arm_radians, "{1}: the detector arm's angle in radians, twice the angle of incidence",
     "{1}: 検出器の腕の角度 (ラジアン)、入射角の 2 倍"},
    {Text::taken_s, "{1}: the readings of s light", "{1}: s 偏光の測定値"},
    {Text::taken_p, "{1}: the readings of p light", "{1}: p 偏光の測定値"},
    {Text::taken_unpolarised, "{1}: the readings of unpolarised light", "{1}: 偏光していない光の測定値"},
    {Text::taken_uncertainty, "{1}: the uncertainties of {2}", "{1}: {2} の不確かさ"},
    // The fit.
    {Text::too_few_values, "a fit needs at least two measured values", "フィットには測定値が二つ以上必要です"},
    {Text::no_dependence_on_n, "the measurements do not depend on n (are they all past the critical angle?)",
     "測定値が n によりません (すべて臨界角より先ではありませんか)"},
    {Text::too_few_depending,
     "only {1} of the values depend on n, the others being past the critical angle; a fit needs two",
     "n によって変わる測定値が {1} 個しかありません (ほかは臨界角より先です)。フィットには二つ必要です"},
    {Text::at_limit, "the best n is at the limit of the range, {1}: the measurements do not fix n",
     "最もよく合う n が範囲の端の {1} です。この測定値では n が決まりません"},
    {Text::at_limit_other_direction,
     "the best n is at the limit of the range, {1}, and the other direction fits much better: try --direction {2}",
     "最もよく合う n が範囲の端の {1} です。逆向きのほうがずっとよく合います: --direction {2} を試してください"},
    {Text::at_limit_fractions,
     "the best n is at the limit of the range, {1}; every reading is below 1 %, and a hundred times them fit much "
     "better: fractions in a column marked %?",
     "最もよく合う n が範囲の端の {1} です。測定値がすべて 1 % 未満で、100 倍した値のほうがずっとよく合います。"
     "% の列に割合 (0〜1) の値を書いていませんか"},
    {Text::fit_line, "n = {1} from {2} (rms residual {3})", "n = {1} (測定値 {2}、残差の RMS {3})"},
    {Text::fit_values, "{1} values", "{1} 個"},
    {Text::fit_values_past, "{1} values, {2} of them past the critical angle", "{1} 個、うち {2} 個は臨界角より先"},
    {Text::fit_values_grazing, "{1} values, {2} of them at 90 deg", "{1} 個、うち {2} 個は 90 度"},
    {Text::fit_second_range, "a second range of n fits as well: {1} and {2}",
     "同じくらいよく合う n の範囲がもう一つあります: {1} と {2}"},
    {Text::fit_scale, "scale = {1} (the readings over the reflectance)", "スケール = {1} (測定値 ÷ 反射率)"},
    {Text::fit_poor, "the fit is poor: the residuals are {1} times the scatter between neighbouring values",
     "よく合っていません: 残差が隣り合う測定値どうしのばらつきの {1} 倍あります"},
    {Text::fit_fractions,
     "every reading is below 1 %, and a hundred times them fit much better: fractions in a column marked %?",
     "測定値がすべて 1 % 未満で、100 倍した値のほうがずっとよく合います。% の列に割合 (0〜1) の値を書いていませんか"},
    {Text::fit_other_direction, "the other direction fits much better (rms residual {2}): try --direction {1}",
     "逆向きのほうがずっとよく合います (残差の RMS {2}): --direction {1} を試してください"},
    {Text::fit_slip, "{1} at {2} deg, {3}, stands out from the fit: a slip?",
     "{2} 度の {1} の値 {3} がフィットから大きく外れています。読み誤りか書き誤りではありませんか"},
    {Text::mixed_uncertainties,
     "some readings have an uncertainty and others none (line {1}): give one for every reading, or none",
     "不確かさのある測定値とない測定値があります ({1} 行目)。すべてに付けるか、どれにも付けないでください"},
    {Text::no_reflectance_values, "a fit of n1 behind a known n2 needs reflectances, not transmittances",
     "既知の n2 の手前の n1 をフィットするには、透過率ではなく反射率が必要です"},
    {Text::cannot_separate_n_k,
     "the data cannot separate n and k: one polarisation at {1} angles; measure Rs and Rp, or R at five angles "
     "or more",
     "この測定値では n と k を分けられません (一つの偏光で {1} 個の角度)。Rs と Rp を測るか、R を五つ以上の"
     "角度で測ってください"},
    {Text::fit_line_n1, "n1 = {1} from {2} (rms residual {3})", "n1 = {1} (測定値 {2}、残差の RMS {3})"},
    {Text::fit_offset, "offset = {1} (the reading of no reflected light)", "オフセット = {1} (反射光がないときの測定値)"},
    {Text::fit_theta0, "\u03b80 = {1}\u00b0 (the table's zero: the angle of incidence is the angle read + \u03b80)",
     "\u03b80 = {1}\u00b0 (回転台の零点: 入射角 = 読んだ角度 + \u03b80)"},
    {Text::fit_k, "k = {1} (the extinction coefficient)", "k = {1} (消衰係数)"},
    {Text::fit_correlation, "correlation of n and k: {1}", "n と k の相関係数: {1}"},
    {Text::fit_chi_square, "chi-square {1} for {2} degrees of freedom (the uncertainties given)",
     "カイ二乗 {1}、自由度 {2} (与えた不確かさによる)"},
    {Text::fit_censored, "{1} readings at the floor or the ceiling, fitted as at most or at least",
     "{1} 個の測定値が下限か上限にあり、それ以下・それ以上として扱いました"},
    {Text::fit_not_fixed, "the data do not fix {1}: its uncertainty is {2}",
     "この測定値では {1} が決まりません。不確かさが {2} あります"},
    {Text::brewster_line, "Brewster's angle: {1} deg", "ブリュースター角: {1} 度"},
    {Text::critical_line, "critical angle: {1} deg", "臨界角: {1} 度"},
    {Text::principal_line, "principal angle (least Rp): {1} deg", "主入射角 (Rp が最小): {1} 度"},
    // The spectrum reader.
    {Text::spectrum_row_cells, "expected a wavelength and a value, got {1}",
     "波長と値の二つが必要です (読んだ行: {1})"},
    {Text::spectrum_row_numbers, "expected two numbers, got {1}", "二つの数が必要です (読んだ行: {1})"},
    {Text::wavelength_not_positive, "a wavelength must be above 0 nm", "波長は 0 nm より大きくしてください"},
    {Text::wavelengths_not_rising, "the wavelengths must rise, {1} nm after {2} nm",
     "波長は短い順に並べてください ({2} nm の次が {1} nm です)"},
    {Text::spectrum_too_many_rows, "more than {1} rows", "行が {1} を超えています"},
    {Text::spectrum_header_line, "expected a header line \"Key: value\" before the data's marker",
     "データの目印の行より前は「キー: 値」の形のヘッダーの行にしてください"},
    {Text::spectrum_empty, "no spectrum: the file is empty", "スペクトルがありません: ファイルが空です"},
    {Text::spectrum_no_header,
     "expected a data marker (>>>>>Begin Spectral Data<<<<<) or the header \"Wavelength (nm),Reflectance (%)\"",
     "データの目印の行 (>>>>>Begin Spectral Data<<<<<) か見出しの行 \"Wavelength (nm),Reflectance (%)\" が"
     "必要です"},
    {Text::spectrum_second_column, "the second column must be the reflectance (Reflectance (%), Reflectance or R)",
     "2 列目は反射率の列にしてください (Reflectance (%)、Reflectance、R)"},
    {Text::spectrum_too_few_rows, "a spectrum needs three rows at least, the file has {1}",
     "スペクトルには 3 行以上必要ですが、ファイルには {1} 行しかありません"},
    {Text::bad_reference_medium, "--reference-medium must be a medium's index or one of {1}, got \"{2}\"",
     "--reference-medium には媒質の屈折率か {1} のどれかを指定してください (指定: \"{2}\")"},
    {Text::dark_row_differs,
     "the wavelengths differ: row {1} of the sample is at {2} nm, of the dark spectrum at {3} nm",
     "波長が違います: {1} 行目の波長が試料のスペクトルでは {2} nm、暗スペクトルでは {3} nm です"},
    {Text::reference_row_differs,
     "the wavelengths differ: row {1} of the sample is at {2} nm, of the reference spectrum at {3} nm",
     "波長が違います: {1} 行目の波長が試料のスペクトルでは {2} nm、参照スペクトルでは {3} nm です"},
    {Text::dark_rows_differ, "the wavelengths differ: the sample has {1} rows, the dark spectrum {2}",
     "波長が違います: 試料のスペクトルは {1} 行、暗スペクトルは {2} 行です"},
    {Text::reference_rows_differ, "the wavelengths differ: the sample has {1} rows, the reference spectrum {2}",
     "波長が違います: 試料のスペクトルは {1} 行、参照スペクトルは {2} 行です"},
    {Text::reference_not_covering, "the reference medium does not cover the spectrum: {1}",
     "参照の媒質のデータがスペクトルの波長に届きません: {1}"},
    {Text::reference_not_brighter, "at {1} nm the reference is no brighter than the dark ({2} against {3})",
     "{1} nm で参照スペクトルが暗スペクトルより明るくありません ({2} と {3})"},
    {Text::spectrum_raw_counts, "the spectrum holds raw counts: give a dark and a reference spectrum, or a free scale",
     "スペクトルが生のカウントです: 暗スペクトルと参照スペクトルを与えるか、スケールを自由にしてください"},
    // The thickness fit and its report.
    {Text::layer_not_in_stack_one, "layer {1} is not in the stack, which has {2} layer",
     "第 {1} 層はありません。膜は {2} 層だけです"},
    {Text::layer_not_in_stack, "layer {1} is not in the stack, which has {2} layers",
     "第 {1} 層はありません。膜は {2} 層だけです"},
    {Text::no_spectrum_to_fit, "no spectrum to fit", "フィットするスペクトルがありません"},
    {Text::too_few_wavelengths, "too few wavelengths: {1} for {2} parameters",
     "波長が少なすぎます: パラメーター {2} 個に対して波長が {1} 個です"},
    {Text::beyond_media_data, "the spectrum reaches beyond the media's data: {1}",
     "スペクトルの波長が媒質のデータの範囲を超えています: {1}"},
    {Text::thickness_line, "d = {1} (layer {2})", "膜厚 d = {1} (第 {2} 層)"},
    {Text::thickness_index_line, "n = {1} (at the middle of the spectrum)", "屈折率 n = {1} (スペクトルの中央の波長で)"},
    {Text::thickness_scale, "scale = {1}", "スケール = {1}"},
    {Text::thickness_values, "{1} values, rms residual {2}", "波長 {1} 個、残差の RMS {2}"},
    {Text::thickness_poor,
     "warning: the fit is poor: the residual variance is {1} times the scatter of neighbouring values",
     "注意: よく合っていません: 残差の分散が隣り合う値どうしのばらつきの {1} 倍あります"},
    {Text::thickness_rival,
     "warning: another fringe order fits about as well: d = {1} nm, its sum of squares higher by {2} residual "
     "variances; the data do not decide between them",
     "注意: 別の干渉の次数もほぼ同じくらいよく合います: d = {1} nm (残差の平方和が残差の分散の {2} 倍だけ大きい)。"
     "このデータではどちらとも決まりません"},
    {Text::thickness_at_limit, "warning: the best thickness lies at the end of the search, {1} or {2} nm",
     "注意: 最もよく合う膜厚が探した範囲の端 ({1} nm か {2} nm) にあります"},
    {Text::thickness_not_fixed, "warning: the data do not fix d: its interval reaches the end of the search",
     "注意: このデータでは膜厚 d が決まりません: 区間が探した範囲の端まで届いています"},
    {Text::thickness_index_open, "warning: the data do not fix n and d apart (their correlation {1})",
     "注意: このデータでは n と d を分けて決められません (相関係数 {1})"},
};

// Compares each entry's code with its own position. With line_prefix left out, for example,
// position 1 would hold file_too_large, whose code is 2, and the result would be false. It has to
// be constexpr, like the table, for the static_assert below to call it.
constexpr bool in_order()
{
    // The bound comes from the table and not from Text::count, so the loop stays inside the array
    // even when entries are missing at the end. Such a gap gets through here, and the comparison
    // of sizes below is what catches it.
    for (int k = 0; k < static_cast<int>(sizeof table / sizeof table[0]); ++k)
        if (static_cast<int>(table[k].text) != k)
            return false;
    // Reached when each position k from 0 up holds code k, which also rules out an entry that
    // appears twice.
    return true;
}
// Both halves are needed: the size finds entries missing at the end, the order finds those swapped
// or missing in the middle. Together they mean that each code from 0 to Text::count - 1 has its
// own entry, which lets text_of() index without a search. Text::count must therefore stay the last
// name in Text.
static_assert(sizeof table / sizeof table[0] == static_cast<int>(Text::count) && in_order(),
              "one entry for every Text, in the order of Text");

// Copies the pattern in one pass, putting note.fill[0] to note.fill[2] in place of {1} to {3}. It
// reads nothing of the note but `fill`, so its code and line play no part here. A mark may appear
// twice or not at all, and an empty fill string just makes its mark vanish.
std::string filled(const char* pattern, const Note& note)
{
    std::string out;
    // Goes byte by byte, which leaves Japanese text whole in UTF-8, where no byte of a multibyte
    // character equals a brace.
    for (const char* p = pattern; *p != '\0'; ++p) {
        // The tests run left to right and stop at the first that fails, so a '{' at the very end
        // of a pattern meets the terminating zero in p[1] and p[2] is not read. Anything else in
        // braces, such as {0} or {4}, is copied as it stands.
        if (p[0] == '{' && p[1] >= '1' && p[1] <= '3' && p[2] == '}') {
            // '1' - '1' is 0, so {1} takes fill[0] and {3} takes fill[2]. The string goes straight
            // to the output and is not scanned again: a field of the user's file that reads "{2}"
            // is shown as "{2}" and is not filled in.
            out += note.fill[p[1] - '1'];
            // Two steps here and one from the loop pass the mark's three characters.
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

// Gives the raw pattern, marks included; words() is the way to a finished message. The pointer is
// to a string literal, so it stays valid for the whole run and the caller must not free it.
const char* text_of(Text text, Lang lang)
{
    // There is no range check: `text` must be a real message code. Text::count is one past the
    // last entry and must not be passed.
    const Entry& e = table[static_cast<int>(text)];
    return lang == Lang::ja ? e.ja : e.en;
}

// Builds the note for a file over the size limit from the reader's own constant, so the message
// follows when max_measurement_bytes changes.
Note too_large_note()
{
    // The shift below drops any remainder, so a limit of 1.5 MiB would be reported as "1 MiB".
    // This stops the build for such a limit.
    static_assert(max_measurement_bytes % (1 << 20) == 0, "the reader's limit in whole MiB");
    Note note;
    note.text = Text::file_too_large;
    // Shifting right by 20 bits divides by 1048576: a limit of 4194304 bytes would give "4 MiB".
    // The unit belongs in the fill string because the pattern has only {1} after "larger than".
    note.fill[0] = std::to_string(max_measurement_bytes >> 20) + " MiB";
    return note;
}

std::string words(const Note& note, Lang lang)
{
    if (note.text == Text::none)
        return "";
    std::string out;
    // Lines count from 1 here: with zero or a negative number the message has no prefix.
    if (note.line > 0) {
        // The prefix needs a note of its own because its {1} is the line number, while {1} in the
        // message is the caller's first string. Only `fill` is set, as filled() uses nothing else.
        Note line;
        line.fill[0] = std::to_string(note.line);
        out = filled(text_of(Text::line_prefix, lang), line);
    }
    // The two parts are filled separately and then joined with nothing between them, so the colon
    // and space after the line number come from the prefix's pattern in each language.
    return out + filled(text_of(note.text, lang), note);
}

}  // namespace lab
