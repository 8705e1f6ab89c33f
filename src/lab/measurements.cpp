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
#include "model/physics.h"

namespace lab {

using jtext::decode_text;
using jtext::decoded_capacity;
using jtext::quoted;

Measurement measurements[max_measurements];
long measurement_lines[max_measurements];
int measurement_count = 0;
std::vector<Note> column_notes;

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

// Calls f(line, number) for every line of the text that is neither blank nor a comment, until
// f returns a problem, which it returns.
template <class F>
Note each_line(char* text, std::size_t length, F f)
{
    long number = 0;
    char* const end = text + length;
    for (char* p = text; p < end;) {
        const Line l = line_at(p, end);
        p = l.next;
        ++number;
        if (blank_or_comment(l))
            continue;
        if (Note problem = f(l, number); problem.text != Text::none)
            return problem;
    }
    return {};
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

enum class Role { other, angle, value, incident, uncertainty };
// The readings in the order of Measurement's values: a kind's column is its number less one.
enum class Kind { none, s, p, average, ts, tp, taverage };

int column_of(Kind kind)
{
    return static_cast<int>(kind) - 1;
}

struct Column {
    Role role = Role::other;
    Kind kind = Kind::none;  // of an uncertainty, its reading's; none until that column is found
    bool power = false;    // a power or detector reading, divided by the incident one
    bool bare_p = false;   // named P alone: Rp, or the unpolarised power beside an incident one
    bool percent = false;  // marked with %
    bool radians = false;  // an angle in radians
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
    {"t", {Role::value, Kind::taverage}}, {"ts", {Role::value, Kind::ts}}, {"t_s", {Role::value, Kind::ts}},
    {"tp", {Role::value, Kind::tp}}, {"t_p", {Role::value, Kind::tp}}, {"透過率", {Role::value, Kind::taverage}},
    {"σ", {Role::uncertainty}}, {"u", {Role::uncertainty}}, {"±", {Role::uncertainty}}, {"err", {Role::uncertainty}},
    {"error", {Role::uncertainty}}, {"sigma", {Role::uncertainty}}, {"uncertainty", {Role::uncertainty}},
    {"不確かさ", {Role::uncertainty}}, {"誤差", {Role::uncertainty}},
};

// The marks that make a reading's name the name of its uncertainty: "σRs", "u_Rs", "Rs err".
const char* const uncertainty_prefixes[] = {"σ", "±", "δ", "u_", "err_", "sigma_"};
const char* const uncertainty_suffixes[] = {"_err", "err", "_error", "_u", "_σ", "σ", "±", "_sigma"};

// Units that make a column T the time.
const char* const time_units[] = {"s", "ms", "sec", "min", "h", "秒"};

Column named(std::string name)
{
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    for (const auto& n : names)
        if (name == n.name)
            return n.column;
    return Column{};
}

bool starts_with(const std::string& s, const char* prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

bool ends_with(const std::string& s, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

// The uncertainty a name marks as a reading's, such as "σRs" or "Rp err", with that reading's kind;
// or a column of no role.
Column uncertainty_named(std::string name)
{
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    Column reading;
    for (const char* prefix : uncertainty_prefixes)
        if (reading.role != Role::value && starts_with(name, prefix) && name.size() > std::strlen(prefix))
            reading = named(name.substr(std::strlen(prefix)));
    for (const char* suffix : uncertainty_suffixes)
        if (reading.role != Role::value && ends_with(name, suffix))
            reading = named(name.substr(0, name.size() - std::strlen(suffix)));
    if (reading.role != Role::value)
        return Column{};
    Column u{Role::uncertainty, reading.kind};
    u.bare_p = reading.bare_p;
    return u;
}

// A header cell as a column: letter case and spaces ignored, a unit in () or [] or after a space
// ignored, and % anywhere in it marking percent.
Column column_of(const Field& f)
{
    std::string name = model::folded(f.begin, f.end);
    // A lone lower-case t is the time, as physics writes it; T is the transmittance.
    const bool lower_t = !name.empty() && name[0] == 't';
    for (char& c : name)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const bool percent = name.find('%') != std::string::npos;
    std::string bare, unit;
    int depth = 0;
    for (const char c : name) {
        const bool open = c == '(' || c == '[';
        depth += open;
        if (depth == 0 && c != '%')
            bare += c;
        else if (depth > 0 && !open && c != ')' && c != ']' && c != ' ' && c != '%')
            unit += c;
        depth -= depth > 0 && (c == ')' || c == ']');
    }
    while (!bare.empty() && bare.back() == ' ')
        bare.pop_back();
    Column column = named(bare);
    if (column.role == Role::other)
        column = uncertainty_named(bare);
    if (column.role == Role::other && bare.find(' ') != std::string::npos)
        column = named(bare.substr(0, bare.find(' ')));
    // u(Rs): the uncertainty of the reading in its brackets.
    if (column.role == Role::uncertainty && column.kind == Kind::none && named(unit).role == Role::value) {
        column.kind = named(unit).kind;
        column.bare_p = named(unit).bare_p;
    }
    if (column.kind == Kind::taverage &&
        (std::find(std::begin(time_units), std::end(time_units), unit) != std::end(time_units) ||
         (bare == "t" && lower_t)))
        column = Column{};
    column.radians = column.role == Role::angle && (unit == "rad" || unit == "radian" || unit == "radians");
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
    value = model::decimal_double(text);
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

// An uncertainty's reading: the one it names, else the nearest reading left of it; a column of
// no role where there is none. It is then a power as its reading is.
void resolve_uncertainty(Header& h, int k)
{
    Column& c = h.columns[k];
    if (c.role != Role::uncertainty)
        return;
    int reading = -1;
    for (int j = 0; j < h.count && j < max_fields; ++j)
        if (h.columns[j].role == Role::value &&
            (c.kind == Kind::none ? j < k : h.columns[j].kind == c.kind))
            reading = c.kind == Kind::none || reading < 0 ? j : reading;
    if (reading < 0) {
        c = Column{};
        return;
    }
    c.kind = h.columns[reading].kind;
    c.power = h.columns[reading].power;
    c.percent = c.percent || h.columns[reading].percent;
}

// Whether a cell may name a column: it is not empty and does not start as a number does (a
// digit, a sign or a point), which no name of a column, nor a mark of an uncertainty, does.
bool may_name(const Field& f)
{
    const char* p = f.begin;
    while (p < f.end && (*p == ' ' || *p == '\t'))
        ++p;
    return p < f.end && !((*p >= '0' && *p <= '9') || *p == '+' || *p == '-' || *p == '.');
}

// Whether the line is the header: it names an angle and a reading. With spaces as separators
// every field must be a column, so that a title such as "Reflectance vs angle" is none.
bool is_header(const Field* fields, const Split& s, char separator, Header& h)
{
    if (s.bad_quotes || s.count == 0)
        return false;
    bool angle = false, value = false, all_known = true;
    const int n = s.count < max_fields ? s.count : max_fields;
    // A row of numbers, such as each row of a logger's file read before its own header is found,
    // names nothing: no column's name starts as a number does.
    if (std::all_of(fields, fields + n, [](const Field& f) { return !may_name(f); }))
        return false;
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
            c.kind = Kind::average, c.power = c.role == Role::value;
    }
    for (int k = 0; k < n; ++k)
        resolve_uncertainty(h, k);
    for (int k = 0; k < n; ++k)
        if (h.columns[k].role != Role::other)
            h.needed = k + 1;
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
    cell.value = c.radians ? v * 180 / model::nearest_pi : v;
    if (c.role == Role::angle && (cell.value < 0 || cell.value > 90))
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

// The uncertainty of a reading the row gives, in the reading's unit: above 0.
Note read_uncertainty(const Cell& cell, const Column& c, const Cell* incident, const Header& h, long line,
                      Measurement& m)
{
    const int column = column_of(c.kind);
    if (std::isnan(cell.value) || std::isnan(reading(m, column)))
        return {};
    double u = fraction(cell, c);
    if (c.power && incident != nullptr)
        u /= fraction(*incident, h.columns[h.incident]);
    if (!(u > 0))
        return note(Text::uncertainty_not_positive, line, cell.shown());
    m.uncertainty[column] = u;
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
        reading(m, column_of(c.kind)) = r;
    }
    for (int k = 0; k < h.needed; ++k)
        if (h.columns[k].role == Role::uncertainty) {
            Note problem = read_uncertainty(cells[k], h.columns[k], incident, h, line, m);
            if (problem.text != Text::none)
                return problem;
        }
    return {};
}

// ---- A data logger's export, and lines without a header

// What a logger's header cell names: a quantity, its unit and the run it belongs to.
enum class Quantity { none, angle, reading, time, uncertainty };

const struct {
    const char* name;  // lower case, without spaces
    Quantity quantity;
} logger_names[] = {
    {"angle", Quantity::angle}, {"角度", Quantity::angle}, {"θ", Quantity::angle}, {"angularposition", Quantity::angle},
    {"回転角", Quantity::angle}, {"lightintensity", Quantity::reading}, {"intensity", Quantity::reading},
    {"illuminance", Quantity::reading}, {"light", Quantity::reading}, {"relativeintensity", Quantity::reading},
    {"光の強さ", Quantity::reading}, {"照度", Quantity::reading}, {"光の強度", Quantity::reading},
    {"相対強度", Quantity::reading}, {"voltage", Quantity::reading}, {"電圧", Quantity::reading},
    {"current", Quantity::reading}, {"電流", Quantity::reading}, {"time", Quantity::time}, {"時間", Quantity::time},
    {"時刻", Quantity::time}, {"経過時間", Quantity::time},
};

// The words that start a run's name.
const char* const run_words[] = {"run", "実行", "ラン"};

std::string lower(std::string s)
{
    for (char& c : s)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return s;
}

std::string trimmed(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// A run as options and messages compare it: its number where it has one ("Run #1", "実行 1" and
// "1" are the same run), else its name in lower case without blanks ("latest").
std::string run_key(const std::string& name)
{
    std::string key;
    for (const char c : lower(model::folded(name.data(), name.data() + name.size())))
        if (c != ' ' && c != '#' && c != '.' && c != ':' && c != '_')
            key += c;
    for (const char* word : run_words)
        if (starts_with(key, word) && key.size() > std::strlen(word))
            key.erase(0, std::strlen(word));
    return key;
}

struct LoggerColumn {
    Quantity quantity = Quantity::none;
    std::string run;   // as the file names it; "" for a column of no run
    bool radians = false;
};

Quantity quantity_named(const std::string& name)
{
    for (const auto& n : logger_names)
        if (name == n.name)
            return n.quantity;
    return Quantity::none;
}

// A logger's header cell: "Angle (°) Run #1", "Run 1: Light Intensity (lux)", "Latest: Angle (°)",
// "光の強さ (lx) 実行 #2", "σ Voltage (V)".
LoggerColumn logger_column(const Field& f)
{
    std::string text = trimmed(model::folded(f.begin, f.end));
    LoggerColumn c;
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos) {
        c.run = trimmed(text.substr(0, colon));
        text = trimmed(text.substr(colon + 1));
    } else {
        const std::string l = lower(text);
        std::size_t at = std::string::npos;
        for (const char* word : run_words)
            for (std::size_t k = l.find(word); k != std::string::npos; k = l.find(word, k + 1))
                if (k > 0 && (l[k - 1] == ' ' || l[k - 1] == ')' || l[k - 1] == ']'))
                    at = at == std::string::npos ? k : std::max(at, k);
        if (at != std::string::npos) {
            c.run = trimmed(text.substr(at));
            text = trimmed(text.substr(0, at));
        }
    }
    std::string bare, unit;
    int depth = 0;
    for (const char ch : lower(text)) {
        const bool open = ch == '(' || ch == '[';
        depth += open;
        if (depth == 0 && ch != ' ')
            bare += ch;
        else if (depth > 0 && !open && ch != ')' && ch != ']' && ch != ' ')
            unit += ch;
        depth -= depth > 0 && (ch == ')' || ch == ']');
    }
    bool uncertainty = false;
    for (const char* prefix : uncertainty_prefixes)
        if (!uncertainty && starts_with(bare, prefix) && quantity_named(bare.substr(std::strlen(prefix))) == Quantity::reading) {
            bare.erase(0, std::strlen(prefix));
            uncertainty = true;
        }
    c.quantity = quantity_named(bare);
    if (uncertainty)
        c.quantity = Quantity::uncertainty;
    c.radians = unit == "rad" || unit == "radian" || unit == "radians" || unit == "ラジアン";
    return c;
}

// One run of a logger's file: its columns, -1 where it has none.
struct Run {
    std::string name;
    std::string key;
    int angle = -1, reading = -1, uncertainty = -1;
    bool radians = false;
    Kind kind = Kind::none;  // the light the options make it; none: not read
};

struct Logger {
    char separator = 0;
    Field names[max_fields];
    std::string texts[max_fields];  // the header's cells, kept as the rows are split in place
    std::vector<Run> runs;          // every run with an angle and a reading, in the file's order
};

Run& run_of(std::vector<Run>& runs, const std::string& name)
{
    const std::string key = run_key(name);
    for (Run& r : runs)
        if (r.key == key)
            return r;
    runs.push_back(Run{name, key});
    return runs.back();
}

// Whether the line is a logger's header: an angle and a reading among its cells. Fills the runs.
bool logger_header(const Field* fields, const Split& s, char separator, Logger& logger)
{
    if (s.bad_quotes || s.count > max_fields)
        return false;
    std::vector<Run> runs;
    bool angle = false, reading = false;
    for (int k = 0; k < s.count; ++k) {
        const LoggerColumn c = logger_column(fields[k]);
        if (c.quantity == Quantity::none || c.quantity == Quantity::time)
            continue;
        Run& r = run_of(runs, c.run);
        int& slot = c.quantity == Quantity::angle ? r.angle : c.quantity == Quantity::reading ? r.reading : r.uncertainty;
        if (slot < 0)
            slot = k;
        r.radians = c.quantity == Quantity::angle ? c.radians : r.radians;
        angle = angle || c.quantity == Quantity::angle;
        reading = reading || c.quantity == Quantity::reading;
    }
    if (!angle || !reading)
        return false;
    // A run without an angle column of its own reads the one of no run, which the runs share.
    const Run* shared = nullptr;
    for (const Run& r : runs)
        if (r.key.empty() && r.angle >= 0)
            shared = &r;
    logger.runs.clear();
    for (Run r : runs) {
        if (r.angle < 0 && shared != nullptr)
            r.angle = shared->angle, r.radians = shared->radians;
        if (r.angle >= 0 && r.reading >= 0)
            logger.runs.push_back(r);
    }
    if (logger.runs.empty())
        return false;
    logger.separator = separator;
    for (int k = 0; k < s.count; ++k) {
        logger.texts[k] = fields[k].text();
        logger.names[k] = fields[k];
    }
    return true;
}

Text taken(Kind kind)
{
    return kind == Kind::s ? Text::taken_s : kind == Kind::p ? Text::taken_p : Text::taken_unpolarised;
}

// The runs for a message, which stays one short line: the first three, each to its first 24
// bytes (whole characters), then "…" for more.
std::string run_list(const std::vector<Run>& runs)
{
    std::string list;
    for (std::size_t k = 0; k < runs.size() && k < 3; ++k) {
        std::string name = runs[k].name;
        if (name.size() > 24) {
            std::size_t cut = 24;
            while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
                --cut;
            name.resize(cut);
            name += "\u2026";
        }
        list += (list.empty() ? "" : ", ") + quoted(name);
    }
    return runs.size() > 3 ? list + ", \u2026" : list;
}

// Which run is which light: the runs the options name, or the only run as unpolarised light.
Note choose_runs(Logger& logger, const ReadOptions& options)
{
    const struct {
        const std::string* run;
        Kind kind;
    } named_runs[] = {{&options.s_run, Kind::s}, {&options.p_run, Kind::p}, {&options.unpolarised_run, Kind::average}};
    bool any = false;
    for (const auto& n : named_runs) {
        if (n.run->empty())
            continue;
        any = true;
        const std::string key = run_key(*n.run);
        const auto r = std::find_if(logger.runs.begin(), logger.runs.end(), [&](const Run& x) { return x.key == key; });
        if (r == logger.runs.end())
            return note(Text::unknown_run, 0, quoted(*n.run), run_list(logger.runs));
        r->kind = n.kind;
    }
    if (!any && logger.runs.size() > 1)
        return note(Text::several_runs, 0, run_list(logger.runs));
    if (!any)
        logger.runs[0].kind = Kind::average;
    return {};
}

// What each column read is taken as, for the messages: the angles once however many runs share them.
void logger_notes(const Logger& logger, const ReadOptions& options, std::vector<Note>& notes)
{
    std::vector<int> angles;
    for (const Run& r : logger.runs) {
        if (r.kind == Kind::none)
            continue;
        if (std::find(angles.begin(), angles.end(), r.angle) == angles.end()) {
            angles.push_back(r.angle);
            notes.push_back(note(options.arm ? (r.radians ? Text::taken_arm_radians : Text::taken_arm)
                                             : (r.radians ? Text::taken_angle_radians : Text::taken_angle),
                                 0, quoted(logger.texts[r.angle])));
        }
        notes.push_back(note(taken(r.kind), 0, quoted(logger.texts[r.reading])));
        if (r.uncertainty >= 0)
            notes.push_back(note(Text::taken_uncertainty, 0, quoted(logger.texts[r.uncertainty]),
                                 quoted(logger.texts[r.reading])));
    }
}

// A logger's angle, in degrees of incidence, from -90 to 90.
Note logger_angle(const Field& f, bool radians, bool arm, bool decimal_comma, long line, double& angle)
{
    std::string s = model::folded(f.begin, f.end);
    if (!strip_suffix(s, "°"))
        strip_suffix(s, "度");
    double v = 0;
    if (!number(s, decimal_comma, v))
        return note(Text::not_a_number, line, quoted(f.text()));
    v = radians ? v * 180 / model::nearest_pi : v;
    angle = arm ? v / 2 : v;
    if (!(angle >= -90 && angle <= 90))
        return note(Text::signed_angle_out_of_range, line, quoted(f.text()));
    return {};
}

// A reading of light or its uncertainty, checked as a reflectance is unless in any unit.
Note logger_reading(const Field& f, Kind kind, bool uncertainty, bool decimal_comma, const ReadOptions& options,
                    long line, double& value)
{
    Header h;
    h.separator = decimal_comma ? ';' : ',';
    Column c{uncertainty ? Role::uncertainty : Role::value, kind};
    Cell cell;
    if (Note problem = read_cell(f, c, h, line, cell); problem.text != Text::none)
        return problem;
    if (uncertainty) {
        value = fraction(cell, c);
        return value > 0 ? Note{} : note(Text::uncertainty_not_positive, line, cell.shown());
    }
    return reflectance(cell, c, nullptr, h, options, line, value);
}

// One row of a logger's file: a measurement of each run the options read that has both its cells.
Note logger_row(const Field* fields, const Split& s, const Logger& logger, const ReadOptions& options, long line,
                int& rows)
{
    if (s.bad_quotes)
        return note(Text::bad_quotes, line);
    const auto cell = [&](int k) { return k >= 0 && k < s.count && k < max_fields && !fields[k].empty() ? &fields[k] : nullptr; };
    for (const Run& r : logger.runs) {
        const Field* a = cell(r.angle);
        const Field* v = cell(r.reading);
        if (r.kind == Kind::none || a == nullptr || v == nullptr)
            continue;  // another light, or a run that has ended
        if (rows == max_measurements)
            return note(Text::too_many_rows, line, std::to_string(max_measurements));
        const bool comma_a = logger.separator != ',' || a->quoted, comma_v = logger.separator != ',' || v->quoted;
        Measurement m{missing, missing, missing, missing};
        double value = 0;
        if (Note problem = logger_angle(*a, r.radians, options.arm, comma_a, line, m.angle); problem.text != Text::none)
            return problem;
        if (Note problem = logger_reading(*v, r.kind, false, comma_v, options, line, value); problem.text != Text::none)
            return problem;
        reading(m, column_of(r.kind)) = value;
        if (const Field* u = cell(r.uncertainty); u != nullptr) {
            double sigma = 0;
            Note problem = logger_reading(*u, r.kind, true, logger.separator != ',' || u->quoted, options, line, sigma);
            if (problem.text != Text::none)
                return problem;
            m.uncertainty[column_of(r.kind)] = sigma;
        }
        read_lines[rows] = line;
        read[rows++] = m;
    }
    return {};
}

// A logger's file: the lines before its header skipped, then its rows. `found` tells whether
// a line was its header.
Note read_logger(char* text, std::size_t length, const ReadOptions& options, bool& found, int& rows,
                 std::vector<Note>& notes)
{
    Logger logger;
    Field fields[max_fields];
    found = false;
    return each_line(text, length, [&](const Line& l, long line) -> Note {
        const char separator = found ? logger.separator : separator_of(l.begin, l.end);
        const Split s = split(l.begin, l.end, separator, fields);
        if (s.used == 0 && !s.bad_quotes)
            return {};
        if (found)
            return logger_row(fields, s, logger, options, line, rows);
        found = logger_header(fields, s, separator, logger);
        if (!found)
            return {};
        Note problem = choose_runs(logger, options);
        logger_notes(logger, options, notes);
        return problem;
    });
}

// The runs of a logger's file and the rows each has: the header's runs, then every line after it.
std::vector<RunFound> count_runs(char* text, std::size_t length)
{
    Logger logger;
    Field fields[max_fields];
    bool found = false;
    std::vector<RunFound> runs;
    each_line(text, length, [&](const Line& l, long) -> Note {
        const char separator = found ? logger.separator : separator_of(l.begin, l.end);
        const Split s = split(l.begin, l.end, separator, fields);
        if (s.used == 0 && !s.bad_quotes)
            return {};
        if (!found) {
            found = logger_header(fields, s, separator, logger);
            for (const Run& r : logger.runs)
                runs.push_back({found ? r.name : std::string(), 0});
            if (!found)
                runs.clear();
            return {};
        }
        const auto filled = [&](int k) { return k >= 0 && k < s.count && k < max_fields && !fields[k].empty(); };
        for (std::size_t k = 0; k < logger.runs.size(); ++k)
            runs[k].rows += filled(logger.runs[k].angle) && filled(logger.runs[k].reading);
        return {};
    });
    return runs;
}

// The columns of lines without a header, as --columns names them.
struct Serial {
    std::vector<std::string> names;
    std::vector<Column> columns;
};

Note serial_columns(const std::string& text, Serial& serial)
{
    bool angle = false, value = false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string name = trimmed(lower(text.substr(start, comma - start)));
        Column c = name == "-" ? Column{} : named(name == "r" || name == "unpolarised" ? "r" : name);
        if (name != "-" && c.role != Role::angle && c.role != Role::value && c.role != Role::uncertainty)
            return note(Text::unknown_column_name, 0, quoted(name));
        c.power = false;
        if (c.bare_p)
            c.kind = Kind::p;
        if (c.role == Role::uncertainty) {
            for (std::size_t k = serial.columns.size(); k-- > 0 && c.kind == Kind::none;)
                if (serial.columns[k].role == Role::value)
                    c.kind = serial.columns[k].kind;
            if (c.kind == Kind::none)
                return note(Text::unknown_column_name, 0, quoted(name));
        }
        angle = angle || c.role == Role::angle;
        value = value || c.role == Role::value;
        serial.names.push_back(name);
        serial.columns.push_back(c);
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    return angle && value ? Note{} : note(Text::columns_need_angle, 0);
}

// The cell of each column on a line of numbers or of key=value pairs; nullptr where none.
Note serial_cells(Field* fields, const Split& s, const Serial& serial, long line, std::vector<const Field*>& cells)
{
    cells.assign(serial.columns.size(), nullptr);
    const bool keyed = s.count > 0 && std::find(fields[0].begin, fields[0].end, '=') != fields[0].end;
    if (!keyed) {
        if (s.used != static_cast<int>(serial.columns.size()))
            return note(Text::number_count, line, std::to_string(s.used), std::to_string(serial.columns.size()));
        for (std::size_t k = 0; k < cells.size(); ++k)
            cells[k] = &fields[k];
        return {};
    }
    for (int k = 0; k < s.count && k < max_fields; ++k) {
        Field& f = fields[k];
        char* eq = std::find(f.begin, f.end, '=');
        if (eq == f.end)
            return note(Text::not_a_number, line, quoted(f.text()));
        const std::string key = trimmed(lower(std::string(f.begin, eq)));
        f.begin = eq + 1;
        while (f.begin < f.end && *f.begin == ' ')
            ++f.begin;
        for (std::size_t j = 0; j < serial.names.size(); ++j)
            if (serial.names[j] == key)
                cells[j] = &f;
    }
    return {};
}

Note serial_row(Field* fields, const Split& s, const Serial& serial, char separator, const ReadOptions& options,
                long line, int& rows)
{
    std::vector<const Field*> cells;
    if (Note problem = serial_cells(fields, s, serial, line, cells); problem.text != Text::none)
        return problem;
    if (rows == max_measurements)
        return note(Text::too_many_rows, line, std::to_string(max_measurements));
    Measurement m{missing, missing, missing, missing};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Column& c = serial.columns[k];
        if (cells[k] == nullptr || cells[k]->empty() || c.role == Role::other)
            continue;
        const bool comma = separator != ',' || cells[k]->quoted;
        double value = 0;
        Note problem = c.role == Role::angle
                           ? logger_angle(*cells[k], false, options.arm, comma, line, m.angle)
                           : logger_reading(*cells[k], c.kind, c.role == Role::uncertainty, comma, options, line, value);
        if (problem.text != Text::none)
            return problem;
        if (c.role == Role::value)
            reading(m, column_of(c.kind)) = value;
        else if (c.role == Role::uncertainty)
            m.uncertainty[column_of(c.kind)] = value;
    }
    if (std::isnan(m.angle))
        return {};
    read_lines[rows] = line;
    read[rows++] = m;
    return {};
}

// Lines of numbers without a header, each line split by the separator it shows. Lines before the
// first that reads, such as a board's greeting, are skipped.
Note read_serial(char* text, std::size_t length, const ReadOptions& options, int& rows, std::vector<Note>& notes)
{
    Serial serial;
    if (Note problem = serial_columns(options.columns, serial); problem.text != Text::none)
        return problem;
    for (std::size_t k = 0; k < serial.columns.size(); ++k) {
        const Column& c = serial.columns[k];
        const std::string name = quoted(serial.names[k]);
        if (c.role == Role::angle)
            notes.push_back(note(options.arm ? Text::taken_arm : Text::taken_angle, 0, name));
        else if (c.role == Role::value && c.kind <= Kind::average)
            notes.push_back(note(taken(c.kind), 0, name));
    }
    Field fields[max_fields];
    return each_line(text, length, [&](const Line& l, long line) -> Note {
        const char separator = separator_of(l.begin, l.end);
        const Split s = split(l.begin, l.end, separator, fields);
        if (s.used == 0 && !s.bad_quotes)
            return {};
        Note problem = s.bad_quotes ? note(Text::bad_quotes, line)
                                    : serial_row(fields, s, serial, separator, options, line, rows);
        return rows == 0 ? Note{} : problem;
    });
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
    return each_line(text, length, [&](const Line& l, long line) -> Note {
        const char separator = header.separator != 0 ? header.separator : separator_of(l.begin, l.end);
        const std::string_view whole(l.begin, static_cast<std::size_t>(l.end - l.begin));
        const bool user_defined = header.user_defined && holds_user_defined(whole);
        const Split s = split(l.begin, l.end, separator, fields);
        if (s.used == 0 && !s.bad_quotes)
            return {};  // only separators
        if (header.separator == 0)
            return header_line(fields, s, separator, user_defined, line, header);
        if (rows == max_measurements)
            return note(Text::too_many_rows, line, std::to_string(max_measurements));
        Measurement m{missing, missing, missing, missing};
        Note problem = read_row(fields, s, header, options, line, m);
        if (problem.text != Text::none || std::isnan(m.angle))
            return problem;
        read_lines[rows] = line;
        read[rows++] = m;
        return {};
    });
}

}  // namespace

std::vector<RunFound> logger_runs(const char* text, std::size_t size)
{
    if (size > max_measurement_bytes)
        return {};
    std::size_t length = 0;
    const jtext::Decoding decoding =
        decode_text(reinterpret_cast<const unsigned char*>(text), size, decoded, length);
    if (decoding_problem(decoding).text != Text::none)
        return {};
    return count_runs(decoded, length);
}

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
    // Only a quoted field is split in place (unquote): without a quote the text stays as decoded.
    const bool quotes = std::memchr(decoded, '"', length) != nullptr;
    int rows = 0;
    std::vector<Note> notes;
    if (!options.columns.empty()) {
        if (Note problem = read_serial(decoded, length, options, rows, notes); problem.text != Text::none)
            return problem;
    } else {
        if (Note problem = read_lines_of(decoded, length, options, header, rows); problem.text != Text::none)
            return problem;
    }
    if (options.columns.empty() && header.separator == 0) {
        // The lines were split in place: decoded again, whole, for a logger's header or the reason
        // there is none.
        if (quotes)
            decode_text(reinterpret_cast<const unsigned char*>(text), size, decoded, length);
        bool logger = false;
        if (Note problem = read_logger(decoded, length, options, logger, rows, notes); problem.text != Text::none)
            return problem;
        if (!logger) {
            decode_text(reinterpret_cast<const unsigned char*>(text), size, decoded, length);
            return no_header(decoded, length, decoding.user_defined);
        }
    }
    if (rows == 0)
        return note(Text::no_rows, 0);
    column_notes.swap(notes);
    std::memcpy(measurements, read, sizeof(Measurement) * static_cast<std::size_t>(rows));
    std::memcpy(measurement_lines, read_lines, sizeof(long) * static_cast<std::size_t>(rows));
    measurement_count = rows;
    return {};
}

}  // namespace lab
