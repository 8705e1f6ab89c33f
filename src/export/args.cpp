// Reading the command line: the form, its FILE, and the options in any order after the form.
#include "export/args.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "jtext/quoted.h"
#include "lab/wavelength_scan.h"
#include "lab/thickness_fit.h"
#include "model/csv.h"
#include "model/decimal.h"
#include "model/n_rule.h"
#include "model/repeats.h"
#include "model/state.h"


namespace exporter {

using jtext::quoted;

namespace {

// A number of the n rule as the window shows it, with its two decimals.
std::string n_text(double n)
{
    char text[32];
    // "%.*f" takes its precision from the argument before the number, so n_decimals has to reach
    // it as an int. The buffer's size is passed along, so a longer number would be cut off and not
    // written past the end.
    std::snprintf(text, sizeof text, "%.*f", model::n_decimals, n);
    return text;
}

// What each view's columns are, beside its name and CSV header; a second line of a description is
// indented under the first.
const char* const view_words[] = {
    "the reflectances (the default)",
    "the transmittances, 1 - R",
    "the amplitude coefficients; the chart\n"
    "                  draws r from -1 to 1, or |r| where r is complex (total reflection, metals)",
    "arg r_s, arg r_p and\n"
    "                  their difference p - s, in degrees from -180 to 180",
};
// help_text() reads view_words[k] for each k below view_count, so a view added to the model
// without words here would read past the array. The check covers the count only: the texts must
// also stand in the order of model::View, since k is cast to a View beside them.
static_assert(std::size(view_words) == model::view_count, "words for every view");

// The help, its limits, defaults, views and names from the model's own, so that the help changes
// with them.
std::string help_text()
{
    using model::MediaFault;
    const std::string dirs =
        std::to_string(model::direction_from_air) + "|" + std::to_string(model::direction_from_medium);
    // The media that hold when no option names any. Their n1, n2 and k2 are printed in brackets as
    // the defaults of --n1, --n2 and --k2, so those texts follow n_start.
    const model::Media start = model::air_and(model::n_start, model::direction_from_air);
    const std::string ends = n_text(model::n_lowest) + " or " + n_text(model::n_highest);
    std::string views;
    for (int k = 0; k < model::view_count; ++k) {
        const std::string name = model::view_name(static_cast<model::View>(k));
        // Pads the name to a column of 11 characters. A name of 4 letters gets 11 - 4 = 7 blanks,
        // and one of 10 or more gets a single blank. The min() comes before the subtraction
        // because the sizes are unsigned: 11 - 12 would wrap to a huge count of blanks.
        views += "       " + name + std::string(11 - std::min<std::size_t>(name.size(), 10), ' ') +
                 model::view_header(static_cast<model::View>(k)) + ": " + view_words[k] + "\n";
    }
    // Neighbouring literals are joined by the compiler before any + is applied. Each + therefore
    // needs a std::string on one of its sides, which is why numbers go through to_string(),
    // decimal_text() or n_text(). A new line of help must keep to that, and must end in its own
    // line break.
    return "Usage: reflectance-export png FILE [--view VIEW] [--marks] [--lang ja|en] [--data MEASURED.csv]\n"
           "                              [--n N] [--direction " + dirs + "] [--n1 N1] [--n2 N2] [--k2 K2]\n"
           "       reflectance-export png FILE --view rays --angle ANGLE [--polarisation LIGHT] [--marks]\n"
           "                              [--lang ja|en] [--n N] [--direction " + dirs + "] [--n1 N1] [--n2 N2]\n"
           "                              [--k2 K2]\n"
           "       reflectance-export csv [--view VIEW] [--at ANGLES] [--n N] [--direction " + dirs + "]\n"
           "                              [--n1 N1] [--n2 N2] [--k2 K2]\n"
           "       reflectance-export angles [--n N] [--direction " + dirs + "] [--n1 N1] [--n2 N2] [--k2 K2]\n"
           "                              [--angle ANGLE]\n"
           "       png, csv and angles also take a stack of films: [--layers LAYERS] [--wavelength NM]\n"
           "                              [--back N] [--angle ANGLE] (see below)\n"
           "       reflectance-export fit MEASURED.csv [--free-scale] [--direction " + dirs + "]\n"
           "                              [--free-offset] [--free-angle] [--n1 N1 | --n2 N2 | --n2-complex]\n"
           "                              [--s RUN] [--p RUN] [--unpolarised RUN] [--arm]\n"
           "                              [--columns NAMES] [--relative] [--floor V] [--ceiling V]\n"
           "       reflectance-export fit SPECTRUM --layers LAYERS --n2 N2 --fit-thickness K [--fit-index K]\n"
           "                              [--free-scale] [--angle ANGLE] [--n1 N1] [--back N]\n"
           "                              [--dark FILE --reference FILE --reference-medium MEDIUM]\n"
           "       reflectance-export template [--lang ja|en]\n"
           "png: draws the chart exactly as the window shows it into FILE (" + std::to_string(drawing_width) +
           " x " + std::to_string(drawing_height) + " pixels); FILE - is\n"
           "     standard output. --data MEASURED.csv draws a student's measurements over it: a header\n"
           "     naming angle and Rs, Rp or R (Rp% for percent; or Ps, Pp, P with P0), then one row per\n"
           "     angle; UTF-8, UTF-16 or Shift_JIS; MEASURED.csv - reads standard input. --marks adds\n"
           "     teaching marks: labels on the ticks every 10 degrees and 10 %, dashed lines at\n"
           "     Brewster's angle and the critical angle with their values, and the light's direction.\n"
           "     --lang en writes the captions and marks in English (ja, Japanese, is the default).\n"
           "     --fit with --data takes fit's options and draws the fitted curves dashed over the\n"
           "     points, each moved where the fit sees it, (reading - b) / a at the angle read + theta0.\n"
           "csv: writes the curves to standard output, one row per 0.2 degrees from 0 to 90:\n"
           "     " + model::view_header(model::View::reflectance) +
           " (reflectances of s, p and unpolarised light, and 1 - R_avg).\n"
           "     --at ANGLES: the same columns at these angles instead, in degrees from 0 to 90, in the\n"
           "     order given (e.g. --at 0,12.5,56.31,90).\n"
           "     --view picks the quantity, for png and csv alike (the columns are csv's):\n" + views +
           "     --view rays (png only) draws the light itself at the angle of incidence of --angle\n"
           "     ANGLE (0 to 90, plain decimals as --at reads them): the incident ray, the reflected ray\n"
           "     and the refracted ray (none past the critical angle, where the evanescent wave shows;\n"
           "     absorbed within its depth in a metal), each as bright as its share of the power, with\n"
           "     the angles, R and T. --polarisation LIGHT: unpolarised (the default), s, p, or both\n"
           "     (s and p side by side); --marks adds each ray's polarisation: dots for s, strokes for p.\n"
           "     With films it draws the stack: each layer a band with the ray at its angle in it (a\n"
           "     layer past its critical angle stops it in a fading band), R, T, A and the colour.\n"
           "angles: prints the reflectance at normal incidence, Brewster's angle and, where the light\n"
           "     comes from the denser medium, the critical angle; for a metal, the principal angle,\n"
           "     where Rp is least. --angle ANGLE then adds the ray picture's numbers at that angle:\n"
           "     the angle of refraction (or that there is none), Rs, Rp, R, Ts, Tp, T and, past the\n"
           "     critical angle or in a metal, the penetration depth in wavelengths. The picture and\n"
           "     these lines use the exact model of two media, without the chart's rule that counts a\n"
           "     refraction sine above 0.9999 as total reflection.\n"
           "fit: the index of refraction that best explains the measurements (least squares over every\n"
           "     value), with the range where the sum of squares rises by the residual variance, any\n"
           "     warnings, then Brewster's angle and, in direction " + std::to_string(model::direction_from_medium) +
           ", the critical angle for it.\n"
           "     --free-scale takes readings in any unit (a photodiode's volts) and fits a common scale\n"
           "     with n. A best n at the limit of the range (" + ends + ") is no result: status 2.\n"
           "     A data logger's export is read too (Angle (°) Run #1, Run 2: Voltage (V), 角度, 照度, 実行):\n"
           "     --s RUN, --p RUN and --unpolarised RUN say which run is which light (a file of one run\n"
           "     is unpolarised); what each column was taken as is said on standard error.\n"
           "     --arm: the angle column is the detector arm's, twice the angle of incidence.\n"
           "     --columns NAMES: lines of numbers without a header (30.0,512,498 or angle=30 s=512),\n"
           "     their columns in order: angle, s, p, r, ts, tp, t, σ (the uncertainty left of it), -.\n"
           "     A column of uncertainties (σ, u, ±, err) weights the fit; --relative weights each\n"
           "     reading by a share of itself. --free-offset fits a dark offset b of a · R + b.\n"
           "     --free-angle fits the rotary table's zero θ0 (the angle of incidence is the angle read\n"
           "     + θ0). --floor V and --ceiling V: a reading at or below V (at or above) is censored, at\n"
           "     most (at least) V. --n1 N1: the light's side is known (a prism), the fit finds n2;\n"
           "     --n2 N2: the far side is known, the fit finds n1. --n2-complex: a metal's n and k.\n"
           "fit --fit-thickness K: the thickness of layer K of the stack (--layers on --n2, --n1 the\n"
           "     light's side, --back a slide's back face) that best explains a spectrum, searched from\n"
           "     " + model::decimal_text(lab::fitted_thickness_lowest_nm) + " nm to " +
           model::decimal_text(lab::fitted_thickness_highest_nm) +
           " nm whatever --layers says, with the range where the sum of squares rises by\n"
           "     the residual variance and warnings: a poor fit, another fringe order that fits about\n"
           "     as well, what the data leave open. SPECTRUM: a CSV of two columns, Wavelength (nm) and\n"
           "     Reflectance (%) (R or Reflectance: fractions), or a spectrometer's export, Key: value\n"
           "     lines, a marker (>>>>>Begin Spectral Data<<<<<) and tab-separated rows of raw counts.\n"
           "     --dark FILE --reference FILE --reference-medium MEDIUM make counts reflectance,\n"
           "     (S - D) / (Ref - D) x R_ref, R_ref the reflectance of MEDIUM (a name of --layers or an\n"
           "     index) at normal incidence; the three files' wavelengths must match. --fit-index K\n"
           "     fits the layer's index too (its dispersion scaled), --free-scale a common scale,\n"
           "     --angle ANGLE the angle of incidence (0), unpolarised.\n"
           "template: writes an empty measurement sheet to standard output, a CSV with the header and\n"
           "     the usual angles, ready to fill in with a spreadsheet (UTF-8 with a byte order mark).\n"
           "  --n N            index of refraction of the medium, " + n_text(model::n_lowest) + " to " +
           n_text(model::n_highest) + " in steps of " + n_text(model::n_step) + " (" + n_text(model::n_start) + ")\n"
           "  --direction " + dirs + "  " + std::to_string(model::direction_from_air) +
           ": light from " + model::direction_text(model::direction_from_air) + " (default), " +
           std::to_string(model::direction_from_medium) + ": from the " +
           model::direction_text(model::direction_from_medium) + "\n"
           "  --n1 N1          any two media instead: index of the light's side, " +
           model::media_range(MediaFault::n1) + " (" + model::decimal_text(start.n1) + ")\n"
           "  --n2 N2          index of the far side, " + model::media_range(MediaFault::n2) + ", or " +
           model::media_range(MediaFault::n2, true) + " for a metal (" + model::decimal_text(start.n2) + ")\n"
           "  --k2 K2          extinction coefficient of the far side, " + model::media_range(MediaFault::k2) +
           " (" + model::decimal_text(start.k2) + "): N2 = n2 + i k2\n"
           "                   Each with at most " + model::decimals_in_words(model::media_decimals) +
           ", or a medium's name at " + std::to_string(model::named_media_nanometres) + " nm: water,\n"
           "                   crown-glass, fused-silica, sapphire, diamond; for --n2 also aluminium,\n"
           "                   silver, gold (which set k2): in any letter case, aluminum too, or by\n"
           "                   the page's Japanese names; full-width digits and blanks around a value\n"
           "                   are taken. Not with --n or --direction.\n"
           "  --layers LAYERS  png, csv, angles, fit: thin films between N1 and N2, from the light's side:\n"
           "                   MEDIUM:THICKNESS,... (MgF2:99.6,TiO2:57), MEDIUM a name (also MgF2, TiO2,\n"
           "                   SiO2, ZnS, copper), N or N+Ki (0.13+3.99i), THICKNESS 0 to " +
           model::decimal_text(model::thickness_highest_nm) + " nm;\n"
           "                   at most " + std::to_string(model::layers_most) + " layers; (ITEMS)xN repeats a group;\n"
           "                   NAME*F a name's real index times F, " + model::decimal_text(model::factor_lowest) +
           " to " + model::decimal_text(model::factor_highest) + " with at most " +
           model::decimals_in_words(model::factor_decimals) + "\n"
           "                   (MgF2*1.000122), as --fit-index leaves a name's index\n"
           "  --wavelength NM  " + model::decimal_text(model::spectrum_lowest_nm) + " to " +
           model::decimal_text(model::spectrum_highest_nm) + " nm (without it " +
           model::decimal_text(model::helium_neon_nm) + "); named media follow their data\n"
           "  --back N         the substrate is a thick clear slab with a back face into N\n"
           "  --angle ANGLE    angle of incidence of png --view rays, of the spectrum and thickness\n"
           "                   views and of angles, which with films prints R, T, A, the transmitted\n"
           "                   ray's angle and the colours reflected and transmitted\n"
           "  --view spectrum|spectrum-T  R (T) against the wavelength, --from NM to --to NM (380, 780);\n"
           "                   png --view spectrum --data SPECTRUM draws a spectrum's points over R\n"
           "                   (raw counts with fit's --dark, --reference and --reference-medium);\n"
           "                   with --fit --fit-thickness K (and fit's --fit-index K, --free-scale)\n"
           "                   it fits layer K as fit --fit-thickness does and draws the fitted stack,\n"
           "                   its thickness (index) to 4 decimals, the points over the fit's scale\n"
           "  --view thickness|thickness-T  R (T) against the thickness of layer --vary K (1), from 0\n"
           "                   to --max-thickness NM (1000)\n"
           "  --version        prints the program's version\n"
           "Exit status 0 on success, 2 on bad arguments, when the output cannot be written or when\n"
           "the measurements give no fit.\n";
}

}  // namespace

// Gives the help as a C string. The pointer stays good after the call because the text behind it
// is static and is not changed once built.
const char* usage()
{
    // Built on the first call and kept, so that later calls return the same pointer. A plain local
    // string would be destroyed on return and leave the pointer dangling.
    static const std::string text = help_text();
    return text.c_str();
}

// Reads a list of numbers separated by commas, each within the limits, and returns "" or the
// problem. "400,500.5" gives 400 and 500.5; "400," fails at item 2, which is empty, and an empty
// text fails at item 1. The upper limit is handed to read_decimal() and the lower one is tested
// here. The options that take one number call this too and then check that the list has one item.
std::string parse_decimals(const char* option, const std::string& text, double lowest, double highest,
                           std::vector<double>& values)
{
    std::vector<double> read;
    std::size_t start = 0;
    for (int item = 1;; ++item) {
        // Without a further comma find() returns npos, and min() turns that into the text's
        // length. The same value then ends the last piece and stops the loop. For "0,12.5" comma
        // is 1, then start is 2 and comma is 6, the length, so "12.5" is the last item.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string piece = text.substr(start, comma - start);
        double v = 0;
        // The upper limit is passed as a long and loses any fraction, so callers should give whole
        // limits. The test of v comes second because v has a meaning only once read_decimal() has
        // accepted the piece.
        if (!model::read_decimal(piece, static_cast<long>(highest), -1, v) || v < lowest) {
            char words[128];
            std::snprintf(words, sizeof words, "%s needs numbers from %g to %g, separated by commas; item %d is ", option,
                          lowest, highest, item);
            return words + (piece.empty() ? std::string("empty") : quoted(piece));
        }
        read.push_back(v);
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    // Assigned only after the whole list has been read, so that on a problem the caller's vector
    // keeps what it held.
    values = read;
    return "";
}

// Splits at the commas as parse_decimals() does, but with the limit of 90 degrees and words that
// speak of angles. On a problem it returns the number of the item, counted from 1, and leaves
// `angles` untouched.
std::string parse_angles(const std::string& text, std::vector<double>& angles)
{
    std::vector<double> read;
    std::size_t start = 0;
    for (int item = 1;; ++item) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string piece = text.substr(start, comma - start);
        // A plain decimal as --n takes it, with any number of decimals.
        double angle = 0;
        if (!model::read_decimal(piece, 90, -1, angle))
            return "--at needs angles from 0 to 90 degrees, separated by commas; item " +
                   std::to_string(item) + " is " + (piece.empty() ? "empty" : quoted(piece));
        read.push_back(angle);
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    angles = read;
    return "";
}

namespace {

// The first argument of the command line is looked up here by its exact name. The form called
// template has the enumerator sheet, because template is a keyword of C++ and cannot be one.
constexpr struct {
    const char* name;
    Form form;
} forms[] = {{"png", Form::png}, {"csv", Form::csv}, {"angles", Form::angles}, {"fit", Form::fit},
             {"template", Form::sheet}};

// Turns a form into its bit in Option::forms. Bit 31 is taken as a mark by fit_options, so the
// enumerators of Form must stay below 31.
constexpr unsigned form_bit(Form form)
{
    return 1U << static_cast<unsigned>(form);
}

// What each option does with its value (a flag gets ""): "" or the problem.
std::string apply_n(const std::string& value, Request& r)
{
    // parse_n() writes r.n itself. settle_media() combines it with r.direction later, so --n and
    // --direction may come in either order.
    return model::parse_n(value, r.n)
               ? ""
               : "--n must be a number between " + n_text(model::n_lowest) + " and " + n_text(model::n_highest) +
                     " with at most " + model::decimals_in_words(model::n_decimals) + ", got " + quoted(value);
}

std::string apply_direction(const std::string& value, Request& r)
{
    return model::parse_direction(value, r.direction)
               ? ""
               : "--direction must be " + std::to_string(model::direction_from_air) + " (" +
                     model::direction_text(model::direction_from_air) + ") or " +
                     std::to_string(model::direction_from_medium) + " (" +
                     model::direction_text(model::direction_from_medium) + "), got " + quoted(value);
}

std::string apply_view(const std::string& value, Request& r)
{
    // rays is no model::View, so it is kept as a flag of its own and r.view stays as it was. The
    // form can be tested here because parse_args() sets it before it reads any option.
    if (value == "rays") {
        r.rays = true;
        return r.form == Form::png ? "" : "--view rays is a picture: an option of png";
    }
    if (model::parse_view(value, r.view)) {
        // Keeps the two view fields in step through their numbers. FilmView therefore has to begin
        // with the views of model::View in the same order, and its own views, from spectrum on,
        // have to follow. parse_args() relies on the same order when it compares film_view with
        // spectrum.
        r.film_view = static_cast<model::FilmView>(r.view);
        return "";
    }
    // Reached only by a name that parse_view() refused. A view against the wavelength or a
    // thickness makes the request a stack's even before --layers is read, so settle_films() will
    // look at it. r.view is left alone.
    if (model::parse_film_view(value, r.film_view)) {
        r.films = true;
        return "";
    }
    std::string names;
    // Joins the names as a sentence does: nothing before the first, ", " before the middle ones
    // and " or " before the last. Four views give "A, B, C or D".
    for (int k = 0; k < model::view_count; ++k)
        names += std::string(k == 0 ? "" : k + 1 < model::view_count ? ", " : " or ") +
                 model::view_name(static_cast<model::View>(k));
    // png also has rays, so the last " or ", four characters long, becomes ", " and " or rays"
    // goes to the end: "A, B, C, D or rays". This needs at least two views, since rfind() would
    // otherwise find no " or " to replace.
    if (r.form == Form::png)
        names.replace(names.rfind(" or "), 4, ", ").append(" or rays");
    return "--view must be " + names + ", got " + quoted(value);
}

// Where --angle, the angle of incidence, has a place.
const char* const angle_belongs =
    "--angle is the angle of incidence of png --view rays, of the views spectrum and thickness, and of angles";

std::string apply_angle(const std::string& value, Request& r)
{
    double angle = 0;
    if (!model::read_decimal(value, 90, -1, angle))
        return "--angle must be an angle of incidence from 0 to 90 degrees, a plain decimal, got " + quoted(value);
    // r.angle is an optional, so that an angle of 0 degrees, normal incidence, differs from no
    // --angle at all. Whether the option has a place is decided after the last option, because
    // --view may still follow.
    r.angle = angle;
    return "";
}

std::string apply_polarisation(const std::string& value, Request& r)
{
    // Needed beside r.polarisation, whose value cannot show whether the option was given:
    // "--polarisation unpolarised" names the default. rays_problem() uses the flag to refuse the
    // option without --view rays.
    r.polarisation_given = true;
    if (model::parse_ray_polarisation(value, r.polarisation))
        return "";
    return "--polarisation must be unpolarised, s, p or both, got " + quoted(value);
}

// The media's texts, read together once every option is in (settle_media).
// A medium that only films name (MgF2, copper) makes the request a stack's.
void note_film_name(const std::string& value, Request& r)
{
    // Only the question whether the name is known matters here, so the medium found is dropped.
    // films_names() looks the name up again and keeps it. A name that named_medium() knows, such
    // as water, leaves r.films as it is.
    model::Medium m;
    if (model::named_medium(value) == nullptr && model::film_medium(value, m))
        r.films = true;
}

// Stores the text without judging it, because what is allowed depends on options that may still
// follow: films admit more names, and fit takes clear media only. Clearing r.chart tells
// settle_media() to read the media from their texts and not from --n and --direction.
std::string apply_n1(const std::string& value, Request& r)
{
    note_film_name(value, r);
    r.chart = false;
    r.n1_text = value;
    return "";
}

std::string apply_n2(const std::string& value, Request& r)
{
    note_film_name(value, r);
    r.chart = false;
    r.n2_text = value;
    return "";
}

std::string apply_k2(const std::string& value, Request& r)
{
    r.chart = false;
    r.k2_text = value;
    return "";
}

// Angles for today's views; the views against the wavelength or a thickness read the text
// again with their own limits once every option is in.
std::string apply_at(const std::string& value, Request& r)
{
    // At this point the view may not be known, so "--at 400,500" can be wrong as angles and right
    // as wavelengths. The problem with the angles is stored, and parse_args() reports it later if
    // the view turns out to be against the angle. Only a text that also fails the wider reading,
    // such as "--at x", is refused at once. The wider limit must not be below the longest
    // wavelength, or good wavelengths would stop here.
    r.at_text = value;
    r.at_problem = parse_angles(value, r.at);
    std::vector<double> any;
    return r.at_problem.empty() || parse_decimals("--at", value, 0, model::thickness_highest_nm, any).empty()
               ? ""
               : r.at_problem;
}

std::string apply_layers(const std::string& value, Request& r)
{
    r.films = true;
    r.layers_text = value;
    std::string expanded;
    // The repeats are written out first, since parse_layers() is given a plain list: (A:10,B:20)x2
    // becomes A:10,B:20 twice over. r.layers_text keeps the text as it was typed, with its groups.
    if (!model::expand_repeats(value, expanded))
        return "--layers repeats a group as (MEDIUM:THICKNESS,...)xN, N from 1 to " +
               std::to_string(model::layers_most) + ", not nested, got " + quoted(value);
    return model::parse_layers(expanded, r.stack.layers);
}

std::string apply_wavelength(const std::string& value, Request& r)
{
    r.films = true;
    r.wavelength_text = value;
    std::vector<double> nm;
    const std::string problem =
        parse_decimals("--wavelength", value, model::spectrum_lowest_nm, model::spectrum_highest_nm, nm);
    // parse_decimals() accepts a list, so "500,600" passes it and is refused here for having two
    // items. Its own words speak of numbers separated by commas and are therefore replaced.
    if (!problem.empty() || nm.size() != 1)
        return "--wavelength needs one wavelength from 200 to 2000 nm, got " + quoted(value);
    r.setting.nm = nm[0];
    // A stack at a stated wavelength takes its named media from their data. settle_films() then
    // checks that each medium has data there, and quotes r.wavelength_text, which is set together
    // with this flag.
    r.stack.dispersive = true;
    return "";
}

// The text waits for settle_films(), since a back face also needs a clear substrate and --n2 may
// come after --back.
std::string apply_back(const std::string& value, Request& r)
{
    r.films = true;
    r.back_text = value;
    return "";
}

// One plain decimal of an option within its limits into `value`.
std::string one_decimal(const char* option, const std::string& value, double lowest, double highest,
                        const char* unit, double& out)
{
    std::vector<double> v;
    // A list of several numbers is refused like a bad number, and `out` then keeps its value. The
    // unit follows the number directly in the message, so callers pass it with its leading blank,
    // as " nm".
    if (!parse_decimals(option, value, lowest, highest, v).empty() || v.size() != 1) {
        char words[96];
        std::snprintf(words, sizeof words, "%s needs a number from %g to %g%s, got ", option, lowest, highest, unit);
        return words + quoted(value);
    }
    out = v[0];
    return "";
}

// Checks this end of the range alone. That --from lies below --to is tested in settle_films(),
// because the two may come in either order and either may be left at its default.
std::string apply_from(const std::string& value, Request& r)
{
    r.films = true;
    return one_decimal("--from", value, model::spectrum_lowest_nm, model::spectrum_highest_nm, " nm",
                       r.setting.from_nm);
}

std::string apply_to(const std::string& value, Request& r)
{
    r.films = true;
    return one_decimal("--to", value, model::spectrum_lowest_nm, model::spectrum_highest_nm, " nm", r.setting.to_nm);
}

std::string apply_vary(const std::string& value, Request& r)
{
    r.films = true;
    double k = 0;
    const std::string problem = one_decimal("--vary", value, 1, model::layers_most, " (a layer)", k);
    // one_decimal() lets 2.5 through, as it lies between 1 and the most layers, and the floor test
    // stops it. Whether the stack has that many layers is checked in settle_films(), since
    // --layers may come later.
    if (!problem.empty() || k != std::floor(k))
        return "--vary needs the number of a layer, 1 to 200, got " + quoted(value);
    r.setting.vary = static_cast<int>(k);
    return "";
}

std::string apply_max_thickness(const std::string& value, Request& r)
{
    r.films = true;
    const std::string problem =
        one_decimal("--max-thickness", value, 0, model::thickness_highest_nm, " nm", r.setting.max_thickness_nm);
    // The limits of one_decimal() include 0, which would leave an axis without length, so 0 is
    // refused separately. The field is looked at only when there was no problem, since otherwise
    // it still holds the earlier value.
    return problem.empty() && r.setting.max_thickness_nm == 0 ? "--max-thickness must be above 0 nm" : problem;
}

std::string apply_data(const std::string& value, Request& r)
{
    r.data = value;
    // An empty value comes from "--data=" or an empty argument. It has to be refused, because
    // later checks read an empty r.data as no --data at all.
    return value.empty() ? "--data needs the file of measurements" : "";
}

std::string apply_lang(const std::string& value, Request& r)
{
    r.english = value == "en";
    return value == "ja" || value == "en" ? "" : "--lang must be ja (Japanese) or en (English), got " + quoted(value);
}

std::string apply_marks(const std::string&, Request& r)
{
    r.marks = true;
    return "";
}

std::string apply_free_scale(const std::string&, Request& r)
{
    r.free_scale = true;
    return "";
}

// The bench's flags and names, each into its field of the request.
template <bool Request::*flag>
std::string apply_flag(const std::string&, Request& r)
{
    // The field is a template argument, so each use is a separate function with the signature of
    // Option::apply. The table can then hold it as a plain function pointer.
    r.*flag = true;
    return "";
}

// Stores a name in the field given as the template argument: a run, the columns, or the file of
// --dark or --reference. An empty name is refused because an empty field stands for an option not
// given, as in raw_counts_problem().
template <std::string Request::*name>
std::string apply_name(const std::string& value, Request& r)
{
    r.*name = value;
    return value.empty() ? "a run or column needs a name" : "";
}

// A level of the readings in their own unit: a plain number, a sign and an exponent allowed.
template <std::optional<double> Request::*level>
std::string apply_level(const std::string& value, Request& r)
{
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    // strtod() alone is too lenient: it skips leading blanks, stops quietly at the V of "1.5V" and
    // reads "inf" and "nan". So the whole text must be used up, the first character must not be a
    // blank and the value must be finite, which also refuses an overflow such as 1e999. The cast
    // is needed because isspace() is undefined for negative characters.
    if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(v) || std::isspace(
            static_cast<unsigned char>(value[0])))
        return "--floor and --ceiling need a reading, got " + quoted(value);
    r.*level = v;
    return "";
}

// The number of a layer of --layers, for --fit-thickness and --fit-index.
template <int Request::*layer>
std::string apply_layer(const std::string& value, Request& r)
{
    std::vector<double> k;
    // The option's name passed here does not matter, as the words of parse_decimals() are dropped
    // and the message below picks the name by comparing `layer`. The lower limit of 1 does matter:
    // 0 in fit_thickness or fit_index means that the option was not given.
    if (!parse_decimals("--fit-thickness", value, 1, model::layers_most, k).empty() || k.size() != 1 ||
        k[0] != std::floor(k[0]))
        return std::string(layer == &Request::fit_index ? "--fit-index" : "--fit-thickness") +
               " needs the number of a layer, 1 to " + std::to_string(model::layers_most) + ", got " + quoted(value);
    r.*layer = static_cast<int>(k[0]);
    return "";
}

std::string apply_reference_medium(const std::string& value, Request& r)
{
    // Remembers that the option was given, which r.reference_medium alone does not show;
    // raw_counts_problem() needs to know. The words returned go straight to parse_args(), which
    // takes an empty text as success.
    r.reference_medium_given = true;
    return lab::words(lab::parse_reference_medium(value, r.reference_medium), lab::Lang::en);
}

// The options: the forms that take each, how the messages name them, and what each does. A flag
// takes no value and is matched whole ("--marks=1" is no option); any other takes "--name=value"
// or "--name value".
struct Option {
    const char* name;
    // nullptr for the options that png, csv and angles all take. not_taken() then words the
    // refusal by the form instead.
    const char* of;  // "--name is an option of ..." for the other forms
    // Called once at most for each option, with the form already set in the request, and returns
    // "" or the problem that ends the reading.
    std::string (*apply)(const std::string& value, Request& request);
    unsigned forms;  // a bit for each form that takes it
    bool flag;
};

constexpr unsigned any_chart = form_bit(Form::png) | form_bit(Form::csv) | form_bit(Form::angles);
// The fit's own options, which png takes too beside --fit.
constexpr unsigned fit_options = form_bit(Form::fit) | (1U << 31);
// A row's place is its bit in `seen`, and names must differ, as the first match wins. Bit 31 in
// fit_options belongs to no form: it tells the rows that png takes only beside --fit from the rows
// marked fit and png, which png takes in any case and spectrum_png_problem() judges later.
// parse_args() compares the whole mask with fit_options, so another form added to one of those
// rows would end this.
constexpr Option options[] = {
    {"--view", "png and csv", apply_view, form_bit(Form::png) | form_bit(Form::csv), false},
    {"--angle", nullptr, apply_angle, any_chart | form_bit(Form::fit), false},
    {"--polarisation", "png --view rays", apply_polarisation, form_bit(Form::png), false},
    {"--n1", nullptr, apply_n1, any_chart | form_bit(Form::fit), false},
    {"--n2", nullptr, apply_n2, any_chart | form_bit(Form::fit), false},
    {"--k2", nullptr, apply_k2, any_chart, false},
    {"--n", nullptr, apply_n, any_chart, false},
    {"--direction", nullptr, apply_direction, any_chart | form_bit(Form::fit), false},
    {"--at", "csv", apply_at, form_bit(Form::csv), false},
    {"--data", "png", apply_data, form_bit(Form::png), false},
    {"--lang", "png and template", apply_lang, form_bit(Form::png) | form_bit(Form::sheet), false},
    {"--marks", "png", apply_marks, form_bit(Form::png), true},
    {"--fit", "png", apply_flag<&Request::fit>, form_bit(Form::png), true},
    {"--free-scale", "fit", apply_free_scale, fit_options, true},
    {"--free-offset", "fit", apply_flag<&Request::free_offset>, fit_options, true},
    {"--free-angle", "fit", apply_flag<&Request::free_angle>, fit_options, true},
    {"--relative", "fit", apply_flag<&Request::relative>, fit_options, true},
    {"--arm", "fit", apply_flag<&Request::arm>, fit_options, true},
    {"--n2-complex", "fit", apply_flag<&Request::n2_complex>, fit_options, true},
    {"--s", "fit", apply_name<&Request::s_run>, fit_options, false},
    {"--p", "fit", apply_name<&Request::p_run>, fit_options, false},
    {"--unpolarised", "fit", apply_name<&Request::unpolarised_run>, fit_options, false},
    {"--columns", "fit", apply_name<&Request::columns>, fit_options, false},
    {"--floor", "fit", apply_level<&Request::floor>, fit_options, false},
    {"--ceiling", "fit", apply_level<&Request::ceiling>, fit_options, false},
    {"--layers", nullptr, apply_layers, any_chart | form_bit(Form::fit), false},
    {"--wavelength", nullptr, apply_wavelength, any_chart, false},
    {"--back", nullptr, apply_back, any_chart | form_bit(Form::fit), false},
    {"--fit-thickness", "fit", apply_layer<&Request::fit_thickness>, form_bit(Form::fit) | form_bit(Form::png), false},
    {"--fit-index", "fit", apply_layer<&Request::fit_index>, form_bit(Form::fit) | form_bit(Form::png), false},
    {"--dark", "fit", apply_name<&Request::dark>, form_bit(Form::fit) | form_bit(Form::png), false},
    {"--reference", "fit", apply_name<&Request::reference>, form_bit(Form::fit) | form_bit(Form::png), false},
    {"--reference-medium", "fit", apply_reference_medium, form_bit(Form::fit) | form_bit(Form::png), false},
    {"--from", "png and csv", apply_from, form_bit(Form::png) | form_bit(Form::csv), false},
    {"--to", "png and csv", apply_to, form_bit(Form::png) | form_bit(Form::csv), false},
    {"--vary", "png and csv", apply_vary, form_bit(Form::png) | form_bit(Form::csv), false},
    {"--max-thickness", "png and csv", apply_max_thickness, form_bit(Form::png) | form_bit(Form::csv), false},
};

// Each option has a bit of `seen` in parse_args().
static_assert(std::size(options) <= 64, "a bit of a std::uint64_t for every option");

// Why an option is refused by a form that does not take it.
std::string not_taken(const Option& option, Form form)
{
    // The rows without `of` are taken by png, csv and angles alike, so past this test the form can
    // only be fit or template. A new row without `of` that leaves out one of those three would get
    // the words for template.
    if (option.of != nullptr)
        return std::string(option.name) + " is an option of " + option.of;
    if (form == Form::fit)
        return std::string(option.name) + " is no option of fit: it finds n";
    return std::string(option.name) + " is no option of template";
}

// The option that the argument names, or nullptr: a flag by the whole argument, any other by the
// part before "=".
const Option* option_named(const std::string& argument)
{
    // Without "=" find() returns npos and the whole argument is the name. "--n=1.5" gives "--n",
    // and since whole names are compared it does not match --n1 or --n2.
    const std::string name = argument.substr(0, argument.find('='));
    for (const Option& o : options)
        if (o.flag ? argument == o.name : name == o.name)
            return &o;
    return nullptr;
}

// Tells whether an option was on the command line, which the request's fields cannot always show,
// as an option may repeat a default. A name that is not in the table gives false without
// complaint, so the names that callers pass must match the table's spelling exactly.
bool given(std::uint64_t seen, const char* name)
{
    // The row's distance from the start of the table is its bit, as in parse_args(). The name is
    // wrapped in a std::string so that the characters are compared and not the addresses of two
    // literals.
    for (const Option& o : options)
        if (std::string(o.name) == name)
            return (seen & (std::uint64_t{1} << static_cast<unsigned>(&o - options))) != 0;
    return false;
}

// The names that --n1 (clear media only) or --n2 takes, for the message that refuses another.
std::string medium_names(bool clear)
{
    std::string names;
    for (const model::NamedMedium& m : model::named_media)
        if (!clear || m.k == 0)
            names += (names.empty() ? "" : ", ") + std::string(m.name);
    return names;
}

// The ray picture's options together: --angle and --polarisation belong to it (and --angle to
// angles), and it needs its angle; measurements have no place on it.
std::string rays_problem(const Request& r)
{
    // The other forms need no check: apply_view() refuses rays for them, and the table gives
    // --polarisation to png alone.
    if (r.form != Form::png)
        return "";
    // With films --angle can also belong to a spectrum or a thickness view, so settle_films()
    // decides that case.
    if (!r.rays && r.angle && !r.films)
        return angle_belongs;
    if (!r.rays && r.polarisation_given)
        return "--polarisation is an option of png --view rays";
    if (r.rays && !r.angle)
        return "--view rays needs --angle ANGLE, the angle of incidence from 0 to 90 degrees";
    if (r.rays && !r.data.empty())
        return "--data draws measurements over the R view only, not over --view rays";
    return "";
}

// For a stack: a name of films' media in --n1 or --n2 is that medium, set aside from the
// numbers that read_media() reads; "" or the problem.
std::string films_names(Request& r, std::optional<std::string>& n1, std::optional<std::string>& n2)
{
    // Works on copies, so that r keeps the texts for the messages. A copy that is reset reaches
    // read_media() as no text, and the medium found stays in r.stack. With "--n2 copper" the
    // substrate is filled here and settle_films() does not overwrite it with a number.
    n1 = r.n1_text, n2 = r.n2_text;
    if (!r.films)
        return "";
    if (n1 && model::film_medium(*n1, r.stack.light)) {
        // The imaginary part of the index is the absorption. The light has to arrive through a
        // clear medium, so a metal is refused on this side and allowed as the substrate.
        if (r.stack.light.index.imag() != 0)
            return "--n1 must be a clear medium, got " + quoted(*n1) + ", which absorbs";
        n1.reset();
    }
    if (n2 && model::film_medium(*n2, r.stack.substrate)) {
        // The named medium brings its own absorption, so a --k2 beside it would contradict it.
        // Without films read_media() reports the same clash as k2_beside_name.
        if (r.k2_text)
            return "--k2 is given by the medium named in --n2";
        n2.reset();
    }
    return "";
}

// The files that make raw counts reflectance: the dark and the reference spectrum and the
// reference's medium, all or none.
std::string raw_counts_problem(const Request& r)
{
    // Compares two truth values, so it holds when exactly one of the two files was given. After
    // it, testing r.dark alone answers for both.
    if (r.dark.empty() != r.reference.empty())
        return "--dark and --reference go together: raw counts need both";
    if (!r.dark.empty() && !r.reference_medium_given)
        return "--reference needs --reference-medium, the medium the reference spectrum was taken on";
    if (r.dark.empty() && r.reference_medium_given)
        return "--reference-medium names the medium of --reference";
    return "";
}

// A film's thickness from a spectrum: its stack as png's (--layers, --n1, --n2, --back), the
// layer fitted, and the spectrometer's files; none of the options of the fit of n.
std::string spectrum_fit_problem(Request& r, std::uint64_t seen)
{
    // Serves both fit --fit-thickness and png's --fit over a spectrum. --free-scale is missing
    // from the list on purpose, since both kinds of fit take it.
    for (const char* option : {"--direction", "--free-offset", "--free-angle", "--relative", "--arm", "--n2-complex",
                               "--s", "--p", "--unpolarised", "--columns", "--floor", "--ceiling"})
        if (given(seen, option))
            return std::string(option) + " is an option of the fit of n, not of --fit-thickness";
    const int count = static_cast<int>(r.stack.layers.size());
    // fit_thickness is at least 1 here, so this also catches a missing --layers, whose count is 0.
    // With two layers, K = 2 passes and K = 3 is refused.
    if (r.fit_thickness > count)
        return "--fit-thickness " + std::to_string(r.fit_thickness) + " is no layer of --layers, which has " +
               std::to_string(count);
    if (r.fit_index != 0 && r.fit_index != r.fit_thickness)
        return "--fit-index fits the index of the layer of --fit-thickness, " + std::to_string(r.fit_thickness) +
               ", got " + std::to_string(r.fit_index);
    std::string counts = raw_counts_problem(r);
    if (!counts.empty())
        return counts;
    // The stack has a default substrate, but a fit over the wrong one would still give a number,
    // so the substrate must be stated.
    if (!r.n2_text)
        return "--fit-thickness needs the substrate, --n2";
    return "";
}

// png's spectrum --data: its raw counts made reflectance as fit's, and with --fit the layer
// fitted as fit --fit-thickness fits it, the fitted stack then drawn.
std::string spectrum_png_problem(Request& r, std::uint64_t seen)
{
    // The one case in which png's data are a spectrum. The film options below are judged by it and
    // not by --data alone, since --data over the chart against the angle holds measurements at
    // angles.
    const bool over_spectrum = !r.data.empty() && r.films && r.film_view == model::FilmView::spectrum;
    for (const char* option : {"--dark", "--reference", "--reference-medium"})
        if (given(seen, option) && !over_spectrum)
            return std::string(option) + " belongs to --data SPECTRUM over --view spectrum";
    for (const char* option : {"--fit-thickness", "--fit-index"})
        if (given(seen, option) && !(over_spectrum && r.fit))
            return std::string(option) + " draws a film's fit over --view spectrum: give --data SPECTRUM --fit";
    // With a layer to fit, spectrum_fit_problem() also checks the raw counts' files. Without one
    // only those files are left to check.
    if (r.fit_thickness != 0)
        return spectrum_fit_problem(r, seen);
    return raw_counts_problem(r);
}

// The fit's known medium: --n1 or --n2, a clear medium by index or name, and what it leaves free.
std::string settle_fit_media(Request& r, std::uint64_t seen)
{
    // Handles the fit of n, where --n1 or --n2 states the side that is known and not a chart to
    // draw. The result goes to known_n1 or known_n2; with neither option both stay unset and
    // --direction says where the air is.
    if (r.n1_text && r.n2_text)
        return "--n1 and --n2 name the medium known: give one, the fit finds the other";
    if ((r.n1_text || r.n2_text || r.n2_complex) && given(seen, "--direction"))
        return "--direction names air and the medium; --n1, --n2 and --n2-complex name the media instead";
    if (r.n2_text && r.n2_complex)
        return "--n2-complex finds the far side: give the light's side with --n1";
    // Both branches are fields of the same type, so this is a reference to the field and no copy.
    // With neither option given it refers to the empty n2_text, which the next test catches.
    const std::optional<std::string>& text = r.n1_text ? r.n1_text : r.n2_text;
    if (!text)
        return "";
    double n = 0, k = 0;
    // parse_index() may also give a medium that absorbs, hence the test of k. The upper limit is
    // passed to it and the lower one is tested here.
    if (!model::parse_index(*text, model::media_n_highest, true, n, k) || k != 0 || n < model::media_n_lowest)
        return std::string(r.n1_text ? "--n1" : "--n2") + " of fit must be a clear medium's index from " +
               model::media_range(model::MediaFault::n1) + " or name (" + medium_names(true) + "), got " + quoted(*text);
    (r.n1_text ? r.known_n1 : r.known_n2) = n;
    // Undoes what apply_n1() or apply_n2() set. The request then does not claim two given media,
    // for which r.media was not read.
    r.chart = true;
    return "";
}

// The media once every option is read: --n and --direction, or --n1, --n2 and --k2, missing ones
// the chart's start, air into the medium of 1.33.
std::string settle_media(Request& r, std::uint64_t seen)
{
    // The two kinds of fit part here. The fit of n settles its one known medium and is done; the
    // fit of a thickness goes on below, as its stack needs both media like png's.
    if (r.form == Form::fit && r.fit_thickness == 0)
        return settle_fit_media(r, seen);
    if (r.form == Form::fit) {
        std::string problem = spectrum_fit_problem(r, seen);
        if (!problem.empty())
            return problem;
    }
    if (r.form == Form::png) {
        std::string problem = spectrum_png_problem(r, seen);
        if (!problem.empty())
            return problem;
    }
    // Only template is left to return here, as the fit of n has returned above. It has no media.
    if (r.form != Form::png && r.form != Form::csv && r.form != Form::angles && r.form != Form::fit)
        return "";
    // Hands read_media() a pointer to the text, or nullptr for an option not given. The pointers
    // look into the optionals themselves, so those must outlive the call.
    const auto text = [](const std::optional<std::string>& t) { return t ? &*t : nullptr; };
    std::optional<std::string> n1_number, n2_number;
    std::string named = films_names(r, n1_number, n2_number);
    if (!named.empty())
        return named;
    // Fills r.media unless the chart's --n and --direction name the media. The fault is not
    // reported all at once: a bad number is told first, while k2_beside_name waits until the
    // clashes between options have been checked.
    const model::MediaFault fault =
        r.chart ? model::MediaFault::none
                : model::read_media(text(n1_number), text(n2_number), text(r.k2_text), r.media);
    // Captures the fault, so the range in the message is the one of the medium that failed.
    const auto must = [fault](const char* option, bool absorbing) {
        return std::string(option) + " must be a number from " + model::media_range(fault, absorbing) +
               " with at most " + model::decimals_in_words(model::media_decimals);
    };
    // Reading *r.n1_text relies on read_media() blaming only a text it was given. The names
    // offered depend on the films, as a stack takes more media.
    if (fault == model::MediaFault::n1)
        return must("--n1", false) + ", or a clear medium's name (" +
               (r.films ? model::film_medium_names() : medium_names(true)) + "), got " + quoted(*r.n1_text);
    if (fault == model::MediaFault::n2)
        return must("--n2", true) + ", or a medium's name (" +
               (r.films ? model::film_medium_names() : medium_names(false)) + "), got " + quoted(*r.n2_text);
    if (fault == model::MediaFault::k2)
        return must("--k2", false) + ", got " + quoted(*r.k2_text);
    std::string rays = rays_problem(r);
    if (!rays.empty())
        return rays;
    if (!r.data.empty() && r.view != model::View::reflectance)
        return "--data draws measurements over the R view only";
    // Over a stack's spectrum --data is a spectrum (a fit's curve against its data).
    if (!r.data.empty() && r.films && r.film_view != model::FilmView::spectrum)
        return "--data draws measurements over the chart of air and one medium, without films";
    // Uses the values of --n and --direction or their defaults, for a stack as well, whose outer
    // media settle_films() then takes from r.media. What follows concerns only media given by
    // --n1, --n2 or --k2.
    if (r.chart) {
        r.media = model::air_and(r.n, r.direction);
        return "";
    }
    // Reached only when one of --n1, --n2 and --k2 cleared r.chart. Both ways of naming the media
    // at once would leave it open which one counts, so the mixture is refused and neither is
    // ignored.
    if (given(seen, "--n") || given(seen, "--direction"))
        return "--n and --direction name the chart's media; give --n1, --n2 and --k2 without them";
    if (fault == model::MediaFault::k2_beside_name)
        return "--k2 is given by the medium named in --n2";
    if (!r.data.empty() && !r.films)
        return "--data draws measurements over the chart of air and one medium (--n, --direction)";
    // Each number is within its own range by now; this asks about the media together.
    const std::string problem = model::media_problem(r.media);
    return problem.empty() ? "" : problem + " (see --help)";
}

// The stack once its media are read: its light's medium and substrate (names as films_names()
// found them, else the media's numbers), the back face, and where the view is taken.
std::string settle_films(Request& r, std::uint64_t seen)
{
    // A fit of n can arrive here although it has no stack: a film's name in its --n1 or --n2 sets
    // r.films through note_film_name(). Its known medium is already settled, so it leaves before a
    // stack is built.
    if ((r.form != Form::png && r.form != Form::csv && r.form != Form::angles && r.form != Form::fit) ||
        (r.form == Form::fit && r.fit_thickness == 0))
        return "";
    model::Stack& s = r.stack;
    // A table marks a medium that films_names() found by name, and that one must be kept.
    // Otherwise a fresh Medium replaces what was there and takes the number from r.media. The
    // comma makes both assignments the body of the if.
    if (s.light.table == nullptr)
        s.light = model::Medium{}, s.light.index = r.media.n1;
    if (s.substrate.table == nullptr)
        s.substrate = model::Medium{}, s.substrate.index = std::complex<double>(r.media.n2, r.media.k2);
    if (r.back_text) {
        double n = 0, k = 0;
        // A name is tried first and a number second. The name may stand for a metal, so its
        // absorption is tested too: light has to leave through the back face.
        if (model::film_medium(*r.back_text, s.beyond)) {
            if (s.beyond.index.imag() != 0)
                return "--back must be a clear medium, got " + quoted(*r.back_text) + ", which absorbs";
        } else if (!model::parse_index(*r.back_text, model::media_n_highest, false, n, k) ||
                   n < model::media_n_lowest) {
            return "--back must be a number from 1 to 5 with at most four decimals, or a clear medium's name (" +
                   model::film_medium_names() + "), got " + quoted(*r.back_text);
        } else {
            s.beyond.index = n;
        }
        // Possible only now, as the substrate was settled above and may have come from --n2
        // anywhere on the command line. s.back is set after this test, so a refused slab is not
        // marked as one.
        if (s.substrate.index.imag() != 0)
            return "--back makes the substrate a thick slab, which must be clear: it absorbs";
        s.back = true;
    }
    // The two flags sort the views into three kinds: against the wavelength, against a thickness,
    // and the rest, against the angle or the rays. The checks below refuse the options that belong
    // to another kind, so that none is accepted and then has no effect.
    const bool spectrum = r.film_view == model::FilmView::spectrum || r.film_view == model::FilmView::spectrum_T;
    const bool thickness = r.film_view == model::FilmView::thickness || r.film_view == model::FilmView::thickness_T;
    for (const char* option : {"--from", "--to"})
        if (given(seen, option) && !spectrum)
            return std::string(option) + " is an option of the views spectrum and spectrum-T";
    for (const char* option : {"--vary", "--max-thickness"})
        if (given(seen, option) && !thickness)
            return std::string(option) + " is an option of the views thickness and thickness-T";
    // With films this is where --angle is judged, as rays_problem() passed it on. The views
    // against the angle have the angle as their axis and no room for a single one.
    if (r.angle && !spectrum && !thickness && !r.rays && r.form != Form::angles && r.form != Form::fit)
        return angle_belongs;
    if (r.marks && (spectrum || thickness))
        return "--marks marks the views against the angle";
    if (given(seen, "--wavelength") && spectrum)
        return "--wavelength is no option of a spectrum, which has them all (--from, --to)";
    // Layers count from 1, so vary may equal the number of layers. A stack without layers is
    // refused as well, even when --vary was not given, since there is nothing to vary.
    if (thickness && (s.layers.empty() || r.setting.vary > static_cast<int>(s.layers.size())))
        return "--view " + std::string(model::film_view_name(r.film_view)) + " varies layer " +
               std::to_string(r.setting.vary) + " (--vary) of --layers, which has " +
               std::to_string(s.layers.size());
    // Both ends are the same wavelength, so range_problem() is asked about a single point.
    // *r.wavelength_text may be read because apply_wavelength() sets it together with dispersive.
    if (!spectrum && s.dispersive) {
        const std::string missing = model::range_problem(s, r.setting.nm, r.setting.nm);
        if (!missing.empty())
            return "--wavelength " + *r.wavelength_text + " nm is outside the data: " + missing;
    }
    if (spectrum) {
        // Equal ends are refused too: --from 500 --to 500 would leave an axis without width.
        if (!(r.setting.from_nm < r.setting.to_nm))
            return "--from must be below --to";
        // The range found is not kept here. The call is made to learn whether there is any
        // wavelength at which all media have data, and to have r.note written.
        double from = 0, to = 0;
        if (!model::spectrum_range(s, r.setting, from, to, r.note))
            return "no wavelength from " + model::decimal_text(r.setting.from_nm) + " to " +
                   model::decimal_text(r.setting.to_nm) + " nm where every medium has data: " +
                   model::range_problem(s, r.setting.from_nm, r.setting.to_nm);
    }
    if (!r.at_text)
        return "";
    // For the views against the angle r.at already holds the angles that apply_at() read, so there
    // is nothing to read again.
    if (!spectrum && !thickness)
        return "";
    if (spectrum) {
        // Reads the text again, now as wavelengths, and replaces what apply_at() stored. This also
        // catches a list that passed as angles: "--at 45,60" lies below the shortest wavelength
        // and is refused here.
        std::string problem =
            parse_decimals("--at", *r.at_text, model::spectrum_lowest_nm, model::spectrum_highest_nm, r.at);
        if (!problem.empty())
            return problem;
        r.note.clear();  // the wavelengths asked for, not the range
        // Each wavelength is checked alone, since data may cover some of those asked for and not
        // others. The first one outside is named in the message.
        for (const double nm : r.at)
            if (!model::range_problem(s, nm, nm).empty())
                return "--at " + model::decimal_text(nm) + " nm is outside the data: " + model::range_problem(s, nm, nm);
        return "";
    }
    return parse_decimals("--at", *r.at_text, 0, model::thickness_highest_nm, r.at);
}

}  // namespace

// Works in two stages: the loop applies each argument as it comes, then the checks that need
// several options run, with settle_media() before settle_films(). Returns "" or the first problem
// found. After a problem the request may be half filled and should not be used. For --help it
// returns "" with a fresh Request{}, so the caller must read that as the wish for help.
std::string parse_args(const std::vector<std::string>& args, Request& request)
{
    request = Request{};
    if (args.empty())
        return "missing the form: png FILE, csv, angles, fit MEASURED.csv or template (see --help)";
    const std::string& form = args[0];
    if (form == "--help" || form == "-h")
        return "";
    if (form == "--version") {
        request.form = Form::version;
        return "";
    }
    // Compares whole names, so the form is known before any option is read. The options' functions
    // and the table's masks depend on that.
    const auto known = std::find_if(std::begin(forms), std::end(forms), [&](const auto& f) { return form == f.name; });
    if (known == std::end(forms))
        return "unknown form " + quoted(form) + ": expected png, csv, angles, fit or template (see --help)";
    request.form = known->form;
    const bool takes_file = request.form == Form::png || request.form == Form::fit;

    // png --fit takes the fit's options, wherever among them it stands.
    bool png_fit = false;
    // Looks ahead, so that "--free-scale --fit" works as well as "--fit --free-scale". It stops at
    // "--", after which an argument is a file name and not an option.
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i)
        png_fit = png_fit || (request.form == Form::png && args[i] == "--fit");

