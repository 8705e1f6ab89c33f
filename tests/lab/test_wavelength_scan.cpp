// Spectrometer files: the marker export and the two-column CSV read to wavelengths and values,
// the files that are no spectrum refused by their line, and raw counts made reflectance from a
// dark and a reference spectrum, with the wavelengths of the three compared row by row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lab/wavelength_scan.h"

namespace {

using lab::Spectrum;
using lab::SpectrumUnit;

// The note in the command line's words.
std::string en(const lab::Note& note)
{
    // English is fixed here, so the tests can compare messages with literal text.
    return lab::words(note, lab::Lang::en);
}

// Returns an empty text when the file is taken, otherwise the reason for refusing it. The spectrum
// is filled in place, so callers look at this text before they trust the rows.
std::string read(const std::string& text, Spectrum& s)
{
    return en(lab::read_spectrum(text.data(), text.size(), s));
}

// Tabs part the columns here, which leaves the comma in "400,50" free to be a decimal comma: the
// row reads as 400.5 and 1533. The value "-2.5e1" reads as -25, so a negative count is kept and
// not refused.
const char* const marked =
    "Data from sample.txt Node\n"
    "\n"
    "Date: Fri Jan 01 12:00:00 UTC 2027\n"
    "Integration Time (sec): 1.000000E-1\n"
    "Scans to average: 3\n"
    "Number of Pixels in Spectrum: 4\n"
    ">>>>>Begin Spectral Data<<<<<\n"
    "400.12\t1520.5\n"
    "400,50\t1533\n"
    "400.88\t-2.5e1\n"
    "401.26\t1600\n"
    ">>>>>End Spectral Data<<<<<\n";

// Each case pairs a file's text with the unit its header implies and the exact rows expected.
// Values stay in the file's own unit at this stage: 4.1 under a % header is stored as 4.1, not
// 0.041.
TEST(Spectrum, ReadsEachShapeOfFile)
{
    const struct {
        const char* name;
        std::string text;
        SpectrumUnit unit;
        std::vector<double> nm, value;
    } cases[] = {
        {"marker export, a decimal comma, an exponent, an end marker", marked, SpectrumUnit::counts,
         {400.12, 400.5, 400.88, 401.26}, {1520.5, 1533, -25, 1600}},
        {"CSV in %", "Wavelength (nm),Reflectance (%)\n400,4.1\n500,4.2\n600,4.3\n", SpectrumUnit::percent,
         {400, 500, 600}, {4.1, 4.2, 4.3}},
        {"CSV of fractions, R", "Wavelength (nm),R\n400,0.041\n500,0.042\n600,0.043\n", SpectrumUnit::fraction,
         {400, 500, 600}, {0.041, 0.042, 0.043}},
        {"byte order mark, CR LF, blank lines",
         "\xEF\xBB\xBFwavelength (nm), Reflectance\r\n400,0.5\r\n\r\n410,0.25\r\n420,0.125\r\n",
         SpectrumUnit::fraction, {400, 410, 420}, {0.5, 0.25, 0.125}},
    };
    for (const auto& c : cases) {
        Spectrum s;
        // A refusal ends the test here, since the comparisons below would otherwise run on a
        // spectrum that was never filled.
        ASSERT_EQ(read(c.text, s), "") << c.name;
        EXPECT_EQ(s.unit, c.unit) << c.name;
        // The doubles are compared exactly, so the reader must give the same double as the
        // compiler does for the same digits.
        EXPECT_EQ(s.nm, c.nm) << c.name;
        EXPECT_EQ(s.value, c.value) << c.name;
    }
}

TEST(Spectrum, RefusesWhatIsNoSpectrumByItsLine)
{
    const struct {
        const char* text;
        // A fragment to be found in the message, not the whole of it.
        const char* says;
    } cases[] = {
        {"", "the file is empty"},
        {"400,0.1\n500,0.2\n600,0.3\n", "line 1: expected a data marker"},
        {"Wavelength (nm),Transmittance (%)\n400,1\n500,2\n600,3\n", "line 1: the second column must be the reflectance"},
        {"Wavelength (nm),R\n400,0.1\n399,0.2\n600,0.3\n", "line 3: the wavelengths must rise, 399 nm after 400 nm"},
        {"Wavelength (nm),R\n400,0.1\n500,0.2x\n600,0.3\n", "line 3: expected two numbers"},
        {"Wavelength (nm),R\n400,0.1\n500,0.2,7\n600,0.3\n", "line 3: expected a wavelength and a value"},
        {"Wavelength (nm),R\n400,0.1\n500,0.2\n", "three rows at least, the file has 2"},
        {"Wavelength (nm),R\n-400,0.1\n500,0.2\n600,0.3\n", "line 2: a wavelength must be above 0 nm"},
        {"A title\nA header line without its colon\n>>>>>Begin Spectral Data<<<<<\n400\t1\n500\t2\n600\t3\n",
         "line 2: expected a header line"},
        {">>>>>Begin Spectral Data<<<<<\n400 1\n500\t2\n600\t3\n", "line 2: expected a wavelength and a value"},
    };
    for (const auto& c : cases) {
        Spectrum s;
        // A mark put in beforehand. An empty spectrum could not show whether a refused read had
        // left it alone or cleared it.
        s.nm = {1};
        const std::string why = read(c.text, s);
        EXPECT_NE(why.find(c.says), std::string::npos) << c.text << " gave: " << why;
        EXPECT_EQ(s.nm, std::vector<double>{1}) << "a refused file leaves the spectrum as it was";
    }
    // A long row or one with control bytes is quoted as every message quotes a value: one short
    // line, its control bytes escaped.
    Spectrum s;
    // The third line is 506 characters long and has three columns, so it is refused. A message
    // under 160 characters shows that the quoted row was cut.
    const std::string long_row = "Wavelength (nm),R\n400,0.1\n" + std::string(500, '9') + ",0.2,7\n600,0.3\n";
    const std::string why = read(long_row, s);
    EXPECT_LT(why.size(), 160U) << why;
    // The escape byte must come back as the four printable characters \x1b, so that a message
    // cannot send control sequences to a terminal.
    EXPECT_EQ(read("Wavelength (nm),R\n400,0.1\n500,0.2\x1b[2J\n600,0.3\n", s),
              "line 3: expected two numbers, got '500,0.2\\x1b[2J'");
}

// Builds a spectrum without setting its unit, which stays at the type's default. A test that needs
// percent or fractions sets the unit afterwards. The two lists are not checked for equal length.
Spectrum counts(std::vector<double> nm, std::vector<double> value)
{
    Spectrum s;
    s.nm = std::move(nm);
    s.value = std::move(value);
    return s;
}

// Each result is (sample - dark) / (reference - dark) times the medium's own reflectance. At 400
// nm that is (600 - 100) / (1100 - 100) = 0.5, and 0.5 x 0.04 = 0.02.
TEST(Spectrum, CountsBecomeReflectanceAgainstTheReferenceMedium)
{
    const Spectrum dark = counts({400, 500, 600}, {100, 110, 120});
    const Spectrum reference = counts({400, 500, 600}, {1100, 2110, 520});
    const Spectrum sample = counts({400, 500, 600}, {600, 110, 520});
    model::Medium glass;
    ASSERT_EQ(en(lab::parse_reference_medium("1.5", glass)), "");
    std::vector<double> r;
    ASSERT_EQ(en(lab::spectrum_reflectance(sample, dark, reference, glass, r)), "");
    // Air and n = 1.5 reflect 4 % at normal incidence: halfway, nothing, all of the reference.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[0], 0.02, 1e-15);
    EXPECT_NEAR(r[1], 0, 1e-15);
    EXPECT_NEAR(r[2], 0.04, 1e-15);

    // A named medium follows its dispersion: crown glass reflects more in the blue.
    model::Medium crown;
    ASSERT_EQ(en(lab::parse_reference_medium("crown-glass", crown)), "");
    // The reference stands in as its own sample, so the ratio is 1 in each row and r holds the
    // bare reflectance of crown glass.
    ASSERT_EQ(en(lab::spectrum_reflectance(reference, dark, reference, crown, r)), "");
    EXPECT_GT(r[0], r[2]);
    // (0.521 / 2.521)^2 = 0.0427, inside the allowed 0.0418 to 0.0430.
    EXPECT_NEAR(r[1], 0.0424, 0.0006);  // n about 1.521 at 500 nm
}

// The one rule of what a spectrum's values are: through a dark and a reference in any unit,
// percent made fractions, raw counts only with a free scale.
TEST(Spectrum, ValuesAsReflectance)
{
    Spectrum in_percent = counts({400, 500}, {4, 50});
    in_percent.unit = SpectrumUnit::percent;
    Spectrum fractions = counts({400, 500}, {0.04, 0.5});
    fractions.unit = SpectrumUnit::fraction;
    const Spectrum raw = counts({400, 500}, {600, 110});
    const Spectrum dark = counts({400, 500}, {100, 10});
    const Spectrum reference = counts({400, 500}, {1100, 210});
    model::Medium glass;
    ASSERT_EQ(en(lab::parse_reference_medium("1.5", glass)), "");
    lab::SpectrumInputs referenced;
    // The inputs hold addresses, and the copies in the cases below point to the same objects, so
    // dark, reference and glass must outlive them.
    referenced.dark = &dark, referenced.reference = &reference, referenced.reference_medium = &glass;
    lab::SpectrumInputs scaled;
    scaled.free_scale = true;
    const struct {
        const Spectrum& sample;
        lab::SpectrumInputs inputs;
        lab::Text says;
        // With a dark and a reference, percent values are used as they stand, since the ratio
        // replaces their unit: (4 - 100) / 1000 x 0.04 = -0.00384, which is not clamped to 0. The
        // refused case expects the 7 that r held before the call.
        std::vector<double> r;
    } cases[] = {
        {in_percent, {}, lab::Text::none, {0.04, 0.5}},
        {fractions, {}, lab::Text::none, {0.04, 0.5}},
        {raw, {}, lab::Text::spectrum_raw_counts, {7}},
        {raw, scaled, lab::Text::none, {600, 110}},
        {raw, referenced, lab::Text::none, {0.02, 0.02}},
        {in_percent, referenced, lab::Text::none, {-0.00384, 0.008}},
    };
    for (const auto& c : cases) {
        std::vector<double> r{7};
        EXPECT_EQ(lab::spectrum_values(c.sample, c.inputs, r).text, c.says);
        // Sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(r.size(), c.r.size());
        for (std::size_t k = 0; k < r.size(); ++k)
            EXPECT_NEAR(r[k], c.r[k], 1e-12) << k;
    }
}

// The sample at 5, the dark at 1 and a reference at 9 would pass, so each case changes one thing
// and the message must name it. In the last, the reference equals the dark at 500 nm, which would
// make the divisor 0.
TEST(Spectrum, RefusesSpectraThatDoNotMatch)
{
    const Spectrum sample = counts({400, 500, 600}, {5, 5, 5});
    const Spectrum dark = counts({400, 500, 600}, {1, 1, 1});
    model::Medium glass;
    ASSERT_EQ(en(lab::parse_reference_medium("1.5", glass)), "");
    const struct {
        Spectrum dark, reference;
        const char* says;
    } cases[] = {
        {dark, counts({400, 501, 600}, {9, 9, 9}),
         "the wavelengths differ: row 2 of the sample is at 500 nm, of the reference spectrum at 501 nm"},
        {counts({399, 500, 600}, {1, 1, 1}), counts({400, 500, 600}, {9, 9, 9}),
         "row 1 of the sample is at 400 nm, of the dark spectrum at 399 nm"},
        {dark, counts({400, 500}, {9, 9}), "the sample has 3 rows, the reference spectrum 2"},
        {dark, counts({400, 500, 600}, {9, 1, 9}), "at 500 nm the reference is no brighter than the dark (1 against 1)"},
    };
    for (const auto& c : cases) {
        std::vector<double> r{7};
        const std::string why = en(lab::spectrum_reflectance(sample, c.dark, c.reference, glass, r));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        // A refusal leaves the caller's earlier result in place.
        EXPECT_EQ(r, std::vector<double>{7});
    }
    // Silver's data end in the ultraviolet and the near infrared; a spectrum beyond is refused.
    model::Medium silver;
    ASSERT_EQ(en(lab::parse_reference_medium("silver", silver)), "");
    // All three spectra share the 100 nm row, so the wavelength comparison passes and the refusal
    // can come from silver's range alone.
    const Spectrum wide = counts({100, 500, 600}, {5, 5, 5});
    std::vector<double> r;
    EXPECT_NE(en(lab::spectrum_reflectance(wide, counts({100, 500, 600}, {1, 1, 1}), counts({100, 500, 600}, {9, 9, 9}),
                                        silver, r))
                  .find("does not cover the spectrum"),
              std::string::npos);
    model::Medium none;
    EXPECT_NE(en(lab::parse_reference_medium("unobtainium", none)).find("--reference-medium must be"), std::string::npos);
}

}  // namespace
