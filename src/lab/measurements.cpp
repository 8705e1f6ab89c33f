// Reading a student's measurements from CSV text: outside input, so every byte is checked and
// every problem named with its line; nothing is kept from a file that fails.
//
// Sections: the file's lines and fields; column names; cells; the header; a row; the reader.
#include "lab/measurements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "jtext/quoted.h"
#include "jtext/text_encoding.h"
#include "model/decimal.h"
#include "model/folding.h"

namespace lab {

using jtext::decode_text;
using jtext::decoded_capacity;
using jtext::quoted;

Measurement measurements[max_measurements];
long measurement_lines[max_measurements];
int measurement_count = 0;

namespace {

Measurement read[max_measurements];  // the file being read, copied over on success
long read_lines[max_measurements];
char decoded[decoded_capacity(max_measurement_bytes)];

constexpr int max_fields = 64;
const double missing = std::numeric_limits<double>::quiet_NaN();

Note note(Text text, long line, const std::string& a = {}, const std::string& b = {})
{
    Note n;
    n.text = text;
    n.line = line;
    n.fill[0] = a;
    n.fill[1] = b;
    return n;
}

// Where a Shift_JIS file had a user-defined character (外字): the decoder leaves U+FFFD, which
// Shift_JIS has no code for, so only such a character is one.
bool holds_user_defined(std::string_view text)
{
    return text.find("\xEF\xBF\xBD") != std::string_view::npos;
}

// ---- The file's lines and fields

// A line of the text from `begin`: where it ends, before its LF, CR or CRLF, and where the next
// one starts.
struct Line {
    char* begin;
    char* end;
    char* next;
};

Line line_at(char* begin, const char* end_of_text)
{
    char* e = begin;
    while (e < end_of_text && *e != '\n' && *e != '\r')
        ++e;
    return {begin, e, e + (e + 1 < end_of_text && *e == '\r' && e[1] == '\n' ? 2 : 1)};
}

// Empty, blanks only, or a # comment.
bool blank_or_comment(const Line& l)
{
    const char* first = l.begin;
    while (first < l.end && (*first == ' ' || *first == '\t'))
        ++first;
    return first == l.end || *first == '#';
}

struct Field {
    char* begin;
    char* end;
    bool quoted;
    bool empty() const { return begin == end; }
    std::string text() const { return {begin, end}; }
};

struct Split {
    int count = 0;  // fields on the line; the first max_fields are kept
    int used = 0;   // fields up to the last that is not empty
    bool bad_quotes = false;
};

// Blanks around a field: spaces and tabs that do not separate; with spaces as the separator,
// the run of them around it.
bool blank(char c, char separator)
{
    return (c == ' ' || c == '\t') && (c != separator || separator == ' ');
}

// The separator a line shows outside quotes: a tab, else a semicolon, else a comma; a line with
// none of them is separated by runs of spaces.
char separator_of(const char* b, const char* e)
{
    bool in_quotes = false, tab = false, semicolon = false, comma = false;
    for (const char* p = b; p < e; ++p) {
        if (*p == '"')
            in_quotes = !in_quotes;
        else if (!in_quotes)
            tab = tab || *p == '\t', semicolon = semicolon || *p == ';', comma = comma || *p == ',';
    }
    return tab ? '\t' : semicolon ? ';' : comma ? ',' : ' ';
}

// A quoted field from the quote at p, its doubled quotes made single in place. Returns where
// its text ends, and moves p past the closing quote; nullptr if the quote does not close.
char* unquote(char*& p, const char* e)
{
    char* w = p;
    for (char* r = p + 1; r < e;) {
        if (*r != '"') {
            *w++ = *r++;
        } else if (r + 1 < e && r[1] == '"') {
            *w++ = '"';
            r += 2;
        } else {
            p = r + 1;
            return w;
        }
    }
    return nullptr;
}

// Splits a line into fields as RFC 4180 does, blanks around a field trimmed. With a space as the
// separator, any run of spaces separates and there are no empty fields.
Split split(char* b, char* e, char separator, Field* fields)
{
    Split s;
    char* p = b;
    for (;;) {
        while (p < e && blank(*p, separator))
            ++p;
        if (separator == ' ' && p == e)
            break;
        Field f{p, p, false};
        if (p < e && *p == '"') {
            f.quoted = true;
            f.end = unquote(p, e);
            if (f.end == nullptr) {
                s.bad_quotes = true;
                return s;
            }
            // Among spaces the blank after the quote is the separator itself, left for the step
            // past it below.
            while (separator != ' ' && p < e && blank(*p, separator))
                ++p;
            if (p < e && !(separator == ' ' ? blank(*p, separator) : *p == separator)) {
                s.bad_quotes = true;
                return s;
            }
        } else {
            while (p < e && *p != separator && !(separator == ' ' && blank(*p, separator)))
                ++p;
            f.end = p;
            while (f.end > f.begin && blank(f.end[-1], separator))
                --f.end;
        }
        if (s.count < max_fields)
            fields[s.count] = f;
        ++s.count;
        if (!f.empty())
            s.used = s.count;
        if (p == e)
            break;
        ++p;  // the separator
    }
    return s;
}

// ---- Column names and cells, as ASCII where a full-width form was typed (model::folded)

enum class Role { other, angle, value, incident };
enum class Kind { none, s, p, average };

struct Column {
    Role role = Role::other;
    Kind kind = Kind::none;
    bool power = false;    // a power or detector reading, divided by the incident one
    bool bare_p = false;   // named P alone: Rp, or the unpolarised power beside an incident one
    bool percent = false;  // marked with %
};

const struct {
    const char* name;  // lower case, without spaces
    Column column;
} names[] = {
    {"angle", {Role::angle}}, {"angle_deg", {Role::angle}}, {"theta", {Role::angle}}, {"θ", {Role::angle}},
    {"Θ", {Role::angle}}, {"incidence", {Role::angle}}, {"angleofincidence", {Role::angle}},
    {"入射角", {Role::angle}}, {"角度", {Role::angle}},
    {"rs", {Role::value, Kind::s}}, {"r_s", {Role::value, Kind::s}}, {"s", {Role::value, Kind::s}},
    {"rp", {Role::value, Kind::p}}, {"r_p", {Role::value, Kind::p}},
    {"p", {Role::value, Kind::p, false, true}},
    {"r", {Role::value, Kind::average}}, {"r_avg", {Role::value, Kind::average}},
    {"反射率", {Role::value, Kind::average}},
    {"ps", {Role::value, Kind::s, true}}, {"is", {Role::value, Kind::s, true}}, {"vs", {Role::value, Kind::s, true}},
    {"pp", {Role::value, Kind::p, true}}, {"ip", {Role::value, Kind::p, true}}, {"vp", {Role::value, Kind::p, true}},
    {"i", {Role::value, Kind::average, true}}, {"v", {Role::value, Kind::average, true}},
    {"p0", {Role::incident}}, {"i0", {Role::incident}}, {"v0", {Role::incident}},
};

Column named(std::string name)
{
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    for (const auto& n : names)
        if (name == n.name)
            return n.column;
    return Column{};
}

// A header cell as a column: letter case and spaces ignored, a unit in () or [] or after a space
// ignored, and % anywhere in it marking percent.
Column column_of(const Field& f)
{
    std::string name = model::folded(f.begin, f.end);
    for (char& c : name)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const bool percent = name.find('%') != std::string::npos;
    std::string bare;
    int depth = 0;
    for (const char c : name) {
        depth += c == '(' || c == '[';
        if (depth == 0 && c != '%')
            bare += c;
        depth -= depth > 0 && (c == ')' || c == ']');
    }
    while (!bare.empty() && bare.back() == ' ')
        bare.pop_back();
    Column column = named(bare);
    if (column.role == Role::other && bare.find(' ') != std::string::npos)
        column = named(bare.substr(0, bare.find(' ')));
    column.percent = percent;
    return column;
}

// A number as spreadsheets write one: a sign, digits with at most one decimal point (or comma,
// where it is allowed), and an exponent. False for anything else.
bool number(const std::string& s, bool decimal_comma, double& value)
{
    std::string text;
    std::size_t k = 0;
    auto at = [&](std::size_t i) { return i < s.size() ? s[i] : '\0'; };
    if (at(k) == '+' || at(k) == '-')
        text += s[k++];
    // Digits on either side of the point may be missing (.5, 5.), not both.
    const model::DecimalDigits mantissa = model::decimal_digits(s, k, decimal_comma);
    if (mantissa.whole.empty() && mantissa.fraction.empty())
        return false;
    text += mantissa.whole + (mantissa.point ? "." : "") + mantissa.fraction;
    k = mantissa.end;
    if (at(k) == 'e' || at(k) == 'E') {
        text += 'e';
        ++k;
        if (at(k) == '+' || at(k) == '-')
            text += s[k++];
        const model::DecimalDigits exponent = model::decimal_digits(s, k);
        if (exponent.whole.empty())
            return false;
        text += exponent.whole;
        k = k + exponent.whole.size();
    }
    if (k != s.size())
        return false;
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value);
}

bool strip_suffix(std::string& s, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    if (s.size() < n || s.compare(s.size() - n, n, suffix) != 0)
        return false;
    s.resize(s.size() - n);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return true;
}

// ---- The header

struct Header {
    char separator = 0;
    int count = 0;   // fields of the header line
    int needed = 0;  // fields a row needs to reach the last column read
    Column columns[max_fields];
    Field names[max_fields];  // as the file has them, for messages
    int incident = -1;              // the incident column, or -1
    bool user_defined = false;      // the file's user-defined characters read as U+FFFD
};

// Whether the line is the header: it names an angle and a reading. With spaces as separators
// every field must be a column, so that a title such as "Reflectance vs angle" is none.
bool is_header(const Field* fields, const Split& s, char separator, Header& h)
{
    if (s.bad_quotes || s.count == 0)
        return false;
    bool angle = false, value = false, all_known = true;
    const int n = s.count < max_fields ? s.count : max_fields;
    for (int k = 0; k < n; ++k) {
        h.columns[k] = column_of(fields[k]);
        h.names[k] = fields[k];
        angle = angle || h.columns[k].role == Role::angle;
        value = value || h.columns[k].role == Role::value;
        all_known = all_known && h.columns[k].role != Role::other;
    }
    if (!angle || !value || (separator == ' ' && !all_known))
        return false;
    h.separator = separator;
    h.count = s.count;
    for (int k = 0; k < n; ++k)
        if (h.columns[k].role == Role::incident)
            h.incident = k;
    for (int k = 0; k < n; ++k) {
        Column& c = h.columns[k];
        if (c.bare_p && h.incident >= 0)
            c.kind = Kind::average, c.power = true;
        if (c.role != Role::other)
            h.needed = k + 1;
    }
    return true;
}

// What a header line refuses: more columns than are kept, or two for the same reading.
Note header_problem(const Header& h, const Split& s, long line)
{
    if (s.used > max_fields)
        return note(Text::too_many_columns, line, std::to_string(max_fields));
    for (int k = 0; k < h.needed; ++k)
        for (int j = 0; j < k; ++j)
            if (h.columns[j].role == h.columns[k].role && h.columns[j].kind == h.columns[k].kind &&
                h.columns[k].role != Role::other)
                return note(Text::same_column_twice, line, quoted(h.names[j].text()), quoted(h.names[k].text()));
    return {};
}

// A line before the header: the header itself, checked, or a title above it.
Note header_line(const Field* fields, const Split& s, char separator, bool user_defined, long line, Header& h)
{
    if (!is_header(fields, s, separator, h))
        return {};
    if (user_defined)
        return note(Text::user_defined_char, line);
    return header_problem(h, s, line);
}

// ---- A row

// One cell read: the angle in degrees, a reading, or the incident reading.
struct Cell {
    double value = missing;
    bool percent = false;            // the cell ends in %
    const Field* field = nullptr;    // for messages
    std::string shown() const { return quoted(field->text()); }
};

Note read_cell(const Field& f, const Column& c, const Header& h, long line, Cell& cell)
{
    std::string s = model::folded(f.begin, f.end);
    cell.field = &f;
    if (s.empty())
        return {};
    if (h.user_defined && holds_user_defined(s))
        return note(Text::user_defined_char, line);
    cell.percent = strip_suffix(s, "%");
    if (c.role == Role::angle && !cell.percent && !strip_suffix(s, "°"))
        strip_suffix(s, "度");
    double v = 0;
    if (!number(s, h.separator != ',' || f.quoted, v) || (c.role == Role::angle && cell.percent))
        return note(Text::not_a_number, line, cell.shown());
    cell.value = v;
    if (c.role == Role::angle && (v < 0 || v > 90))
        return note(Text::angle_out_of_range, line, cell.shown());
    return {};
}

double fraction(const Cell& cell, const Column& c)
{
    return cell.percent || c.percent ? cell.value / 100 : cell.value;
}

// The reflectance of one value cell, checked: -5 % to 105 % is taken as a reading's noise.
// Beside an incident column a power is divided by it; without one, a reading in no unit above
// 1 is not guessed to be percent.
Note reflectance(const Cell& cell, const Column& c, const Cell* incident, const Header& h,
                 const ReadOptions& options, long line, double& r)
{
    const bool percent = cell.percent || c.percent;
    r = fraction(cell, c);
    const bool ratio = c.power && incident != nullptr;
    if (ratio) {
        if (std::isnan(incident->value))
            return note(Text::no_incident, line, quoted(h.names[h.incident].text()));
        const double in = fraction(*incident, h.columns[h.incident]);
        if (!(in > 0))
            return note(Text::incident_not_positive, line, incident->shown());
        r /= in;
    } else if (options.any_unit) {
        return {};
    } else if (!percent && r > 1.05) {
        return note(Text::value_above_one, line, cell.shown());
    }
    if (r < -0.05 || r > 1.05)
        return note(Text::value_out_of_range, line, ratio ? cell.shown() + " / " + incident->shown() : cell.shown(),
                    percent || ratio ? "-5 to 105 %" : "-0.05 to 1.05");
    return {};
}

Note read_row(const Field* fields, const Split& s, const Header& h, const ReadOptions& options, long line,
              Measurement& m)
{
    if (s.bad_quotes)
        return note(Text::bad_quotes, line);
    if (s.count < h.needed || s.used > h.count)
        return note(Text::field_count, line, std::to_string(s.count < h.needed ? s.count : s.used),
                    std::to_string(s.count < h.needed ? h.needed : h.count));
    Cell cells[max_fields];
    bool any = false;
    for (int k = 0; k < h.needed; ++k) {
        if (h.columns[k].role == Role::other)
            continue;
        Note problem = read_cell(fields[k], h.columns[k], h, line, cells[k]);
        if (problem.text != Text::none)
            return problem;
        any = any || !std::isnan(cells[k].value);
    }
    m = Measurement{missing, missing, missing, missing};
    if (!any)
        return {};  // a row of notes only
    const Cell* incident = h.incident >= 0 ? &cells[h.incident] : nullptr;
    for (int k = 0; k < h.needed; ++k) {
        const Column& c = h.columns[k];
        if (c.role == Role::angle) {
            if (std::isnan(cells[k].value))
                return note(Text::no_angle, line);
            m.angle = cells[k].value;
        }
        if (c.role != Role::value || std::isnan(cells[k].value))
            continue;
        double r = 0;
        Note problem = reflectance(cells[k], c, incident, h, options, line, r);
        if (problem.text != Text::none)
            return problem;
        (c.kind == Kind::s ? m.s : c.kind == Kind::p ? m.p : m.average) = r;
    }
    return {};
}

// ---- The reader

// On a line separated by spaces that names an angle and a reading, the first field that is no
// column, which is all that keeps it from being the header; nullptr on any other line.
const Field* stray_name(const Field* fields, const Split& s, char separator)
{
    if (separator != ' ' || s.bad_quotes)
        return nullptr;
    bool angle = false, value = false;
    const Field* stray = nullptr;
    for (int k = 0; k < s.count && k < max_fields; ++k) {
        const Role role = column_of(fields[k]).role;
        angle = angle || role == Role::angle;
        value = value || role == Role::value;
        if (role == Role::other && stray == nullptr)
            stray = &fields[k];
    }
    return angle && value ? stray : nullptr;
}

// Why no header was found: the first line that names an angle or a reading but not both, or
// both beside a field of spaces that is no column, or a user-defined character on that line,
// which may be what hides the other name.
Note no_header(char* text, std::size_t length, bool user_defined)
{
    long line = 0;
    Field fields[max_fields];
    for (char* p = text; p < text + length;) {
        const Line l = line_at(p, text + length);
        p = l.next;
        ++line;
        const char separator = separator_of(l.begin, l.end);
        const bool has_user_defined =
            user_defined && holds_user_defined({l.begin, static_cast<std::size_t>(l.end - l.begin)});
        const Split s = split(l.begin, l.end, separator, fields);
        const Field* stray = has_user_defined ? nullptr : stray_name(fields, s, separator);
        if (stray != nullptr)
            return note(Text::spaced_stray_name, line, quoted(stray->text()));
        for (int k = 0; k < s.count && k < max_fields; ++k) {
            const Role role = column_of(fields[k]).role;
            if (has_user_defined && role != Role::other)
                return note(Text::user_defined_char, line);
            if (role == Role::angle)
                return note(Text::no_value_column, line);
            if (role == Role::value)
                return note(Text::no_angle_column, line);
        }
    }
    return note(Text::no_header, 0);
}

// Why the decoded text cannot be read: the line of the first character that is none, or none.
Note decoding_problem(const jtext::Decoding& decoding)
{
    if (decoding.bad_line != 0 && decoding.control >= 0) {
        char byte[16];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(decoding.control));
        return note(Text::control_byte, decoding.bad_line, byte);
    }
    if (decoding.bad_line != 0)
        return note(Text::not_text, decoding.bad_line);
    return {};
}

