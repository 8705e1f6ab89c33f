// Entry point of reflectance-export: the chart of the window as a PNG, or its curves as CSV.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <complex>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/state.h"
#include "export/args.h"
#include "jtext/quoted.h"
#include "lab/fit.h"
#include "lab/lab_text.h"
#include "lab/measurements.h"
#include "export/png_file.h"
#include "lab/sheet.h"
#include "lab/wavelength_scan.h"
#include "lab/fitted_stack.h"
#include "lab/thickness_fit.h"
#include "export/snapshot.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/films.h"
#include "chart/lesson.h"
#include "chart/rays.h"
#include "model/csv.h"
#include "model/film_views.h"
#include "model/media.h"
#include "model/rays.h"
#include "model/views.h"
#include "model/readouts.h"

namespace {

// Status 2 for every failure, bad arguments or output that cannot be written.
int fail(const std::string& problem)
{
    std::fprintf(stderr, "reflectance-export: %s\n", problem.c_str());
    return 2;
}

// Reads a file of measurements, or standard input for "-": at most one byte more than the
// reader takes, so that a larger file is named as such without being read whole.
// `fit`: the file is read for the fit, where readings in any unit have --free-scale.
std::string read_file(const std::string& path, char* text, std::size_t capacity, std::size_t& size)
{
    const bool standard_input = path == "-";
    const std::string shown = standard_input ? "standard input" : jtext::quoted(path);
    std::FILE* f = standard_input ? stdin : std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return "cannot read " + shown + ": " + std::strerror(errno);
    // fread gathers a pipe's pieces until the end or the count.
    size = std::fread(text, 1, capacity, f);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    if (!standard_input)
        std::fclose(f);
    return failed ? "cannot read " + shown + ": " + std::strerror(err) : "";
}

std::string read_data(const std::string& path, const lab::ReadOptions& options = {}, bool fit = false)
{
    const std::string shown = path == "-" ? "standard input" : jtext::quoted(path);
    static char text[lab::max_measurement_bytes + 1];
    std::size_t size = 0;
    std::string unread = read_file(path, text, sizeof text, size);
    if (!unread.empty())
        return unread;
    const lab::Note note = lab::read_measurements(text, size, options);
    if (note.text == lab::Text::value_above_one && fit)
        return shown + ", " + lab::words(note, lab::Lang::en) + lab::text_of(lab::Text::or_free_scale, lab::Lang::en);
    if (note.text != lab::Text::none)
        return shown + ", " + lab::words(note, lab::Lang::en);
    return "";
}

// Whether the output is the measurements' file (symbolic links followed; "-" is standard output,
// which a shell may have opened on it with >>), so that nothing is ever written over the
// measurements it reads. Measurements from standard input ("-") are the file that a shell opened
// it on. A character device or socket keeps nothing to lose: a terminal or /dev/null is free to
// be both ends.
bool same_file(const std::string& output, const std::string& data)
{
    struct stat so {}, sd {};
    if ((data == "-" ? fstat(STDIN_FILENO, &sd) : stat(data.c_str(), &sd)) != 0 ||
        S_ISCHR(sd.st_mode) || S_ISSOCK(sd.st_mode))
        return false;
    const int got = output == "-" ? fstat(STDOUT_FILENO, &so) : stat(output.c_str(), &so);
    return got == 0 && so.st_dev == sd.st_dev && so.st_ino == sd.st_ino;
}

// The angles of any two media, as angles prints them for --n1 and --n2 or for the chart's --n:
// those that apply, and for clear media with the light on the less dense side, that there is
// no total reflection.
std::string media_angle_lines(const model::Media& media)
{
    const model::MediaAngles a = model::media_angles(media);
    char value[16];
    readout_text(100 * a.normal_reflectance, value);
    std::string text = std::string("reflectance at normal incidence: ") + value + " %\n";
    const struct {
        lab::Text words;
        double angle;
    } lines[] = {{lab::Text::brewster_line, a.brewster}, {lab::Text::critical_line, a.critical},
                 {lab::Text::principal_line, a.principal}};
    for (const auto& l : lines)
        if (l.angle >= 0) {
            readout_text(l.angle, value);
            lab::Note note;
            note.text = l.words;
            note.fill[0] = value;
            text += lab::words(note, lab::Lang::en) + "\n";
        }
    if (media.k2 == 0 && media.n1 < media.n2)
        text += "no critical angle: n1 < n2, no total reflection\n";
    return text;
}

// The ray picture's numbers at an angle, as angles --angle prints them after the media's angles.
std::string ray_lines(const model::Media& media, double degrees)
{
    const model::RayValues v = model::ray_values(media, degrees);
    char text[512];
    int at = std::snprintf(text, sizeof text, "angle of incidence: %s deg\n", model::decimal_text(degrees).c_str());
    if (v.total)
        at += std::snprintf(text + at, sizeof text - at, "angle of refraction: none, total internal reflection\n");
    else
        at += std::snprintf(text + at, sizeof text - at, "angle of refraction: %.4f deg%s\n", v.refraction,
                            v.absorbed ? ", absorbed in the metal" : "");
    const struct {
        const char* name;
        double value;
    } shares[] = {{"Rs", v.rs}, {"Rp", v.rp}, {"R", v.r}, {"Ts", v.ts}, {"Tp", v.tp}, {"T", v.t}};
    for (const auto& share : shares)
        at += std::snprintf(text + at, sizeof text - at, "%s: %.6f\n", share.name, share.value);
    if (std::isinf(v.depth))
        std::snprintf(text + at, sizeof text - at, "penetration depth: infinite, at the critical angle\n");
    else if (v.depth >= 0)
        std::snprintf(text + at, sizeof text - at, "penetration depth: %.4f wavelengths (%s)\n", v.depth,
                      v.total ? "the evanescent wave" : "the light in the metal");
    return text;
}

// Status 0 once what a form wrote reached standard output, else the failure naming `what`.
int flushed(const char* what)
{
    return std::fflush(stdout) == 0 ? 0 : fail(std::string("cannot write ") + what + " to standard output");
}

// Each form of the command line, given the program state of its n and direction.
int form_help(const exporter::Request&)
{
    std::fputs(exporter::usage(), stdout);
    return flushed("the help");
}

int form_version(const exporter::Request&)
{
    std::fputs("reflectance-export " REFLECTANCE_VERSION "\n", stdout);
    return flushed("the version");
}

int form_template(const exporter::Request& request)
{
    const std::string sheet = lab::measurement_sheet(request.english ? lab::Lang::en : lab::Lang::ja);
    std::fwrite(sheet.data(), 1, sheet.size(), stdout);
    return flushed("the template");
}

// A stack's powers at its wavelength and angle, and the colours of white light it reflects and
// transmits; two media at a wavelength have their angles first.
std::string film_lines(const exporter::Request& request)
{
    const model::Stack& s = request.stack;
    const model::Indices x = model::indices_at(s, request.setting.nm);
    std::string text;
    // A glass's data carry a k of 1e-8, nothing beside a metal's: its angles are a clear medium's.
    if (s.layers.empty() && !s.back)
        text = media_angle_lines(
            model::Media{x.n1, x.substrate.real(), x.substrate.imag() < 1e-6 ? 0.0 : x.substrate.imag()});
    const model::StackResult r = model::stack_at(x, request.setting.nm, request.setting.degrees);
    const double R = (r.Rs + r.Rp) / 2, T = (r.Ts + r.Tp) / 2;
    char value[3][16];
    readout_text(100 * R, value[0]);
    readout_text(100 * T, value[1]);
    const double absorbed = 1 - R - T;
    readout_text(std::fabs(absorbed) < 1e-12 ? 0.0 : 100 * absorbed, value[2]);
    text += "at " + model::decimal_text(request.setting.nm) + " nm and " + model::decimal_text(request.setting.degrees) +
            " degrees: R " + value[0] + " %, T " + value[1] + " %, A " + value[2] + " %\n";
    // At --angle, the transmitted ray's direction where it is a real angle: a clear substrate
    // below its critical angle, and the same beyond a back face.
    const std::vector<model::MediumRay> rays = model::stack_rays(x, request.setting.degrees);
    for (std::size_t k = s.layers.size(); request.angle && k < rays.size(); ++k) {
        const bool beyond = k > s.layers.size();
        const std::complex<double> n = beyond ? std::complex<double>(x.beyond, 0) : x.substrate;
        text += beyond ? "transmitted ray beyond the back face: " : "transmitted ray in the substrate: ";
        if (rays[k].evanescent)
            text += "none, past the critical angle\n";
        else if (n.imag() >= model::clear_k)
            text += "none as a real angle, the substrate absorbs\n";
        else {
            char angle[32];
            std::snprintf(angle, sizeof angle, "%.4f deg\n", rays[k].angle);
            text += angle;
        }
    }
    for (const bool transmitted : {false, true}) {
        model::Colour c{};
        std::string why;
        const char* what = transmitted ? "transmitted" : "reflected";
        if (model::film_colour(s, request.setting.degrees, transmitted, c, why))
            text += std::string(what) + " colour: " + model::hex_colour(c.rgb) + " (its hue at full brightness " +
                    model::hex_colour(c.hue) + ")\n";
        else
            text += std::string(what) + " colour: none, " + why + "\n";
    }
    return text;
}

// The chart's n and direction are air and a medium: the same lines as --n1 and --n2 give.
int form_angles(const exporter::Request& request)
{
    if (request.films) {
        std::fputs(film_lines(request).c_str(), stdout);
        return flushed("the angles");
    }
    const model::Media media = request.chart ? model::air_and(en, mn) : request.media;
    std::fputs(media_angle_lines(media).c_str(), stdout);
    if (request.angle)
        std::fputs(ray_lines(media, *request.angle).c_str(), stdout);
    return flushed("the angles");
}

// A spectrometer's file read whole: at most 4 MiB, the most that its rows take in any layout.
std::string read_spectrum_file(const std::string& path, lab::Spectrum& spectrum)
{
    constexpr std::size_t most = 4 << 20;
    static std::vector<char> text(most + 1);
    std::size_t size = 0;
    const std::string shown = path == "-" ? "standard input" : jtext::quoted(path);
    std::string why = read_file(path, text.data(), text.size(), size);
    if (why.empty() && size > most)
        why = shown + " is larger than 4 MiB, more than a spectrum";
    if (why.empty()) {
        why = lab::words(lab::read_spectrum(text.data(), size, spectrum), lab::Lang::en);
        if (!why.empty())
            why = shown + ", " + why;
    }
    return why;
}

// The reflectance of the spectrum of `path`, by the lab's rule of a spectrum's values.
std::string spectrum_values(const std::string& path, const exporter::Request& request, lab::Spectrum& sample,
                            std::vector<double>& R)
{
    std::string why = read_spectrum_file(path, sample);
    if (!why.empty())
        return why;
    lab::Spectrum dark, reference;
    lab::SpectrumInputs inputs;
    inputs.free_scale = request.free_scale;
    if (!request.dark.empty()) {
        why = read_spectrum_file(request.dark, dark);
        if (why.empty())
            why = read_spectrum_file(request.reference, reference);
        if (!why.empty())
            return why;
        inputs.dark = &dark, inputs.reference = &reference, inputs.reference_medium = &request.reference_medium;
    }
    const lab::Note note = lab::spectrum_values(sample, inputs, R);
    if (note.text == lab::Text::spectrum_raw_counts)
        return jtext::quoted(path) +
               " holds raw counts: give --dark and --reference, or --free-scale for readings in any unit";
    return lab::words(note, lab::Lang::en);
}

// The thickness fit's options as fit --fit-thickness and png --fit give them.
lab::ThicknessOptions thickness_options(const exporter::Request& request)
{
    lab::ThicknessOptions options;
    options.layer = request.fit_thickness;
    options.fit_index = request.fit_index != 0;
    options.free_scale = request.free_scale;
    options.degrees = request.angle.value_or(0);
    return options;
}

// A film's thickness (and index) from its spectrum.
int form_spectrum_fit(const exporter::Request& request)
{
    for (const std::string* input : {&request.file, &request.dark, &request.reference})
        if (!input->empty() && same_file("-", *input))
            return fail("standard output is the spectrum's file " + jtext::quoted(*input) +
                        ": the fit would be written into it");
    lab::Spectrum sample;
    std::vector<double> R;
    const std::string why = spectrum_values(request.file, request, sample, R);
    if (!why.empty())
        return fail(why);
    const lab::ThicknessOptions options = thickness_options(request);
    lab::ThicknessFit fit;
    const std::string refusal = lab::words(lab::fit_thickness(request.stack, sample.nm, R, options, fit), lab::Lang::en);
    if (!refusal.empty())
        return fail(jtext::quoted(request.file) + ", " + refusal);
    for (const std::string& line : lab::thickness_report(fit, options, lab::Lang::en))
        std::printf("%s\n", line.c_str());
    return flushed("the fit");
}

// The fit's options as the command line gives them.
lab::FitOptions fit_options(const exporter::Request& request)
{
    lab::FitOptions options;
    options.direction = request.direction;
    options.free_scale = request.free_scale;
    options.free_offset = request.free_offset;
    options.free_angle = request.free_angle;
    options.relative = request.relative;
    options.floor = request.floor.value_or(options.floor);
    options.ceiling = request.ceiling.value_or(options.ceiling);
    options.n1 = request.known_n1;
    options.n2 = request.known_n2;
    options.n2_complex = request.n2_complex;
    return options;
}

// Reads the measurements of `path` as the fit's options read them and fits them: "" with `fit`
// filled, or why not.
std::string read_and_fit(const std::string& path, const exporter::Request& request,
                         const lab::FitOptions& options, lab::Fit& fit)
{
    lab::ReadOptions read;
    read.any_unit = request.free_scale;
    read.s_run = request.s_run;
    read.p_run = request.p_run;
    read.unpolarised_run = request.unpolarised_run;
    read.arm = request.arm;
    read.columns = request.columns;
    std::string why = read_data(path, read, true);
    if (!why.empty())
        return why;
    // What a logger's columns were taken as, beside the fit and not in it.
    for (const lab::Note& note : lab::column_notes)
        std::fprintf(stderr, "reflectance-export: %s\n", lab::words(note, lab::Lang::en).c_str());
    const lab::Note refusal =
        lab::fit_n(lab::measurements, lab::measurement_lines, lab::measurement_count, options, fit);
    if (refusal.text != lab::Text::none)
        return jtext::quoted(path) + ", " + lab::words(refusal, lab::Lang::en);
    return "";
}

int form_fit(const exporter::Request& request)
{
    if (request.fit_thickness != 0)
        return form_spectrum_fit(request);
    if (same_file("-", request.file))
        return fail("standard output is the measurements' file" +
                    (request.file == "-" ? std::string() : " " + jtext::quoted(request.file)) +
                    ": the fit would be written into it");
    const lab::FitOptions options = fit_options(request);
    lab::Fit fit;
    const std::string why = read_and_fit(request.file, request, options, fit);
    if (!why.empty())
        return fail(why);
    for (const std::string& line : lab::fit_report(fit, lab::Lang::en))
        std::printf("%s\n", line.c_str());
    return flushed("the fit");
}

int form_csv(const exporter::Request& request)
{
    if (!request.note.empty())
        std::fprintf(stderr, "reflectance-export: %s\n", request.note.c_str());
    const std::string text = request.films
                                 ? model::film_csv(request.film_view, request.stack, request.setting, request.at)
                                 : model::view_csv(request.view, request.media, request.at);
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        const int err = errno;
        return fail(std::string("cannot write the CSV to standard output: ") +
                    (err != 0 ? std::strerror(err) : "write error"));
    }
    return 0;
}