    bool have_file = false, options_done = false;
    std::uint64_t seen = 0;  // a bit for each option given, by its place in the table
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The first "--" ends the options and is dropped itself. What follows is taken as FILE
        // even with a dash in front, so a file called -x can be named.
        if (!options_done && a == "--") {
            options_done = true;
            continue;
        }
        // An argument of fewer than two characters counts as FILE, which lets "-" through as the
        // standard stream. The length is tested before a[0], so an empty argument is not indexed;
        // for png it is refused after the loop.
        if (options_done || a.size() < 2 || a[0] != '-') {
            if (!takes_file || have_file)
                return "unexpected argument " + quoted(a);
            request.file = a;
            have_file = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            // Discards the options already applied, so that the caller sees a plain request for
            // help. An argument before it that had a problem has already ended the reading.
            request = Request{};
            return "";
        }
        if (a == "--version") {
            request = Request{};
            request.form = Form::version;
            return "";
        }
        const Option* option = option_named(a);
        if (option == nullptr)
            return "unknown option " + quoted(a);
        // True only for the rows with exactly the mask fit_options. They lack png's bit, so
        // without this png --fit would refuse --free-scale and the others.
        const bool fit_in_png = png_fit && option->forms == fit_options;
        if ((option->forms & form_bit(request.form)) == 0 && !fit_in_png)
            return not_taken(*option, request.form);
        // The row number is the bit: --view, row 0, has 1, --angle, row 1, has 2. The 64-bit one
        // is needed because the table has more than 32 rows, and shifting a plain 1 that far is
        // undefined.
        const std::uint64_t bit = std::uint64_t{1} << static_cast<unsigned>(option - options);
        if ((seen & bit) != 0)
            return std::string(option->name) + " is given more than once";
        seen |= bit;

