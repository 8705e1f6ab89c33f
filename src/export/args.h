// The command line of reflectance-export: what to write and for which n and direction.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/n_rule.h"

namespace exporter {

enum class Form { help, version, png, csv, angles, fit, sheet };

struct Request {
    Form form = Form::help;
    std::string file;  // png: where the image goes; fit: the file of measurements
    double n = model::n_start;
    int direction = 1;
    std::vector<double> at;  // csv only: the angles of --at, in the order given; empty: the curves
    std::string data;        // png only: the file of measurements to draw over the chart, or ""
    bool marks = false;      // png only: the teaching marks over the chart
    bool english = false;    // png and template: captions and marks, or the sheet, in English
    bool free_scale = false; // fit only: readings in any unit, fitted with a common scale
};

// Fills `request` from the arguments after the program name and returns "", or returns the
// one-line problem with them.
std::string parse_args(const std::vector<std::string>& args, Request& request);

extern const char* const usage;

// The angles of --at: a comma-separated list of plain decimals (digits, optionally a point and
// more digits; no sign, blank or exponent) from 0 to 90 degrees, any number of decimals. Fills
// `angles` in the order given and returns "", or returns the problem with the first bad item.
std::string parse_angles(const std::string& text, std::vector<double>& angles);


}  // namespace exporter