int form_png(const exporter::Request& request)
{
    // Over a stack's spectrum the data are a spectrum: reflectance, in % or fractions, or made
    // reflectance from counts; with --fit the stack drawn is the fitted one, the points over its
    // scale.
    static lab::Spectrum spectrum;
    static std::vector<double> values;
    static model::Stack fitted_films;
    const model::Stack* drawn = &request.stack;
    if (!request.data.empty() && request.films) {
        if (same_file(request.file, request.data))
            return fail("the output FILE " + jtext::quoted(request.file) + " is the --data file" +
                        (request.data == "-" ? ", standard input" : "") + ": it would be overwritten");
        if (request.fit || !request.dark.empty()) {
            const std::string why = spectrum_values(request.data, request, spectrum, values);
            if (!why.empty())
                return fail(why);
        } else {
            const std::string why = read_spectrum_file(request.data, spectrum);
            if (!why.empty())
                return fail(why);
            if (spectrum.unit == lab::SpectrumUnit::counts)
                return fail(jtext::quoted(request.data) +
                            " holds raw counts: fit --dark and --reference make them reflectance");
            values = spectrum.value;
            if (spectrum.unit == lab::SpectrumUnit::percent)
                for (double& v : values)
                    v /= 100;
        }
        if (request.fit) {
            const lab::ThicknessOptions options = thickness_options(request);
            lab::ThicknessFit fit;
            const std::string refusal =
                lab::words(lab::fit_thickness(request.stack, spectrum.nm, values, options, fit), lab::Lang::en);
            if (!refusal.empty())
                return fail(jtext::quoted(request.data) + ", " + refusal);
            fitted_films = lab::fitted_stack(request.stack, fit, options);
            drawn = &fitted_films;
            if (options.free_scale)
                for (double& v : values)
                    v /= fit.scale;
        }
        films_points_nm = spectrum.nm.data();
        films_points_r = values.data();
        films_point_count = static_cast<int>(spectrum.nm.size());
    } else if (!request.data.empty()) {
        if (same_file(request.file, request.data))
            return fail("the output FILE " + jtext::quoted(request.file) + " is the --data file" +
                        (request.data == "-" ? ", standard input" : "") + ": it would be overwritten");
        static FitCurve fitted;
        lab::Fit fit;
        const std::string why = request.fit ? read_and_fit(request.data, request, fit_options(request), fit)
                                            : read_data(request.data);
        if (!why.empty())
            return fail(why);
        point_rows = lab::measurements;
        point_count = lab::measurement_count;
        if (request.fit) {
            fitted = fit_curve_of(fit, fit_options(request), point_rows, point_count);
            fit_curve = &fitted;
        }
    }
    marks_shown = request.marks;
    english_captions = request.english;

    // A pipe or FIFO whose reader has gone is a failure to report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    const int width = drawing_width, height = drawing_height;
    std::vector<unsigned char> rgb;
    // The chart of the window for its own state, also where other options name it; the
    // lesson's pass for another view or media.
    DisplayPass pass = request.films ? show_films(request.film_view, *drawn, request.setting)
                                     : show_view(request.view, request.media);
    if (request.rays) {
        rays_media = request.media;
        rays_angle = *request.angle;
        rays_polarisation = request.polarisation;
        rays_polarisation_marks = request.marks;
        marks_shown = false;
        pass = display_rays;
        if (request.films) {
            rays_stack = &request.stack;
            rays_nm = request.setting.nm;
            pass = display_stack_rays;
        }
    }
    std::string why = exporter::snapshot(width, height, rgb, pass);
    if (why.empty())
        why = exporter::write_png(request.file, width, height, rgb);
    return why.empty() ? 0 : fail(why);
}

constexpr struct {
    exporter::Form form;
    int (*run)(const exporter::Request&);
} forms[] = {{exporter::Form::help, form_help},     {exporter::Form::version, form_version},
             {exporter::Form::sheet, form_template}, {exporter::Form::angles, form_angles},
             {exporter::Form::fit, form_fit},        {exporter::Form::csv, form_csv},
             {exporter::Form::png, form_png}};

}  // namespace

int main(int argc, char** argv)
{
    // A file that outgrows the user's file size limit (ulimit -f) is a failure to report, like a
    // full disk: ignored, SIGXFSZ leaves write() to fail with EFBIG instead of ending the process
    // with no message. The replaced file then stays as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    exporter::Request request;
    const std::string problem = exporter::parse_args(args, request);
    if (!problem.empty())
        return fail(problem);

    set_start_state();
    en = request.n;
    mn = request.direction;
    for (const auto& form : forms)
        if (form.form == request.form)
            return form.run(request);
    return fail("no such form");  // parse_args gives one of the table's
}
