// A spectrometer's spectrum over the films' spectrum view, and the thickness fit on their stack.
#include "bridge/film_scan.h"

#include <GL/freeglut.h>

#include <string>
#include <vector>

#include "bridge/films.h"
#include "bridge/page_texts.h"
#include "chart/films.h"
#include "lab/fitted_stack.h"
#include "lab/lab_text.h"
#include "lab/thickness_fit.h"
#include "lab/wavelength_scan.h"
#include "model/csv.h"

namespace {

// One slot for a file the page gave. `in` tells an empty slot from a filled one, so the spectrum's
// rows are read only where `in` is true.
struct File {
    lab::Spectrum spectrum;
    bool in = false;
};
// Indexed by SpectrumFile's values: 0 the sample, 1 the dark, 2 the reference.
File files[3];
// Built on first use.
model::Medium& reference_medium()
{
    static model::Medium medium;
    return medium;
}
// False while the reference medium's text is empty; reflectance() then leaves the dark and
// reference spectra out even when both are in.
bool medium_given = false;
// The points drawn: the reflectance, over the last fit's scale.
std::vector<double> drawn;
// The divisor of the drawn points: with a fitted scale of 0.8, a value of 0.04 is drawn at 0.05.
// It goes back to 1 whenever a file or the reference medium changes, since the old fit's scale
// does not belong to the new values.
double drawn_scale = 1;
bool scaled = false;  // the last fit's, with a free scale

const lab::Spectrum& sample()
{
    return files[0].spectrum;
}

std::string words_json(const std::string& ja, const std::string& en)
{
    return R"({"ja":)" + bridge::json_text(ja) + R"(,"en":)" + bridge::json_text(en) + "}";
}

std::string note_json(const lab::Note& note)
{
    return words_json(lab::words(note, lab::Lang::ja), lab::words(note, lab::Lang::en));
}

// `words` must be an object from words_json(): substr(1) drops its opening brace, so that "ja" and
// "en" become members of the refusal itself. An empty string would throw here.
std::string refusal_json(const std::string& words, bool header = false)
{
    return std::string(R"({"ok":false,"header":)") + (header ? "true" : "false") + "," + words.substr(1);
}

// The sample's reflectance (fractions), by the lab's rule of a spectrum's values: "" and `R`
// filled, or why not as JSON in both languages.
std::string reflectance(bool free_scale, std::vector<double>& R)
{
    if (!files[0].in)
        return note_json({lab::Text::no_spectrum_to_fit, 0, {}});
    lab::SpectrumInputs inputs;
    inputs.free_scale = free_scale;
    // Dark, reference and medium go in together or not at all; with one of the three absent the
    // sample is read alone.
    if (files[1].in && files[2].in && medium_given) {
        inputs.dark = &files[1].spectrum;
        inputs.reference = &files[2].spectrum;
        inputs.reference_medium = &reference_medium();
    }
    const lab::Note why = lab::spectrum_values(sample(), inputs, R);
    // Raw counts are refused in the page's own words instead of the lab's.
    if (why.text == lab::Text::spectrum_raw_counts)
        return words_json(bridge::counts_refusal.ja, bridge::counts_refusal.en);
    return why.text == lab::Text::none ? "" : note_json(why);
}

// A spectrum's rows, wavelength range and unit as JSON members: "rows":N,"from":"…","to":"…","unit":"…".
std::string what_was_read(const lab::Spectrum& s)
{
    const char* unit = s.unit == lab::SpectrumUnit::counts    ? "counts"
                       : s.unit == lab::SpectrumUnit::percent ? "percent"
                                                              : "fraction";
    // front() and back() need at least one row, so this is called only for a spectrum that was
    // read.
    return R"("rows":)" + std::to_string(s.nm.size()) + R"(,"from":)" +
           bridge::json_text(model::decimal_text(s.nm.front())) + R"(,"to":)" +
           bridge::json_text(model::decimal_text(s.nm.back())) + R"(,"unit":")" + unit + "\"";
}

// The points over the films' spectrum view, as the values stand now (none where they are no
// reflectance).
void draw_points()
{
    // reflectance() takes the last fit's `scaled`, so counts that a free scale made drawable stay
    // drawn. The clear() after a refusal drops whatever was filled in before it.
    drawn.clear();
    if (reflectance(scaled, drawn).empty())
        for (double& r : drawn)
            r /= drawn_scale;
    else
        drawn.clear();
    // The chart gets bare pointers into the sample's wavelengths and `drawn`, not copies. Whatever
    // changes either vector must call this function again before the next pass, or the pointers
    // may be left on freed storage.
    films_points_nm = sample().nm.data();
    films_points_r = drawn.data();
    films_point_count = static_cast<int>(drawn.size());
    glutPostRedisplay();
}

}  // namespace

