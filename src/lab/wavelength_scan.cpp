// Spectrometer exports read to wavelengths and values, and raw counts made reflectance.
#include "lab/wavelength_scan.h"

#include "jtext/quoted.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "model/csv.h"
#include "model/decimal.h"

namespace lab {

namespace {

// Strips spaces and tabs at both ends only; a text of nothing else comes back empty, which is how
// the readers below tell a blank line.
std::string trimmed(const std::string& text)
{
    std::size_t from = 0, to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t'))
        ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t'))
        --to;
    return text.substr(from, to - from);
}

// Changes A to Z alone, without the locale, so the bytes of a UTF-8 character pass through
// untouched.
std::string lower(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// A number of a row: an optional minus, digits with a point (or a comma with `decimal_comma`),
// an optional exponent. The whole cell must be the number.
bool number(const std::string& cell, bool decimal_comma, double& value)
{
    std::size_t at = 0;
    const bool minus = at < cell.size() && cell[at] == '-';
    if (minus || (at < cell.size() && cell[at] == '+'))
        ++at;
    const model::DecimalDigits d = model::decimal_digits(cell, at, decimal_comma);
    if (d.whole.empty() && d.fraction.empty())
        return false;
    // Rebuilt with a point and a digit on both sides of it, so strtod meets one form whatever the
    // cell held: with a decimal comma, "-,5" becomes "-0.50".
    std::string text = (minus ? "-" : "") + (d.whole.empty() ? "0" : d.whole) + "." + d.fraction + "0";
    at = d.end;
    if (at < cell.size() && (cell[at] == 'e' || cell[at] == 'E')) {
        std::size_t e = at + 1;
        if (e < cell.size() && (cell[e] == '-' || cell[e] == '+'))
            ++e;
        const std::size_t digits = e;
        // At most four exponent digits are taken; a fifth stays unread and the whole-cell check
        // below then refuses the cell, even for "1e00005".
        while (e < cell.size() && e - digits < 4 && cell[e] >= '0' && cell[e] <= '9')
            ++e;
        if (e == digits)
            return false;
        text += cell.substr(at, e - at);
        at = e;
    }
    if (at != cell.size())
        return false;
    // An exponent too large, as in "1e999", gives infinity here and is refused by the return
    // value, though `value` has been overwritten by then.
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value);
}

// Blank lines are kept as empty strings, so that a line's index plus one is its number in the file
// for at_line. A final newline adds no line, and "\r\n" endings lose their "\r".
std::vector<std::string> lines_of(const char* bytes, std::size_t size)
{
    // The UTF-8 byte order mark is passed over; left in place, it would keep is_marker from seeing
    // a marker on the first line.
    std::size_t at = size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    std::vector<std::string> lines;
    while (at < size) {
        std::size_t end = at;
        while (end < size && bytes[end] != '\n')
            ++end;
        std::string line(bytes + at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The note of a file's line, `index` counted from 0.
Note at_line(std::size_t index, Text text, const std::string& a = {}, const std::string& b = {})
{
    Note note;
    note.text = text;
    note.line = static_cast<long>(index) + 1;
    note.fill[0] = a;
    note.fill[1] = b;
    return note;
}

Note note_of(Text text, const std::string& a = {}, const std::string& b = {}, const std::string& c = {})
{
    Note note;
    note.text = text;
    note.fill[0] = a;
    note.fill[1] = b;
    note.fill[2] = c;
    return note;
}

// `word` must be given in lower case, as the line is lowered before the search; it may stand
// anywhere in a line that starts with five ">".
bool is_marker(const std::string& line, const char* word)
{
    const std::string t = lower(trimmed(line));
    return t.compare(0, 5, ">>>>>") == 0 && t.find(word) != std::string::npos;
}

// One row of two cells split at `separator`, read into the spectrum with its checks.
Note add_row(const std::string& line, std::size_t index, char separator, bool decimal_comma, Spectrum& s)
{
    // Exactly one separator is allowed, so "500,0.3," is refused for its trailing comma. The split
    // comes before any trimming, because trimmed would eat a leading or trailing tab that is
    // itself the separator.
    const std::size_t split = line.find(separator);
    if (split == std::string::npos || line.find(separator, split + 1) != std::string::npos)
        return at_line(index, Text::spectrum_row_cells, jtext::quoted(line));
    double nm = 0, value = 0;
    if (!number(trimmed(line.substr(0, split)), decimal_comma, nm) ||
        !number(trimmed(line.substr(split + 1)), decimal_comma, value))
        return at_line(index, Text::spectrum_row_numbers, jtext::quoted(line));
    if (nm <= 0)
        return at_line(index, Text::wavelength_not_positive);
    // Strictly rising, so a repeated wavelength is refused too. fit_thickness relies on the order:
    // it takes the front and back as the ends of the range and sets its scan step from the front.
    if (!s.nm.empty() && nm <= s.nm.back())
        return at_line(index, Text::wavelengths_not_rising, model::decimal_text(nm), model::decimal_text(s.nm.back()));
    // Checked before the row is added, so spectrum_rows_most rows are accepted and the next one is
    // refused.
    if (static_cast<int>(s.nm.size()) >= spectrum_rows_most)
        return at_line(index, Text::spectrum_too_many_rows, std::to_string(spectrum_rows_most));
    s.nm.push_back(nm);
    s.value.push_back(value);
    return {};
}

// The rows from line `from` to an end marker or the file's end, blank lines passed over.
Note read_rows(const std::vector<std::string>& lines, std::size_t from, char separator, bool decimal_comma,
               Spectrum& s)
{
    // Whatever follows an end marker is ignored, and the marker may be missing. The first bad row
    // stops the reading and leaves the earlier rows in `s`.
    for (std::size_t k = from; k < lines.size() && !is_marker(lines[k], "end"); ++k) {
        if (trimmed(lines[k]).empty())
            continue;
        Note why = add_row(lines[k], k, separator, decimal_comma, s);
        if (why.text != Text::none)
            return why;
    }
    return {};
}

Note read_marked(const std::vector<std::string>& lines, std::size_t begin, Spectrum& s)
{
    // The first line may be a title; the rest of the header are keys and their values.
    for (std::size_t k = 1; k < begin; ++k) {
        const std::string t = trimmed(lines[k]);
        if (!t.empty() && t.find(':') == std::string::npos)
            return at_line(k, Text::spectrum_header_line);
    }
    // Counts have no absolute level, so spectrum_values later asks for the dark and reference
    // spectra with their medium, or for a free scale.
    s.unit = SpectrumUnit::counts;
    return read_rows(lines, begin + 1, '\t', true, s);
}

Note read_csv(const std::vector<std::string>& lines, Spectrum& s)
{
    std::size_t k = 0;
    while (k < lines.size() && trimmed(lines[k]).empty())
        ++k;
    if (k == lines.size())
        return note_of(Text::spectrum_empty);
    const std::string header = lower(lines[k]);
    const std::size_t split = header.find(',');
    if (split == std::string::npos || header.substr(0, split).find("wavelength") == std::string::npos)
        return at_line(k, Text::spectrum_no_header);
    // Everything after the first comma is taken as one name, so "wavelength,r,x" gives "r,x" and
    // is refused. A bare "r" must stand alone: "R (%)" is refused, while "Reflectance (%)" is read
    // as percent.
    const std::string column = trimmed(header.substr(split + 1));
    if (column != "r" && column.find("reflectance") == std::string::npos)
        return at_line(k, Text::spectrum_second_column);
    s.unit = column.find('%') != std::string::npos ? SpectrumUnit::percent : SpectrumUnit::fraction;
    return read_rows(lines, k + 1, ',', false, s);
}

}  // namespace

// A begin marker on any line selects the marked format, otherwise the bytes are read as CSV. Rows
// gather in a local spectrum, so the caller's is left as it was when a note is returned.
Note read_spectrum(const char* bytes, std::size_t size, Spectrum& spectrum)
{
    const std::vector<std::string> lines = lines_of(bytes, size);
    Spectrum s;
    std::size_t begin = 0;
    while (begin < lines.size() && !is_marker(lines[begin], "begin"))
        ++begin;
    Note why = begin < lines.size() ? read_marked(lines, begin, s) : read_csv(lines, s);
    if (why.text != Text::none)
        return why;
    // Three is also the least fit_thickness accepts when it fits the thickness alone: one
    // parameter and two more.
    if (s.nm.size() < 3)
        return note_of(Text::spectrum_too_few_rows, std::to_string(s.nm.size()));
    spectrum = s;
    return {};
}

Note parse_reference_medium(const std::string& text, model::Medium& medium)
{
    if (model::film_medium(text, medium))
        return {};
    // The layer parser is borrowed by adding a thickness of 0, and only the medium is kept.
    // Refusing ":" and "," first makes the added ":0" the only colon and keeps the text from
    // holding a list.
    std::vector<model::Film> films;
    // A name's factor belongs to the layers alone.
    if (text.find_first_of(":,*") == std::string::npos && model::parse_layers(text + ":0", films).empty()) {
        medium = films[0].medium;
        return {};
    }
    return note_of(Text::bad_reference_medium, model::film_medium_names(), text);
}

// Each value is (sample - dark) / (reference - dark) times the reference medium's own reflectance:
// counts of 600, 100 and 1100 over a medium reflecting 0.04 give 0.5 * 0.04 = 0.02. `sample` must
// have at least one row.
Note spectrum_reflectance(const Spectrum& sample, const Spectrum& dark, const Spectrum& reference,
                          const model::Medium& reference_medium, std::vector<double>& reflectance)
{
    const struct {
        const Spectrum& s;
        Text row_differs, rows_differ;
    } others[] = {{dark, Text::dark_row_differs, Text::dark_rows_differ},
                  {reference, Text::reference_row_differs, Text::reference_rows_differ}};
    for (const auto& o : others) {
        // The rows both spectra have are compared before the counts, so the note names the first
        // differing row where there is one. The tolerance is relative: 0.0005 nm at 500 nm.
        for (std::size_t k = 0; k < sample.nm.size() && k < o.s.nm.size(); ++k)
            if (std::fabs(o.s.nm[k] - sample.nm[k]) > 1e-6 * sample.nm[k])
                return note_of(o.row_differs, std::to_string(k + 1), model::decimal_text(sample.nm[k]),
                               model::decimal_text(o.s.nm[k]));
        if (o.s.nm.size() != sample.nm.size())
            return note_of(o.rows_differ, std::to_string(sample.nm.size()), std::to_string(o.s.nm.size()));
    }
    model::Stack bare;
    bare.substrate = reference_medium;
    bare.dispersive = true;
    const std::string missing = model::range_problem(bare, sample.nm.front(), sample.nm.back());
    if (!missing.empty())
        return note_of(Text::reference_not_covering, missing);
    std::vector<double> r(sample.nm.size());
    for (std::size_t k = 0; k < r.size(); ++k) {
        const double span = reference.value[k] - dark.value[k];
        // Equal readings would divide by zero and a darker reference would turn the sign. The
        // sample has no such check, so one below the dark gives a negative reflectance.
        if (!(span > 0))
            return note_of(Text::reference_not_brighter, model::decimal_text(sample.nm[k]),
                           model::decimal_text(reference.value[k]), model::decimal_text(dark.value[k]));
        const model::StackResult at = model::stack_at(bare, sample.nm[k], 0);
        r[k] = (sample.value[k] - dark.value[k]) / span * (at.Rs + at.Rp) / 2;
    }
    reflectance = r;
    return {};
}

Note spectrum_values(const Spectrum& sample, const SpectrumInputs& inputs, std::vector<double>& reflectance)
{
    // All three inputs are needed for this path; short of one, the sample's own values are used
    // below. No percent step is needed here, since the ratio cancels a unit the three spectra
    // share.
    if (inputs.dark && inputs.reference && inputs.reference_medium)
        return spectrum_reflectance(sample, *inputs.dark, *inputs.reference, *inputs.reference_medium, reflectance);
    if (sample.unit == SpectrumUnit::counts && !inputs.free_scale)
        return note_of(Text::spectrum_raw_counts);
    // With a free scale, counts pass through unchanged, as the fit finds their common factor;
    // percent still becomes a fraction, 42 to 0.42.
    reflectance = sample.value;
    if (sample.unit == SpectrumUnit::percent)
        for (double& r : reflectance)
            r /= 100;
    return {};
}

}  // namespace lab