// Every line of the decoded text in turn: the lines before the header, then the rows into
// `read`, `rows` of them. Returns the first problem; the header's separator stays 0 when no
// line was the header.
Note read_lines_of(char* text, std::size_t length, const ReadOptions& options, Header& header, int& rows)
{
    Field fields[max_fields];
    long line = 0;
    char* const end = text + length;
    for (char* p = text; p < end;) {
        const Line l = line_at(p, end);
        p = l.next;
        ++line;
        if (blank_or_comment(l))
            continue;
        const char separator = header.separator != 0 ? header.separator : separator_of(l.begin, l.end);
        const std::string_view whole(l.begin, static_cast<std::size_t>(l.end - l.begin));
        const bool user_defined = header.user_defined && holds_user_defined(whole);
        const Split s = split(l.begin, l.end, separator, fields);
        if (s.used == 0 && !s.bad_quotes)
            continue;  // only separators
        if (header.separator == 0) {
            Note problem = header_line(fields, s, separator, user_defined, line, header);
            if (problem.text != Text::none)
                return problem;
            continue;
        }
        if (rows == max_measurements)
            return note(Text::too_many_rows, line, std::to_string(max_measurements));
        Measurement m{missing, missing, missing, missing};
        Note problem = read_row(fields, s, header, options, line, m);
        if (problem.text != Text::none)
            return problem;
        if (std::isnan(m.angle))
            continue;
        read_lines[rows] = line;
        read[rows++] = m;
    }
    return {};
}

}  // namespace

Note read_measurements(const char* text, std::size_t size, const ReadOptions& options)
{
    if (size > max_measurement_bytes)
        return too_large_note();
    std::size_t length = 0;
    const jtext::Decoding decoding =
        decode_text(reinterpret_cast<const unsigned char*>(text), size, decoded, length);
    if (Note problem = decoding_problem(decoding); problem.text != Text::none)
        return problem;
    Header header;
    header.user_defined = decoding.user_defined;
    int rows = 0;
    if (Note problem = read_lines_of(decoded, length, options, header, rows); problem.text != Text::none)
        return problem;
    if (header.separator == 0) {
        // The lines were split in place: decoded again, whole, for the reason.
        decode_text(reinterpret_cast<const unsigned char*>(text), size, decoded, length);
        return no_header(decoded, length, decoding.user_defined);
    }
    if (rows == 0)
        return note(Text::no_rows, 0);
    std::memcpy(measurements, read, sizeof(Measurement) * static_cast<std::size_t>(rows));
    std::memcpy(measurement_lines, read_lines, sizeof(long) * static_cast<std::size_t>(rows));
    measurement_count = rows;
    return {};
}

}  // namespace lab
