// Spectrometer exports read to wavelengths and values, and raw counts made reflectance.
#include "lab/spectrum.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "model/csv.h"
#include "model/decimal.h"

namespace lab {

namespace {

// Strips spaces and tabs only, so text made of nothing else comes back empty, which is how the
// readers below recognise a blank line.
std::string trimmed(const std::string& text)
{
    std::size_t from = 0, to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t'))
        ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t'))
        --to;
    return text.substr(from, to - from);
}

std::string lower(std::string text)
{
    // Only ASCII capitals change, so the bytes of a multi-byte UTF-8 character pass through
    // untouched.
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
    // The number is rebuilt with a point, whichever decimal sign the cell used, and padded so that
    // either side may be missing: with a decimal comma "-,5" becomes "-0.50", and "1,5E3" becomes
    // "1.50" and then, with its exponent, "1.50E3", which is 1500.
    std::string text = (minus ? "-" : "") + (d.whole.empty() ? "0" : d.whole) + "." + d.fraction + "0";
    at = d.end;
    if (at < cell.size() && (cell[at] == 'e' || cell[at] == 'E')) {
        std::size_t e = at + 1;
        if (e < cell.size() && (cell[e] == '-' || cell[e] == '+'))
            ++e;
        const std::size_t digits = e;
        // At most four exponent digits are taken. A fifth stays unread and fails the whole-cell
        // check below.
        while (e < cell.size() && e - digits < 4 && cell[e] >= '0' && cell[e] <= '9')
            ++e;
        if (e == digits)
            return false;
        text += cell.substr(at, e - at);
        at = e;
    }
    if (at != cell.size())
        return false;
    value = std::strtod(text.c_str(), nullptr);
    // An exponent too large for a double, as in 1e999, makes strtod return infinity, which is
    // refused here. By then `value` is already overwritten, so callers must not use it after
    // false.
    return std::isfinite(value);
}

// Splits at LF and drops one CR before it. Empty lines are kept, because a line's index is what
// at_line turns into the number shown to the user. A last line without LF still counts, and a
// final LF adds no extra line.
std::vector<std::string> lines_of(const char* bytes, std::size_t size)
{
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

std::string at_line(std::size_t index)
{
    return "line " + std::to_string(index + 1);
}

// `word` must be given in lower case, since the line is lowered before the search. The line has to
// start with five '>' after trimming, but the word may stand anywhere in it.
bool is_marker(const std::string& line, const char* word)
{
    const std::string t = lower(trimmed(line));
    return t.compare(0, 5, ">>>>>") == 0 && t.find(word) != std::string::npos;
}

// One row of two cells split at `separator`, read into the spectrum with its checks.
std::string add_row(const std::string& line, std::size_t index, char separator, bool decimal_comma, Spectrum& s)
{
    // The line is split before its cells are trimmed, so exactly one separator is allowed:
    // "500,4.2," is refused for its second comma, and so is a tab-separated row that begins with a
    // tab.
    const std::size_t split = line.find(separator);
    if (split == std::string::npos || line.find(separator, split + 1) != std::string::npos)
        return at_line(index) + ": expected a wavelength and a value, got \"" + line + "\"";
    double nm = 0, value = 0;
    if (!number(trimmed(line.substr(0, split)), decimal_comma, nm) ||
        !number(trimmed(line.substr(split + 1)), decimal_comma, value))
        return at_line(index) + ": expected two numbers, got \"" + line + "\"";
    if (nm <= 0)
        return at_line(index) + ": a wavelength must be above 0 nm";
    // Strictly rising, so a repeated wavelength is refused too. spectrum_reflectance relies on
    // this order when it takes the first and last wavelengths as the spectrum's range.
    if (!s.nm.empty() && nm <= s.nm.back())
        return at_line(index) + ": the wavelengths must rise, " + model::decimal_text(nm) + " nm after " +
               model::decimal_text(s.nm.back()) + " nm";
    if (static_cast<int>(s.nm.size()) >= spectrum_rows_most)
        return at_line(index) + ": more than " + std::to_string(spectrum_rows_most) + " rows";
    // Both vectors grow together and only after every check, so one index serves for both.
    s.nm.push_back(nm);
    s.value.push_back(value);
    return "";
}

// The rows from line `from` to an end marker or the file's end, blank lines passed over.
std::string read_rows(const std::vector<std::string>& lines, std::size_t from, char separator, bool decimal_comma,
                      Spectrum& s)
{
    // Whatever follows the end marker is ignored. The first bad row ends the reading with its
    // message and leaves the earlier rows in `s`, which read_spectrum then discards.
    for (std::size_t k = from; k < lines.size() && !is_marker(lines[k], "end"); ++k) {
        if (trimmed(lines[k]).empty())
            continue;
        std::string why = add_row(lines[k], k, separator, decimal_comma, s);
        if (!why.empty())
            return why;
    }
    return "";
}

std::string read_marked(const std::vector<std::string>& lines, std::size_t begin, Spectrum& s)
{
    // The first line may be a title; the rest of the header are keys and their values.
    for (std::size_t k = 1; k < begin; ++k) {
        const std::string t = trimmed(lines[k]);
        if (!t.empty() && t.find(':') == std::string::npos)
            return at_line(k) + ": expected a header line \"Key: value\" before the data's marker";
    }
    // A file with markers is taken as raw counts, its cells split at a tab, which leaves the comma
    // free to be the decimal sign.
    s.unit = SpectrumUnit::counts;
    return read_rows(lines, begin + 1, '\t', true, s);
}

std::string read_csv(const std::vector<std::string>& lines, Spectrum& s)
{
    std::size_t k = 0;
    while (k < lines.size() && trimmed(lines[k]).empty())
        ++k;
    if (k == lines.size())
        return "no spectrum: the file is empty";
    const std::string header = lower(lines[k]);
    const std::size_t split = header.find(',');
    if (split == std::string::npos || header.substr(0, split).find("wavelength") == std::string::npos)
        return at_line(k) + ": expected a data marker (>>>>>Begin Spectral Data<<<<<) or the header "
                            "\"Wavelength (nm),Reflectance (%)\"";
    // Everything after the first comma is the column's name. A bare "R" must match exactly, while
    // "reflectance" may have other text around it.
    const std::string column = trimmed(header.substr(split + 1));
    if (column != "r" && column.find("reflectance") == std::string::npos)
        return at_line(k) + ": the second column must be the reflectance (Reflectance (%), Reflectance or R)";
    // Only the unit is recorded. The values stay as written, so 4.2 under "Reflectance (%)" is
    // stored as 4.2, not 0.042.
    s.unit = column.find('%') != std::string::npos ? SpectrumUnit::percent : SpectrumUnit::fraction;
    return read_rows(lines, k + 1, ',', false, s);
}

}  // namespace

std::string read_spectrum(const char* bytes, std::size_t size, Spectrum& spectrum)
{
    const std::vector<std::string> lines = lines_of(bytes, size);
    // Read into a local spectrum, so the caller's stays as it was when any row or check fails.
    Spectrum s;
    std::size_t begin = 0;
    while (begin < lines.size() && !is_marker(lines[begin], "begin"))
        ++begin;
    std::string why = begin < lines.size() ? read_marked(lines, begin, s) : read_csv(lines, s);
    if (why.empty() && s.nm.size() < 3)
        why = "a spectrum needs three rows at least, the file has " + std::to_string(s.nm.size());
    if (why.empty())
        spectrum = s;
    return why;
}

std::string parse_reference_medium(const std::string& text, model::Medium& medium)
{
    if (model::film_medium(text, medium))
        return "";
    std::vector<model::Film> films;
    // A medium that film_medium does not take is tried as a layer of thickness 0, "1.5" becoming
    // "1.5:0". Text that already holds a colon or comma is kept out, as it could spell a thickness
    // or several layers of its own.
    if (text.find_first_of(":,") == std::string::npos && model::parse_layers(text + ":0", films).empty()) {
        medium = films[0].medium;
        return "";
    }
    return "--reference-medium must be a medium's index or one of " + model::film_medium_names() + ", got \"" +
           text + "\"";
}

std::string spectrum_reflectance(const Spectrum& sample, const Spectrum& dark, const Spectrum& reference,
                                 const model::Medium& reference_medium, std::vector<double>& reflectance)
{
    const struct {
        const Spectrum& s;
        const char* name;
    } others[] = {{dark, "the dark spectrum"}, {reference, "the reference spectrum"}};
    for (const auto& o : others) {
        // The rows both files have are compared first, so a shifted wavelength is reported by its
        // row before a difference in length. The tolerance is one part in a million, 0.0005 nm at
        // 500 nm.
        for (std::size_t k = 0; k < sample.nm.size() && k < o.s.nm.size(); ++k)
            if (std::fabs(o.s.nm[k] - sample.nm[k]) > 1e-6 * sample.nm[k])
                return std::string("the wavelengths differ: row ") + std::to_string(k + 1) + " of the sample is at " +
                       model::decimal_text(sample.nm[k]) + " nm, of " + o.name + " at " +
                       model::decimal_text(o.s.nm[k]) + " nm";
        // Equal lengths are what let the loop below index all three spectra by the sample's rows.
        if (o.s.nm.size() != sample.nm.size())
            return std::string("the wavelengths differ: the sample has ") + std::to_string(sample.nm.size()) +
                   " rows, " + o.name + " " + std::to_string(o.s.nm.size());
    }
    model::Stack bare;
    bare.substrate = reference_medium;
    bare.dispersive = true;
    // The sample must not be empty here, since front and back need a row; read_spectrum accepts no
    // spectrum under three.
    const std::string missing = model::range_problem(bare, sample.nm.front(), sample.nm.back());
    if (!missing.empty())
        return "the reference medium does not cover the spectrum: " + missing;
    std::vector<double> r(sample.nm.size());
    for (std::size_t k = 0; k < r.size(); ++k) {
        const double span = reference.value[k] - dark.value[k];
        // Written as a negation so that a NaN is refused along with zero and negative spans,
        // before the division.
        if (!(span > 0))
            return "at " + model::decimal_text(sample.nm[k]) + " nm the reference is no brighter than the dark (" +
                   model::decimal_text(reference.value[k]) + " against " + model::decimal_text(dark.value[k]) + ")";
        const model::StackResult at = model::stack_at(bare, sample.nm[k], 0);
        // The dark counts are taken from both readings, and the ratio is scaled by the reference
        // medium's own reflectance, the mean of Rs and Rp. With sample 600, dark 100, reference
        // 1100 and a mean of 0.04, this gives 500 / 1000 * 0.04 = 0.02. Nothing is clamped, so a
        // sample below the dark gives a negative value.
        r[k] = (sample.value[k] - dark.value[k]) / span * (at.Rs + at.Rp) / 2;
    }
    // Handed over only once every row has passed, so an error leaves the caller's vector
    // unchanged.
    reflectance = r;
    return "";
}

}  // namespace lab
