// Reading a student's measurements from CSV text: outside input, so every byte is checked and
// every problem named with its line; nothing is kept from a file that fails.
#include "export/measurements.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "export/args.h"

namespace exporter {

// Turns CSV bytes into rows in one pass: read_measurements checks each line as UTF-8, takes the
// first line that is neither blank nor a # line as the header, and matches the fields of later
// lines to the columns found there. split cuts a line into trimmed fields, column_of recognises a
// header cell and number converts a value cell. Rows gather in the file-local arrays and reach the
// shared ones after the last line has passed, so an error return leaves the earlier measurements
// standing. These arrays are static, so two calls must not overlap.
Measurement measurements[max_measurements];
long measurement_lines[max_measurements];
int measurement_count = 0;

namespace {

Measurement read[max_measurements];  // the file being read, copied over on success
long read_lines[max_measurements];

// The order matters: read_measurements finds value columns with >= column_s, so the three
// reflectances must stay last.
enum Column { column_other, column_angle, column_s, column_p, column_average };

// A half-open range inside the caller's text. Nothing is copied or terminated, so it lasts only as
// long as that text, and begin == end is an empty cell.
struct Field {
    const char* begin;
    const char* end;
};

// The length of the valid UTF-8 character at p (at most `left` bytes), or 0 if there is none.
// Control bytes other than tab and carriage return are no text either.
std::size_t utf8_length(const unsigned char* p, std::size_t left)
{
    // Read before `left` is looked at, so the caller must have at least one byte to offer.
    const unsigned char b = p[0];
    if (b < 0x80)
        return (b >= 0x20 || b == '\t' || b == '\r') && b != 0x7F ? 1 : 0;
    std::size_t n = 0;
    unsigned min = 0;
    unsigned code = 0;
    // The leading bits give the length, and min is the smallest code that needs it. For E2 82 AC,
    // n is 3 and code starts at 2; the loop makes it 0x82, then 0x20AC, which is above 0x800 and
    // accepted.
    if ((b & 0xE0) == 0xC0) {
        n = 2, min = 0x80, code = b & 0x1Fu;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, min = 0x800, code = b & 0x0Fu;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, min = 0x10000, code = b & 0x07u;
    } else {
        return 0;
    }
    // Must precede the loop, which reads up to p[n - 1]; a character cut off by the end of the
    // text stops here.
    if (n > left)
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (p[k] & 0x3Fu);
    }
    // Refuses overlong forms, codes past the last one and surrogates. C0 AF, for example, decodes
    // to 0x2F, below its min of 0x80.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

std::string at_line(long line, const std::string& problem)
{
    return "line " + std::to_string(line) + ": " + problem;
}

Field trimmed(Field f)
{
    while (f.begin < f.end && (*f.begin == ' ' || *f.begin == '\t'))
        ++f.begin;
    while (f.end > f.begin && (f.end[-1] == ' ' || f.end[-1] == '\t'))
        --f.end;
    // Needs two characters, so that a lone quote is not taken as both ends. One pair is removed,
    // and blanks inside it stay.
    if (f.end - f.begin >= 2 && *f.begin == '"' && f.end[-1] == '"') {
        ++f.begin;
        --f.end;
    }
    return f;
}

// Splits a line at the separator into at most `capacity` fields; returns how many it had.
int split(const char* begin, const char* end, char separator, Field* fields, int capacity)
{
    int count = 0;
    const char* start = begin;
    // The end of the line closes a field just as a separator does, so "30,0.1," has three fields,
    // the last one empty, and an empty line has one.
    for (const char* p = begin;; ++p) {
        if (p == end || *p == separator) {
            // Fields past the capacity are counted but not stored, which lets the caller detect
            // the excess.
            if (count < capacity)
                fields[count] = trimmed(Field{start, p});
            ++count;
            if (p == end)
                break;
            start = p + 1;
        }
    }
    return count;
}

Column column_of(Field f, bool& percent)
{
    char name[8] = {};
    const auto length = static_cast<std::size_t>(f.end - f.begin);
    // The longest name recognised has five letters, so a longer cell cannot match; the limit also
    // keeps a terminating zero in `name`. `percent` is left as the caller set it.
    if (length == 0 || length >= sizeof name)
        return column_other;
    for (std::size_t k = 0; k < length; ++k)
        name[k] = static_cast<char>(f.begin[k] >= 'A' && f.begin[k] <= 'Z' ? f.begin[k] - 'A' + 'a' : f.begin[k]);
    percent = name[length - 1] == '%';
    if (percent)
        name[length - 1] = '\0';
    if (std::strcmp(name, "angle") == 0 && !percent)
        return column_angle;
    if (std::strcmp(name, "rs") == 0)
        return column_s;
    if (std::strcmp(name, "rp") == 0)
        return column_p;
    if (std::strcmp(name, "r") == 0)
        return column_average;
    return column_other;
}

// A number as spreadsheets write one: a sign, digits with at most one decimal point (or comma,
// where commas do not separate fields), and an exponent. False for anything else.
bool number(Field f, bool decimal_comma, double& value)
{
    char text[64];
    const auto length = static_cast<std::size_t>(f.end - f.begin);
    if (length == 0 || length >= sizeof text)
        return false;
    std::size_t k = 0, digits = 0;
    // Gives a zero past the end, so the scan below can look ahead without testing the length each
    // time.
    auto at = [&](std::size_t i) { return i < length ? f.begin[i] : '\0'; };
    auto copy_digits = [&]() {
        while (at(k) >= '0' && at(k) <= '9') {
            text[k] = at(k);
            ++k, ++digits;
        }
    };
    if (at(k) == '+' || at(k) == '-') {
        text[k] = at(k);
        ++k;
    }
    copy_digits();
    // The comma is stored as a point for strtod: "0,25" becomes "0.25". Digits on either side will
    // do, so ".5" and "5." pass while "." fails below.
    if (at(k) == '.' || (decimal_comma && at(k) == ',')) {
        text[k] = '.';
        ++k;
        copy_digits();
    }
    if (digits == 0)
        return false;
    if (at(k) == 'e' || at(k) == 'E') {
        text[k] = 'e';
        ++k;
        if (at(k) == '+' || at(k) == '-') {
            text[k] = at(k);
            ++k;
        }
        // The exponent needs digits of its own: "1e" leaves the count unchanged and is refused.
        const std::size_t before = digits;
        copy_digits();
        if (digits == before)
            return false;
    }
    // Anything left over refuses the whole field: "1.2.3" stops at the second point, with k at 3
    // of 5.
    if (k != length)
        return false;
    text[k] = '\0';
    value = std::strtod(text, nullptr);
    // Well-formed text can still overflow: "1e999" becomes infinity and is refused.
    return std::isfinite(value);
}

}  // namespace

std::string read_measurements(const char* text, std::size_t size, const ReadOptions& options)
{
    if (size > max_measurement_bytes)
        return "the file is larger than 1 MiB";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t start = 0;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        start = 3;  // the byte order mark that some spreadsheets write

    constexpr int max_fields = 64;
    Field fields[max_fields];
    Column columns[max_fields] = {};
    bool percent[max_fields] = {};
    // With the header "note,angle,Rs,remark" this ends at 3 and columns_in_header at 4, so a row
    // may have three or four fields.
    int needed = 0;   // fields a row must have to reach the last recognised column
    int columns_in_header = 0;
    // Zero also means that no header has been seen yet.
    char separator = 0;
    long line = 0;
    int rows = 0;
    const double missing = std::numeric_limits<double>::quiet_NaN();

    for (std::size_t pos = start; pos < size;) {
        ++line;
        std::size_t end = pos;
        while (end < size && bytes[end] != '\n') {
            const std::size_t n = utf8_length(bytes + end, size - end);
            if (n == 0)
                return at_line(line, "bytes that are not UTF-8 text");
            end += n;
        }
        const char* b = text + pos;
        const char* e = text + end;
        if (e > b && e[-1] == '\r')
            --e;
        pos = end + 1;
        // Only the test for a skipped line uses the trimmed range. Splitting uses b and e, since a
        // leading tab may mark an empty first cell.
        const Field whole = trimmed(Field{b, e});
        if (whole.begin == whole.end || *whole.begin == '#')
            continue;

        if (separator == 0) {
            // The header: its separator is the file's.
            separator = std::memchr(b, '\t', static_cast<std::size_t>(e - b)) ? '\t'
                        : std::memchr(b, ';', static_cast<std::size_t>(e - b)) ? ';' : ',';
            const int count = split(b, e, separator, fields, max_fields);
            if (count > max_fields)
                return at_line(line, "more than " + std::to_string(max_fields) + " columns");
            columns_in_header = count;
            bool have_angle = false, have_value = false;
            for (int k = 0; k < count; ++k) {
                columns[k] = column_of(fields[k], percent[k]);
                // Only the angle must be unique. Where a reflectance name is repeated, the later
                // filled cell of a row wins.
                if (columns[k] == column_angle && have_angle)
                    return at_line(line, "two columns named angle");
                have_angle = have_angle || columns[k] == column_angle;
                have_value = have_value || columns[k] >= column_s;
                if (columns[k] != column_other)
                    needed = k + 1;
            }
            if (!have_angle)
                return at_line(line, "no column named angle in the header");
            if (!have_value)
                return at_line(line, "no column named Rs, Rp or R in the header");
            continue;
        }

        // Tested after the skips, so blank and # lines may still follow the last permitted row.
        if (rows == max_measurements)
            return at_line(line, "more than " + std::to_string(max_measurements) + " rows of values");
        const int count = split(b, e, separator, fields, max_fields);
        // More fields than columns is most often a decimal comma in a file of commas: refused
        // rather than read as other numbers.
        if (count < needed || count > columns_in_header)
            return at_line(line, std::to_string(count) + (count == 1 ? " field" : " fields") + " where the header has " +
                                     std::to_string(count < needed ? needed : columns_in_header));
        // Cells left empty keep this NaN, and a row with nothing but an angle is still stored.
        Measurement m{missing, missing, missing, missing};
        for (int k = 0; k < needed; ++k) {
            if (columns[k] == column_other)
                continue;
            const Field f = fields[k];
            const bool angle = columns[k] == column_angle;
            if (f.begin == f.end) {
                if (angle)
                    return at_line(line, "no angle");
                continue;
            }
            double v = 0;
            if (!number(f, separator != ',', v))
                return at_line(line, quoted(std::string(f.begin, f.end)) + " is not a number");
            if (angle) {
                if (v < 0 || v > 90)
                    return at_line(line, "the angle " + quoted(std::string(f.begin, f.end)) +
                                             " is outside 0 to 90 degrees");
                m.angle = v;
                continue;
            }
            // The range is checked after scaling: 45 under "Rs%" is 0.45 and passes, while under
            // "Rs" it is refused unless any_unit is set.
            const double fraction = percent[k] ? v / 100 : v;
            if (!options.any_unit && (fraction < 0 || fraction > 1))
                return at_line(line, "the reflectance " + quoted(std::string(f.begin, f.end)) + " is outside " +
                                         (percent[k] ? "0 to 100 %" : "0 to 1"));
            (columns[k] == column_s ? m.s : columns[k] == column_p ? m.p : m.average) = fraction;
        }
        // Both arrays share the index, so the line number is stored before rows advances.
        read_lines[rows] = line;
        read[rows++] = m;
    }
    if (separator == 0)
        return "the file holds no header and no measurements";
    if (rows == 0)
        return "the file holds no measurements below its header";
    // Entries past the new count keep old contents, so readers must stop at measurement_count.
    std::memcpy(measurements, read, sizeof(Measurement) * static_cast<std::size_t>(rows));
    std::memcpy(measurement_lines, read_lines, sizeof(long) * static_cast<std::size_t>(rows));
    measurement_count = rows;
    return "";
}

}  // namespace exporter
