// The measurements reader on any bytes: it reads exactly the bytes given (an exactly sized heap
// copy), and either takes between 1 and 10,000 rows of angles within 0 to 90 (a logger's or a
// board's within -90 to 90) and reflectances and transmittances within -5 % to 105 %, with
// uncertainties above 0 where given, each on a line of the file in order (a logger's runs share
// their line), or returns a note that says one line in both languages and keeps the measurements
// read before. Readings in any unit are read too, with angles still checked, and so are a
// logger's runs by name and lines without a header.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "lab/measurements.h"
#include "fuzz.h"

namespace {

bool reflectance_or_missing(double v)
{
    return std::isnan(v) || (v >= -0.05 && v <= 1.05);
}

bool finite_or_missing(double v)
{
    return std::isnan(v) || std::isfinite(v);
}

void check_rows(bool any_unit)
{
    using namespace lab;
    FUZZ_CHECK(measurement_count >= 1 && measurement_count <= max_measurements);
    // A student's sheet says nothing of its columns; a logger's file and a board's lines do.
    const double lowest = column_notes.empty() ? 0 : -90;
    for (int k = 0; k < measurement_count; ++k) {
        const Measurement& m = measurements[k];
        FUZZ_CHECK(m.angle >= lowest && m.angle <= 90);
        FUZZ_CHECK(measurement_lines[k] >= 1 &&
                   (k == 0 || measurement_lines[k] > measurement_lines[k - 1] ||
                    (!column_notes.empty() && measurement_lines[k] == measurement_lines[k - 1])));
        for (int c = 0; c < value_columns; ++c) {
            const double v = reading(m, c);
            FUZZ_CHECK(any_unit ? finite_or_missing(v) : reflectance_or_missing(v));
            FUZZ_CHECK(m.uncertainty[c] == 0 || (m.uncertainty[c] > 0 && std::isfinite(m.uncertainty[c])));
        }
    }
}

void check_problem(const lab::Note& note)
{
    using namespace lab;
    for (const Lang lang : {Lang::en, Lang::ja}) {
        const std::string said = words(note, lang);
        FUZZ_CHECK(!said.empty() && said.find('\n') == std::string::npos && said.size() < 400);
    }
    FUZZ_CHECK(measurement_count == 1 && measurements[0].angle == 12.5 && measurements[0].s == 0.25);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lab;
    // A known measurement first, to see that a failure keeps it.
    const char known[] = "angle,Rs\n12.5,0.25\n";
    FUZZ_CHECK(read_measurements(known, sizeof known - 1).text == Text::none);

    char* text = new char[size ? size : 1];
    if (size)
        std::memcpy(text, data, size);
    // Readings in any unit for inputs of odd length: both ways are fuzzed, each at full speed.
    ReadOptions options;
    options.any_unit = size % 2 == 1;
    // A logger's runs named for a third of the inputs, lines without a header for a fifth.
    if (size % 3 == 1)
        options.s_run = "1", options.p_run = "run 2";
    if (size % 5 == 2)
        options.columns = "angle,s,p,\xCF\x83";
    const Note note = read_measurements(text, size, options);
    delete[] text;
    if (note.text == Text::none)
        check_rows(options.any_unit);
    else
        check_problem(note);
    return 0;
}
