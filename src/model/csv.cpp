// The CSV form: the same vertices as the chart's curves, written as numbers instead of pixels.
#include "model/csv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/physics.h"
#include "model/samples.h"

namespace model {

std::vector<Row> curve_rows(double n, int direction)
{
    std::vector<Row> rows;
    rows.reserve(last_vertex + 1);
    const double r0 = normal_coefficient_at(n);
    for (int m = 0; m <= last_vertex; ++m) {
        const double angle = vertex_angle(m);
        double s = r0 * r0, p = s;
        if (m == last_vertex) {
            // The chart ends every curve in the frame's top-right corner: reflectance 1 at 90 degrees.
            s = p = 1.0;
        } else if (m > 0) {
            const Amplitudes a = fresnel_at(n, direction, angle);
            s = a.rs * a.rs, p = a.rp * a.rp;
        }
        const double average = (s + p) / 2;
        rows.push_back(Row{angle, vertex_tenths(m), s, p, average, 1 - average});
    }
    return rows;
}

std::vector<Row> probe_rows(double n, int direction, const std::vector<double>& angles)
{
    std::vector<Row> rows;
    rows.reserve(angles.size());
    const double r0 = normal_coefficient_at(n);
    for (const double angle : angles) {
        double s = 0, p = 0;
        reflectances(n, direction, angle, r0, s, p);
        const double average = (s + p) / 2;
        rows.push_back(Row{angle, -1, s, p, average, 1 - average});
    }
    return rows;
}

namespace {

// A finite double as the fewest significant digits that read back to it: the sign, the digits
// without trailing zeros and the exponent of the first.
struct Digits {
    std::string sign;
    std::string digits;
    int exponent;
};

// std::to_chars(first, last, value) has these digits, but not every C++ library that builds the
// program has it for doubles (the browser edition's has not). At most 17 significant digits
// tell any double apart, and 15 always survive the trip through a double, so 15 digits that read
// back are the shortest once their trailing zeros go.
Digits shortest_digits(double value)
{
    char sci[32];
    int precision = 15;
    for (; precision < 17; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision - 1, value);
        if (std::strtod(sci, nullptr) == value)
            break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", precision - 1, value);

    // sci is [-]d[.ddd]e(+|-)xx: its digits, without trailing zeros, and its exponent.
    Digits d;
    const char* p = sci;
    if (*p == '-') {
        d.sign = "-";
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    // The exponent as printf wrote it: an optional sign and at least two digits.
    d.exponent = static_cast<int>(std::strtol(p + 1, nullptr, 10));
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// The digits written out with a point where needed and no exponent.
std::string fixed_text(const Digits& d, double value)
{
    if (d.exponent < 0)
        return d.sign + "0." + std::string(static_cast<std::size_t>(-d.exponent) - 1, '0') + d.digits;
    if (static_cast<std::size_t>(d.exponent) + 1 >= d.digits.size()) {
        // A whole number: its exact value, which is what std::to_chars writes beyond the digits
        // that tell the double apart.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", value);
        return whole;
    }
    const std::size_t point = static_cast<std::size_t>(d.exponent) + 1;
    return d.sign + d.digits.substr(0, point) + "." + d.digits.substr(point);
}

// "nan", "inf" or "-inf": no digits to write.
bool not_finite(double value, std::string& text)
{
    if (std::isfinite(value))
        return false;
    text = std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    return true;
}

}  // namespace

const char* shortest_text(double value, char* out)
{
    std::string best;
    if (!not_finite(value, best)) {
        const Digits d = shortest_digits(value);
        std::string scientific = d.sign + d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            scientific += "." + d.digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
        scientific += tail;
        // The shorter of the two, fixed on a tie.
        const std::string fixed = fixed_text(d, value);
        best = fixed.size() <= scientific.size() ? fixed : scientific;
    }
    std::memcpy(out, best.c_str(), best.size() + 1);
    return out;
}

std::string decimal_text(double value)
{
    std::string text;
    if (!not_finite(value, text))
        text = fixed_text(shortest_digits(value), value);
    return text;
}

std::string table_text(const char* header, int columns, const std::vector<TableRow>& rows)
{
    std::string text = header;
    text += '\n';
    for (const TableRow& r : rows) {
        // An angle of the user's as a plain decimal, which --at reads back to the same double;
        // else the angle that the row stands for, m * 0.2 written out, not the double that the
        // model got from that product (53.400000000000006 for m = 267).
        if (r.tenths < 0) {
            text += decimal_text(r.angle);
        } else {
            text += std::to_string(r.tenths / 10);
            if (r.tenths % 10 != 0) {
                text += '.';
                text += static_cast<char>('0' + r.tenths % 10);
            }
        }
        for (int k = 0; k < columns; ++k) {
            char buf[32];
            // Shortest round trip: every value reads back exactly.
            text += ',';
            text += shortest_text(r.values[k], buf);
        }
        text += '\n';
    }
    return text;
}

std::string csv_text(const std::vector<Row>& rows)
{
    std::vector<TableRow> table;
    table.reserve(rows.size());
    for (const Row& r : rows)
        table.push_back(TableRow{r.angle, r.tenths, {r.s, r.p, r.average, r.transmittance}});
    return table_text(curves_header, 4, table);
}

}  // namespace model