namespace bridge {

std::string load_spectrum(SpectrumFile which, const char* bytes, std::size_t size)
{
    // Read into a local first, so that a refused file leaves its slot, the scale and the points
    // alone.
    lab::Spectrum read;
    const lab::Note why = lab::read_spectrum(bytes, size, read);
    if (why.text != lab::Text::none)
        return refusal_json(note_json(why), why.text != lab::Text::spectrum_empty &&
                                                why.text != lab::Text::spectrum_no_header);
    File& f = files[static_cast<int>(which)];
    f.spectrum = read;
    f.in = true;
    scaled = false, drawn_scale = 1;
    draw_points();
    return R"({"ok":true,)" + what_was_read(read) + "}";
}

std::string set_reference_medium(const std::string& text)
{
    model::Medium m;
    if (!text.empty() && lab::parse_reference_medium(text, m).text != lab::Text::none)
        return words_json(reference_medium_refusal.ja, reference_medium_refusal.en);
    // An empty text gets here with a default medium and turns medium_given off.
    reference_medium() = m;
    medium_given = !text.empty();
    scaled = false, drawn_scale = 1;
    draw_points();
    return "";
}

std::string spectrum_json()
{
    const lab::Spectrum& s = sample();
    std::string json = std::string(R"({"sample":)") + (files[0].in ? "true" : "false");
    if (files[0].in) {
        json += "," + what_was_read(s);
    }
    std::vector<double> R;
    // Asked without a free scale, so after a free-scale fit of raw counts "drawn" can be true
    // while "why" still gives the refusal.
    const std::string why = files[0].in ? reflectance(false, R) : "";
    json += std::string(R"(,"dark":)") + (files[1].in ? "true" : "false") + R"(,"reference":)" +
            (files[2].in ? "true" : "false") + R"(,"drawn":)" + (films_point_count > 0 ? "true" : "false") +
            R"(,"why":)" + (why.empty() ? "null" : why);
    return json + "}";
}

std::string fit_spectrum(const SpectrumFitControls& c)
{
    if (!films_shown())
        return refusal_json(words_json(spectrum_films_refusal.ja, spectrum_films_refusal.en));
    std::vector<double> R;
    const std::string why = reflectance(c.free_scale, R);
    if (!why.empty())
        return refusal_json(why);
    lab::ThicknessOptions options;
    options.layer = c.layer;
    options.fit_index = c.fit_index;
    options.free_scale = c.free_scale;
    options.degrees = films_degrees();
    // This is films_stack()'s own copy, not the stack shown, so the fit starts from it and the
    // view changes only through set_layer() below.
    const model::Stack& stack = films_stack();
    lab::ThicknessFit fit;
    const lab::Note refused = lab::fit_thickness(stack, sample().nm, R, options, fit);
    if (refused.text != lab::Text::none)
        return refusal_json(note_json(refused));
    std::string json = R"({"ok":true)";
    for (const lab::Lang lang : {lab::Lang::ja, lab::Lang::en}) {
        std::string lines;
        for (const std::string& line : lab::thickness_report(fit, options, lang))
            lines += (lines.empty() ? "" : ",") + bridge::json_text(line);
        json += std::string(",\"") + (lang == lab::Lang::ja ? "ja" : "en") + "\":[" + lines + "]";
    }
    // Both are set before draw_points(), which reads them.
    scaled = c.free_scale;
    drawn_scale = scaled ? fit.scale : 1;
    draw_points();
    // Layers count from 1, so layer 2 is layers[1]. The fitted stack is a temporary that lives
    // until the call ends; set_layer() copies the film out of it and chooses the view's pass anew.
    set_layer(c.layer, lab::fitted_stack(stack, fit, options).layers[static_cast<std::size_t>(c.layer - 1)]);
    return json + "}";
}

void clear_spectrum()
{
    // Emptying the slots frees the wavelengths the chart points to, so draw_points() must follow;
    // with no sample it sets the count to 0. The reference medium is kept for files loaded later.
    for (File& f : files)
        f = File{};
    scaled = false, drawn_scale = 1;
    draw_points();
}

}  // namespace bridge
