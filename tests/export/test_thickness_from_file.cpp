// reflectance-export fit --fit-thickness: a film's thickness from a spectrometer's files, a CSV of
// reflectance or raw counts with a dark and a reference spectrum; the options that do not belong
// refused in one line with status 2; the README's worked example of a coated slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "export/tool.h"
#include "support/thin_film.h"

namespace {


using thin_film::airy;

// `args` and `more` after them.
std::vector<std::string> joined(std::vector<std::string> args, const std::vector<std::string>& more)
{
    // `args` is a copy made for the call, so appending here leaves the caller's list as it was.
    // That lets one base list, such as `film` or `spectrum` in the tests below, serve every row of
    // a table, and lets calls be nested.
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Replaces whatever the path held. The stream is a temporary, so it is flushed and closed when the
// statement ends, and the whole text is on disk before a test starts the tool. Binary mode keeps
// the line ends as given.
void write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A marker export of `value(nm)` every 2 nm from 400 to 800.
template <class F>
std::string marked(F value, double first_nm = 400)
{
    // The text above and the closing marker frame the rows as a spectrometer's raw export, which
    // the tool takes for counts and not for reflectances: without a dark and a reference, fitting
    // such a file is refused.
    std::string text = "Data from a test Node\nIntegration Time (sec): 0.1\n>>>>>Begin Spectral Data<<<<<\n";
    char row[64];
    for (int k = 0; k <= 200; ++k) {
        // `first_nm` changes only the label of the first row. With 401 the rows read 401, 402, 404
        // and so on up to 800, while the value printed beside 401 is still the one computed for
        // 400. One row is enough to make two files' wavelengths disagree.
        const double nm = (k == 0 ? first_nm : 400) + 2 * k;
        std::snprintf(row, sizeof row, "%.2f\t%.4f\n", nm, value(400 + 2 * k));
        text += row;
    }
    return text + ">>>>>End Spectral Data<<<<<\n";
}

// A two-column CSV of `value(nm)` every 2 nm from 400 to 800, under `header`, each value printed
// with `format`.
template <class F>
std::string two_columns(const char* header, const char* format, F value)
{
    std::string text = std::string(header) + "\n";
    char row[64];
    for (int k = 0; k <= 200; ++k) {
        // `format` has to take an int and then a double, in that order, and bring its own line
        // end. The wavelength is passed as an int, so a floating conversion for it would be
        // undefined behaviour.
        std::snprintf(row, sizeof row, format, 400 + 2 * k, value(400 + 2 * k));
        text += row;
    }
    return text;
}

// The input files that the tests share, all of one film 612 nm thick. `dir` has to stay the first
// member: members are initialised in the order of their declaration, and each path below is built
// from `dir.path()`.
struct Files {
    tool::TempDir dir;
    std::string csv = dir.path() + "/film.csv", sample = dir.path() + "/sample.txt",
                dark = dir.path() + "/dark.txt", reference = dir.path() + "/reference.txt",
                shifted = dir.path() + "/shifted.txt";
    Files()
    {
        // The header promises per cent, hence the factor 100. The same reflectances are written as
        // fractions under a header without the per cent sign in other tests.
        write(csv, two_columns("Wavelength (nm),Reflectance (%)", "%d,%.5f\n",
                               [](int nm) { return 100 * airy(612, nm); }));
        // A lamp brighter in the red over a dark of 50 counts; the reference a bare slide of 1.52.
        const double bare = (0.52 / 2.52) * (0.52 / 2.52);
        // Rises from 1000 counts at 400 nm to 2200 at 800 nm. The slope matters: a tool that
        // fitted the counts without dividing by the reference would see the lamp's shape mixed
        // into the film's.
        auto lamp = [](double nm) { return 1000 + 3 * (nm - 400); };
        write(dark, marked([](double) { return 50.0; }));
        write(reference, marked([&](double nm) { return 50 + lamp(nm); }));
        // Built backwards from what the tool must undo. Sample minus dark over reference minus
        // dark is airy / bare, and multiplying by the reflectance of a bare surface of index 1.52,
        // ((1.52 - 1) / (1.52 + 1))^2 or about 0.0426, gives the film's own reflectance again.
        write(sample, marked([&](double nm) { return 50 + lamp(nm) * airy(612, nm) / bare; }));
        // The same dark as above but for its first wavelength, 401 instead of 400, for the case
        // where the rows of the files do not match.
        write(shifted, marked([](double) { return 50.0; }, 401));
    }
};

// The thickness typed in --layers is only a start. The cases begin at 400 and at 800, on either
// side of the true 612, so a result of 612 can only come from the data.
TEST(ExportSpectrumFit, FindsTheThicknessFromEachShapeOfFile)
{
    Files f;
    // `says` is a piece of the output particular to the case: the layer fitted, the number of rows
    // used (400 to 800 in steps of 2 makes 201), or the index, which must come back as the 1.38
    // the film was made with.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"fit", f.csv, "--layers", "1.38:400", "--n2", "1.52", "--fit-thickness", "1"}, "(layer 1)"},
        {{"fit", f.sample, "--dark", f.dark, "--reference", f.reference, "--reference-medium", "1.52", "--layers",
          "1.38:800", "--n2", "1.52", "--fit-thickness", "1"},
         "201 values"},
        {{"fit", f.csv, "--layers", "1.38:400", "--n2", "1.52", "--fit-thickness", "1", "--fit-index", "1"},
         "n = 1.38000"},
    };
    for (const auto& c : cases) {
        const tool::Result r = tool::run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        double d = 0;
        // The thickness has to open the output, since sscanf matches from its first character. A
        // failure here ends the whole test, not just this case, as there is no number left to
        // compare.
        ASSERT_EQ(std::sscanf(r.out.c_str(), "d = %lf", &d), 1) << r.out;
        // The files carry rounded values, so the fit cannot return 612 exactly; a hundredth of a
        // nanometre is the room left for that.
        EXPECT_NEAR(d, 612, 0.01) << r.out;
        EXPECT_EQ(r.out.find("warning"), std::string::npos) << r.out;
    }
}

// Each case must fail before any result is printed: status 2, nothing on standard output, and a
// single line on standard error that names the cause.
TEST(ExportSpectrumFit, BadInputIsOneLine)
{
    Files f;
    const std::vector<std::string> film = {"--layers", "1.38:400", "--n2", "1.52"};
    auto with = [&](const std::vector<std::string>& more) { return joined(joined({"fit", f.csv}, film), more); };
    // Most rows break one rule of a command that is otherwise complete, so the message can be tied
    // to that rule. Two depend on the data: TiO2 is known only from 430 nm while the spectrum
    // starts at 400, and a scaled medium such as MgF2*1.1, though a valid layer elsewhere, is
    // refused as the reference's medium.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {with({}), "--layers is no option of fit: it finds n"},
        {{"fit", f.csv, "--angle", "5"}, "--angle is no option of fit: it finds n"},
        {{"fit", f.csv, "--back", "1"}, "--back is no option of fit: it finds n"},
        {{"fit", f.csv, "--fit-index", "1"}, "--fit-index belongs to the fit of a film's thickness, --fit-thickness K"},
        {with({"--fit-thickness", "2"}), "--fit-thickness 2 is no layer of --layers, which has 1"},
        {with({"--fit-thickness", "1.5"}), "--fit-thickness needs the number of a layer"},
        {with({"--fit-thickness", "1", "--fit-index", "2"}), "--fit-index fits the index of the layer of --fit-thickness"},
        {with({"--fit-thickness", "1", "--dark", f.dark}), "--dark and --reference go together"},
        {with({"--fit-thickness", "1", "--dark", f.dark, "--reference", f.reference}), "--reference needs --reference-medium"},
        {with({"--fit-thickness", "1", "--reference-medium", "1.5"}), "--reference-medium names the medium of --reference"},
        {with({"--fit-thickness", "1", "--direction", "2"}), "--direction is an option of the fit of n"},
        {with({"--fit-thickness", "1", "--reference-medium", "kryptonite"}), "--reference-medium must be"},
        {with({"--fit-thickness", "1", "--dark", f.dark, "--reference", f.reference, "--reference-medium", "MgF2*1.1"}),
         "--reference-medium must be"},
        {{"fit", f.csv, "--layers", "1.38:400", "--fit-thickness", "1"}, "--fit-thickness needs the substrate, --n2"},
        {{"fit", f.sample, "--layers", "1.38:400", "--n2", "1.52", "--fit-thickness", "1"},
         "holds raw counts: give --dark and --reference, or --free-scale"},
        {{"fit", f.sample, "--dark", f.shifted, "--reference", f.reference, "--reference-medium", "1.52", "--layers",
          "1.38:400", "--n2", "1.52", "--fit-thickness", "1"},
         "the wavelengths differ: row 1 of the sample is at 400 nm, of the dark spectrum at 401 nm"},
        {{"fit", f.csv, "--layers", "TiO2:400", "--n2", "1.52", "--fit-thickness", "1"},
         "beyond the media's data: TiO2 has data from 430 to 1530 nm"},
        {{"fit", f.dark + ".none", "--layers", "1.38:400", "--n2", "1.52", "--fit-thickness", "1"}, "cannot read"},
    };
    for (const auto& c : cases) {
        const tool::Result r = tool::run(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// A spectrum drawn over the view spectrum: three points, each a 5 x 5 square in place along both
// axes, and nothing else changed; a view without the wavelength refuses it as before.
TEST(ExportSpectrumFit, DataOverTheSpectrumAreItsPoints)
{
    tool::TempDir dir;
    const std::string data = dir.path() + "/three.csv", with = dir.path() + "/with.png",
                      without = dir.path() + "/without.png";
    // The points are evenly spaced in both directions, 200 nm and 25 % apart, so on linear axes
    // the middle one must fall halfway between the outer two. The checks below rest on that and
    // need no knowledge of the chart's margins.
    write(data, "Wavelength (nm),Reflectance (%)\n400,25\n600,50\n800,75\n");
    const std::vector<std::string> chart = {"--view", "spectrum", "--from", "400", "--to", "800",
                                            "--layers", "MgF2:612", "--n2", "crown-glass"};
    std::vector<std::string> args{"png", without};
    args.insert(args.end(), chart.begin(), chart.end());
    ASSERT_EQ(tool::run(args).status, 0);
    // Element 1 is the output path. Everything else stays as in the first run, so that --data is
    // the only cause of a difference between the two images.
    args[1] = with;
    args.insert(args.end(), {"--data", data});
    const tool::Result r = tool::run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const tool::Png a = tool::read_png(without), b = tool::read_png(with);
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    // The changed pixels by row and column, in three squares from left to right.
    std::vector<int> xs, ys;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            // Three bytes a pixel, row after row. The cast makes the product size_t arithmetic
            // instead of int.
            const std::size_t at = 3 * (static_cast<std::size_t>(y) * b.width + x);
            if (a.rgb[at] != b.rgb[at] || a.rgb[at + 1] != b.rgb[at + 1] || a.rgb[at + 2] != b.rgb[at + 2])
                xs.push_back(x), ys.push_back(y);
        }
    // Three squares of 25 pixels, none overlapping and none cut off. This has to stop the test on
    // failure: with no changed pixel the vectors would be empty, and the minimum and maximum taken
    // next would dereference their end.
    ASSERT_EQ(xs.size(), 75u);
    double cx[3] = {0, 0, 0}, cy[3] = {0, 0, 0};
    const int left = *std::min_element(xs.begin(), xs.end()), right = *std::max_element(xs.begin(), xs.end());
    for (std::size_t k = 0; k < xs.size(); ++k) {
        // A square is 5 pixels wide, so the leftmost covers columns left to left + 4 and a margin
        // of 10 takes it whole; the rightmost likewise. What remains is the middle one.
        const int which = xs[k] < left + 10 ? 0 : xs[k] > right - 10 ? 2 : 1;
        // Adding a 25th of each coordinate over a square's 25 pixels gives its mean, which is the
        // centre.
        cx[which] += xs[k] / 25.0;
        cy[which] += ys[k] / 25.0;
    }
    // One pixel of slack, because each centre is rounded to a whole pixel on its own.
    EXPECT_NEAR(cx[1], (cx[0] + cx[2]) / 2, 1);
    EXPECT_NEAR(cy[1], (cy[0] + cy[2]) / 2, 1);
    EXPECT_LT(cy[2], cy[0]);  // 75 % above 25 %

    args = {"png", with, "--view", "thickness", "--layers", "MgF2:612", "--data", data};
    EXPECT_NE(tool::run(args).err.find("--data draws measurements over the chart of air and one medium, without films"),
              std::string::npos);
}

// png --view spectrum --data SPECTRUM --fit --fit-thickness K draws the stack at the fitted
// thickness (to the 0.0001 nm the layers take) under the points as the fit sees them: the same
// image as the stack typed at that thickness under the reflectance, from a CSV, from raw counts
// through the dark and the reference, and from readings of another scale with --free-scale.
// With --fit-index a named layer's curve is the fitted model: its medium's index scaled as the
// fit found it, the image of the layer typed with that factor, not of the medium's own index.
TEST(ExportSpectrumFit, PngFitDrawsTheFittedStack)
{
    Files f;
    const std::string scaled = f.dir.path() + "/scaled.csv";
    // Half the true reflectance: where the film reflects 0.04 the file says 0.02. Only a fit with
    // a free scale can bring these readings back onto the film's curve.
    write(scaled, two_columns("Wavelength (nm),Reflectance", "%d,%.7f\n", [](int nm) { return 0.5 * airy(612, nm); }));
    const std::vector<std::string> chart = {"--view", "spectrum", "--from", "400", "--to", "800", "--n2", "1.52"};
    // Runs the tool and returns the pixels by value, so all runs can write to the same path
    // without disturbing images taken earlier. It checks with EXPECT because gtest's ASSERT macros
    // return without a value, which a function returning pixels cannot do.
    const auto png = [&](const std::string& out, std::vector<std::string> more) {
        std::vector<std::string> args{"png", out};
        args.insert(args.end(), chart.begin(), chart.end());
        args.insert(args.end(), more.begin(), more.end());
        const tool::Result r = tool::run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return tool::read_png(out).rgb;
    };
    const std::string out = f.dir.path() + "/out.png";
    const std::vector<unsigned char> typed = png(out, {"--layers", "1.38:612", "--data", f.csv});
    const std::vector<unsigned char> start = png(out, {"--layers", "1.38:400", "--data", f.csv});
    // Guards the comparisons below: if 400 and 612 nm drew the same picture, a fit that never
    // moved from its start would pass them.
    EXPECT_NE(typed, start);
    const std::vector<std::string> counts = {"--dark", f.dark, "--reference", f.reference, "--reference-medium", "1.52"};
    const std::vector<std::string> fit = {"--layers", "1.38:400", "--fit", "--fit-thickness", "1"};
    std::vector<std::string> from_counts = fit;
    from_counts.insert(from_counts.end(), {"--data", f.sample});
    from_counts.insert(from_counts.end(), counts.begin(), counts.end());
    // The counts get a typed image of their own, so that both sides of the comparison draw their
    // points from the same files and only the curve's origin differs.
    std::vector<std::string> typed_counts = {"--layers", "1.38:612", "--data", f.sample};
    typed_counts.insert(typed_counts.end(), counts.begin(), counts.end());
    std::vector<std::string> free = fit;
    free.insert(free.end(), {"--data", scaled, "--free-scale"});
    std::vector<std::string> from_csv = fit;
    from_csv.insert(from_csv.end(), {"--data", f.csv});
    EXPECT_EQ(png(out, from_csv), typed);
    EXPECT_EQ(png(out, free), typed);
    // The two calls may run in either order and both write to `out`; that does no harm, as each
    // reads its image back before it returns.
    EXPECT_EQ(png(out, from_counts), png(out, typed_counts));

    // The spectrum of MgF2 scaled by 1.02, as the tool's own CSV gives it.
    std::vector<std::string> csv_args{"csv", "--view", "spectrum", "--layers", "MgF2*1.02:612", "--n2", "1.52", "--at"};
    std::string at;
    for (int k = 0; k <= 200; ++k)
        at += (k > 0 ? "," : "") + std::to_string(400 + 2 * k);
    csv_args.push_back(at);
    const tool::Result spectrum = tool::run(csv_args);
    ASSERT_EQ(spectrum.status, 0) << spectrum.err;
    std::string mgf2 = "Wavelength (nm),Reflectance\n";
    // Starts after the header line and takes one complete line at a time; text after the last line
    // end would not be read.
    for (std::size_t from = spectrum.out.find('\n') + 1, end = 0; (end = spectrum.out.find('\n', from)) != std::string::npos;
         from = end + 1) {
        const std::string line = spectrum.out.substr(from, end - from);
        // Keeps the first and the last column and drops those between: a line "400,a,b,0.02"
        // becomes "400,0.02".
        mgf2 += line.substr(0, line.find(',')) + line.substr(line.rfind(',')) + "\n";
    }
    const std::string scaled_mgf2 = f.dir.path() + "/mgf2.csv";
    write(scaled_mgf2, mgf2);
    const std::vector<unsigned char> fitted =
        png(out, {"--layers", "MgF2:400", "--fit", "--fit-thickness", "1", "--fit-index", "1", "--data", scaled_mgf2});
    EXPECT_EQ(fitted, png(out, {"--layers", "MgF2*1.02:612", "--data", scaled_mgf2}));
    // Shows that the factor 1.02 is visible at all. Without this, a curve drawn with the medium's
    // own index could satisfy the check above.
    EXPECT_NE(fitted, png(out, {"--layers", "MgF2:612", "--data", scaled_mgf2}));
}

// png's options of the thickness fit belong to a spectrum's --data, --fit-thickness to --fit.
TEST(ExportSpectrumFit, PngFitOptionsNeedTheSpectrum)
{
    Files f;
    const std::string out = f.dir.path() + "/out.png";
    const std::vector<std::string> spectrum = {"png", out, "--view", "spectrum", "--layers", "1.38:400", "--n2", "1.52"};
    auto with = [&](const std::vector<std::string>& more) { return joined(spectrum, more); };
    // The row for --dark alone spells out its whole command, because `spectrum` would already
    // supply the view whose absence it is about. The others add to `spectrum`.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {with({"--data", f.csv, "--fit-thickness", "1"}),
         "--fit-thickness draws a film's fit over --view spectrum: give --data SPECTRUM --fit"},
        {with({"--fit", "--fit-index", "1"}), "--fit draws the fit of the measurements of --data"},
        {{"png", out, "--dark", f.dark}, "--dark belongs to --data SPECTRUM over --view spectrum"},
        {with({"--data", f.sample, "--dark", f.dark}), "--dark and --reference go together"},
        {with({"--data", f.csv, "--fit", "--fit-thickness", "2"}), "--fit-thickness 2 is no layer of --layers"},
        {with({"--data", f.csv, "--fit", "--fit-thickness", "1", "--free-offset"}),
         "--free-offset is an option of the fit of n, not of --fit-thickness"},
        {with({"--data", f.sample, "--fit", "--fit-thickness", "1"}),
         "holds raw counts: give --dark and --reference, or --free-scale"},
        {with({"--data", f.csv, "--fit"}), "--fit draws the fit over the chart of air and one medium, without films"},
    };
    for (const auto& c : cases) {
        const tool::Result r = tool::run(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// The README's section: its first block is slide.csv, which its runs read.
TEST(ExportSpectrumFit, TheReadmesWorkedExampleIsWhatTheToolPrints)
{
    const char* const heading = "### A coated slide's thickness from its spectrum";
    std::ifstream readme(REFLECTANCE_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme);
    std::string line, file;
    // Stops just after the heading, which must match the README's line to the letter. If it is not
    // found, the file is read to its end, the next two loops do nothing, and the check on `file`
    // fails with an empty text.
    while (std::getline(readme, line) && line != heading) {
    }
    // Only a fence without a language name counts, so the block holding the data must open with a
    // bare one.
    while (std::getline(readme, line) && line != "```") {
    }
    while (std::getline(readme, line) && line != "```")
        file += line + "\n";
    // A search backwards from position 0 can only match at the start, so this asks whether the
    // block begins with the CSV header, and catches another block placed before the data.
    ASSERT_EQ(file.rfind("Wavelength (nm),Reflectance (%)\n", 0), 0u) << file;
    tool::TempDir dir;
    const std::string slide = dir.path() + "/slide.csv";
    write(slide, file);
    // The pair ties the name slide.csv, as the README's commands write it, to the copy made in the
    // temporary folder.
    EXPECT_EQ(tool::check_readme_examples(REFLECTANCE_SOURCE_DIR "/README.md", heading, {{"slide.csv", slide}}), 3);
}

}  // namespace
