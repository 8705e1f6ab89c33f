// A student's measurements: the reflectance of s, p or unpolarised light at angles of incidence,
// from a CSV file that a student types or a spreadsheet saves. Shared by reflectance-export and
// the browser edition.
#pragma once

#include <cstddef>
#include <string>

#include "chart/layers.h"

namespace exporter {

inline constexpr int max_measurements = 10000;         // rows of values
inline constexpr std::size_t max_measurement_bytes = 1 << 20;  // 1 MiB of text

// One row: the angle in degrees and the reflectances as fractions; a value not measured is NaN.
// The chart's points layer draws these rows as they are.
using Measurement = PointRow;

// The measurements read last, in the file's order, and the line of the file each came from.
extern Measurement measurements[max_measurements];
extern long measurement_lines[max_measurements];
extern int measurement_count;

struct ReadOptions {
    // Readings in any unit, such as a photodiode's volts, for a fit with a free scale: values
    // above 1 are taken as they are and no range is checked.
    bool any_unit = false;
};

// Reads `size` bytes of CSV text. A header line names the columns, in any order and letter case:
// angle (degrees, required) and one or more of Rs, Rp and R (unpolarised); values are fractions
// from 0 to 1, or percent in a column whose name ends in %. Other columns are ignored, and an
// empty cell was not measured. Fields are separated by commas, semicolons or tabs, as the header
// shows; where the separator is not a comma, a decimal comma is taken too. Blank lines and lines
// that start with # are skipped; a field may be in double quotes. On success replaces the
// measurements and returns ""; otherwise returns one line naming the line of the file and the
// problem, and changes nothing.
std::string read_measurements(const char* text, std::size_t size, const ReadOptions& options = {});

}  // namespace exporter
