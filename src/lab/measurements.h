// A student's measurements: the reflectance of s, p or unpolarised light at angles of incidence,
// from a CSV file that a student types or a spreadsheet saves. Shared by reflectance-export and
// the browser edition.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lab/lab_text.h"
#include "lab/measurement.h"

namespace lab {

inline constexpr int max_measurements = 10000;         // rows of values
inline constexpr std::size_t max_measurement_bytes = 1 << 20;  // 1 MiB of text

// The measurements read last, in the file's order, and the line of the file each came from.
extern Measurement measurements[max_measurements];
extern long measurement_lines[max_measurements];
extern int measurement_count;

struct ReadOptions {
    // Readings in any unit, such as a photodiode's volts, for a fit with a free scale: without
    // an incident column, values above 1 are taken as they are and no range is checked.
    bool any_unit = false;
    // A data logger's runs by name ("Run #1", "1", "Latest"), for s, p and unpolarised light;
    // "" for none. A file of one run is unpolarised without them.
    std::string s_run, p_run, unpolarised_run;
    // The angle column is the detector arm's, twice the angle of incidence.
    bool arm = false;
    // Lines of numbers without a header, as a microcontroller writes them: the columns' names in
    // their order, separated by commas ("angle,s,p"); "" for a file with a header.
    std::string columns;
};

// What the reader took each column of the last file read as, one note a column, for a logger's
// file or lines without a header; empty for a file of named columns.
extern std::vector<Note> column_notes;

// Reads `size` bytes of CSV text: UTF-8 (with or without a byte order mark), UTF-16 with a byte
// order mark, or Shift_JIS (CP932). Lines end in LF, CRLF or CR. The header is the first line
// that names an angle column (angle, theta, θ, 入射角, 角度, ...) and a reading column: Rs, Rp, R
// (反射率) as fractions or, marked with %, as percent; or powers Ps, Pp, P (also I or V) with
// the incident P0 (I0, V0), where R = reading / incident. Lines above it, # comments, empty
// lines and other columns are skipped; an empty cell was not measured. Fields are separated by
// commas, semicolons, tabs or runs of spaces, may be quoted as in RFC 4180, and take a decimal
// comma where commas do not separate them. Transmittances T, Ts, Tp (透過率) read beside or
// instead of reflectances, and a column of uncertainties (σ, u, ±, err, named after or around
// its reading, or alone right of it) gives each reading's. A data logger's export is read too:
// headers of a quantity, its unit and its run ("Angle (°) Run #1", "Run 1: Light Intensity (lux)",
// 角度, 光の強さ, 照度, 電圧, 実行), runs side by side and of different lengths, angles in degrees
// or radians from -90 to 90, time columns ignored; and, with `columns`, lines of bare numbers or
// of key=value pairs. On success replaces the measurements and returns a
// note of Text::none; otherwise returns the problem with the file's line, and changes nothing.
Note read_measurements(const char* text, std::size_t size, const ReadOptions& options = {});

}  // namespace lab
