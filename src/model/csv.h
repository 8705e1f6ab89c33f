// The chart's curves as numbers: one row per curve vertex, or per angle asked for, and the CSV
// text of reflectance-export csv and the page's download.
#pragma once

#include <string>
#include <vector>

namespace model {

struct Row {
    double angle;          // degrees, the double the model got: m * 0.2 for vertex m
    int tenths;            // the angle it stands for in tenths of a degree, exactly: 2 m;
                           // -1 for an angle of the user's, written by decimal_text()
    double s;              // reflectance of s-polarised light, rs squared
    double p;              // reflectance of p-polarised light, rp squared
    double average;        // (s + p) / 2
    double transmittance;  // 1 - average
};

// The 451 vertices of the chart's curves for n and the direction, as the display pass samples
// them for the same n: the closed forms at 0 and 90 degrees, fresnel_at() between.
std::vector<Row> curve_rows(double n, int direction);

// The values at the given angles (degrees, 0 to 90) for n and the direction, as the curves have
// them: the closed forms at 0 and 90 degrees, fresnel_at() between.
std::vector<Row> probe_rows(double n, int direction, const std::vector<double>& angles);

// The shortest text that reads back to the same double, fixed or scientific, whichever is
// shorter (fixed on a tie), as std::to_chars writes it. `out` holds 32 bytes; returns it.
const char* shortest_text(double value, char* out);

// The same digits as a plain decimal, never with an exponent ("0.0001", not "1e-04"), so that
// the text reads back to the same double wherever a plain decimal is asked for: the angles of
// csv --at, the page's indices in its link. Where shortest_text() is fixed it is the same text.
std::string decimal_text(double value);

// One row of any table of values against the angle: the angle as in Row, then `count` values.
struct TableRow {
    double angle;
    int tenths;
    double values[4];
};

// A header row, then the rows, written as csv_text() writes them, with the first `columns`
// values of each.
std::string table_text(const char* header, int columns, const std::vector<TableRow>& rows);

// A header row, then the rows: the angle as the decimal it stands for ("0.6", "53.4", "90",
// from its tenths), and every other number in the shortest text that reads back to the same
// double.
std::string csv_text(const std::vector<Row>& rows);
// Its header, the reflectance view's.
inline constexpr const char* curves_header = "angle_deg,Rs,Rp,R_avg,T_avg";

}  // namespace model