        std::string value;
        // The value starts after the first "=", so it may contain others: "--columns=angle=30"
        // gives "angle=30". Without "=" the next argument is taken whatever it looks like, which
        // makes "--floor -0.5" work, and ++i keeps the loop from reading it again.
        const std::size_t eq = a.find('=');
        if (option->flag)
            value.clear();
        else if (eq != std::string::npos)
            value = a.substr(eq + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return std::string(option->name) + " needs a value";
        std::string problem = option->apply(value, request);
        if (!problem.empty())
            return problem;
    }
    if (request.form == Form::png && !have_file)
        return "png needs the output FILE (see --help)";
    if (request.form == Form::fit && !have_file)
        return "fit needs the file of measurements (see --help)";
    // An empty argument does count as a FILE in the loop, so its name has to be tested separately.
    if (request.form == Form::png && request.file.empty())
        return "the output FILE is an empty name";
    if (request.fit && request.data.empty())
        return "--fit draws the fit of the measurements of --data: give --data MEASURED.csv";
    // A fit with films is possible only for a layer's thickness. This runs before settle_media(),
    // so spectrum_png_problem() can count on --fit over a spectrum having its layer.
    if (request.fit && request.films && request.fit_thickness == 0)
        return "--fit draws the fit over the chart of air and one medium, without films";
    // The fit of n refuses the stack's options in the words it always had.
    if (request.form == Form::fit && request.fit_thickness == 0) {
        for (const char* option : {"--angle", "--layers", "--back"})
            if (given(seen, option))
                return std::string(option) + " is no option of fit: it finds n";
        for (const char* option : {"--fit-index", "--dark", "--reference", "--reference-medium"})
            if (given(seen, option))
                return std::string(option) + " belongs to the fit of a film's thickness, --fit-thickness K";
    }
    // Must come before settle_films(), which takes the outer media from r.media and the names from
    // r.stack as settle_media() left them.
    std::string problem = settle_media(request, seen);
    if (!problem.empty())
        return problem;
    // The view is final now, so the problem that apply_at() put aside can be judged. For "--at
    // 400,500" it is reported with a view against the angle and dropped with --view spectrum,
    // whose wavelengths settle_films() reads from the text.
    if (!request.at_problem.empty() && request.film_view < model::FilmView::spectrum)
        return request.at_problem;
    // Catches csv without films, as rays_problem() has done the same for png and the fit of n was
    // refused above.
    if (request.angle && !request.films && !request.rays && request.form != Form::angles)
        return angle_belongs;
    // Copied only when given, so that otherwise the setting keeps its own default angle. It is
    // done before settle_films(), which receives the request with its setting complete.
    if (request.angle)
        request.setting.degrees = *request.angle;
    return request.films ? settle_films(request, seen) : "";
}

}  // namespace exporter
