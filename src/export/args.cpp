// Reading the command line: the form, its FILE, and the options in any order after the form.
#include "export/args.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "jtext/quoted.h"
#include "model/n_rule.h"


namespace exporter {

using jtext::quoted;

const char* const usage =
    "Usage: reflectance-export png FILE [--marks] [--lang ja|en] [--data MEASURED.csv] [--n N]\n"
    "                              [--direction 1|2]\n"
    "       reflectance-export csv [--at ANGLES] [--n N] [--direction 1|2]\n"
    "       reflectance-export angles [--n N] [--direction 1|2]\n"
    "       reflectance-export fit MEASURED.csv [--free-scale] [--direction 1|2]\n"
    "       reflectance-export template [--lang ja|en]\n"
    "png: draws the chart exactly as the window shows it into FILE (800 x 600 pixels); FILE - is\n"
    "     standard output. --data MEASURED.csv draws a student's measurements over it: a header\n"
    "     naming angle and Rs, Rp or R (Rp% for percent; or Ps, Pp, P with P0), then one row per\n"
    "     angle; UTF-8, UTF-16 or Shift_JIS; MEASURED.csv - reads standard input. --marks adds\n"
    "     teaching marks: labels on the ticks every 10 degrees and 10 %, dashed lines at\n"
    "     Brewster's angle and the critical angle with their values, and the light's direction.\n"
    "     --lang en writes the captions and marks in English (ja, Japanese, is the default).\n"
    "csv: writes the curves to standard output, one row per 0.2 degrees from 0 to 90:\n"
    "     angle_deg,Rs,Rp,R_avg,T_avg (reflectances of s, p and unpolarised light, and 1 - R_avg).\n"
    "     --at ANGLES: the same columns at these angles instead, in degrees from 0 to 90, in the\n"
    "     order given (e.g. --at 0,12.5,56.31,90).\n"
    "angles: prints the reflectance at normal incidence, Brewster's angle and, in direction 2,\n"
    "     the critical angle.\n"
    "fit: the index of refraction that best explains the measurements (least squares over every\n"
    "     value), with the range where the sum of squares rises by the residual variance, any\n"
    "     warnings, then Brewster's angle and, in direction 2, the critical angle for it.\n"
    "     --free-scale takes readings in any unit (a photodiode's volts) and fits a common scale\n"
    "     with n. A best n at the limit of the range (1.01 or 5.00) is no result: status 2.\n"
    "template: writes an empty measurement sheet to standard output, a CSV with the header and\n"
    "     the usual angles, ready to fill in with a spreadsheet (UTF-8 with a byte order mark).\n"
    "  --n N            index of refraction of the medium, 1.01 to 5.00 in steps of 0.01 (1.33)\n"
    "  --direction 1|2  1: light from air into the medium (default), 2: from the medium into air\n"
    "  --version        prints the program's version\n"
    "Exit status 0 on success, 2 on bad arguments, when the output cannot be written or when\n"
    "the measurements give no fit.\n";

std::string parse_angles(const std::string& text, std::vector<double>& angles)
{
    std::vector<double> read;
    std::size_t start = 0;
    for (int item = 1;; ++item) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string piece = text.substr(start, comma - start);
        // Digits, then optionally a point with digits after it, as --n takes them.
        auto digits_from = [&](std::size_t k) {
            std::size_t end = k;
            while (end < piece.size() && piece[end] >= '0' && piece[end] <= '9')
                ++end;
            return end;
        };
        std::size_t at = digits_from(0);
        bool plain = at > 0;
        if (plain && at < piece.size() && piece[at] == '.') {
            const std::size_t end = digits_from(at + 1);
            plain = end > at + 1;
            at = end;
        }
        // Checked to be a plain decimal first, so strtod reads exactly these characters.
        const double angle = plain && at == piece.size() ? std::strtod(piece.c_str(), nullptr) : -1;
        if (!(angle >= 0 && angle <= 90))
            return "--at needs angles from 0 to 90 degrees, separated by commas; item " +
                   std::to_string(item) + " is " + (piece.empty() ? "empty" : quoted(piece));
        read.push_back(angle);
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    angles = read;
    return "";
}

namespace {

bool parse_direction(const std::string& text, int& direction)
{
    if (text == "1" || text == "2") {
        direction = text[0] - '0';
        return true;
    }
    return false;
}

}  // namespace

std::string parse_args(const std::vector<std::string>& args, Request& request)
{
    request = Request{};
    if (args.empty())
        return "missing the form: png FILE, csv, angles or fit MEASURED.csv (see --help)";
    const std::string& form = args[0];
    if (form == "--help" || form == "-h")
        return "";
    if (form == "--version") {
        request.form = Form::version;
        return "";
    }
    if (form == "png")
        request.form = Form::png;
    else if (form == "csv")
        request.form = Form::csv;
    else if (form == "angles")
        request.form = Form::angles;
    else if (form == "fit")
        request.form = Form::fit;
    else if (form == "template")
        request.form = Form::sheet;
    else
        return "unknown form " + quoted(form) + ": expected png, csv, angles, fit or template (see --help)";

    bool have_file = false, have_n = false, have_direction = false, have_at = false, have_data = false,
         have_lang = false;
    bool options_done = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!options_done && a == "--") {
            options_done = true;
            continue;
        }
        if (options_done || a.size() < 2 || a[0] != '-') {
            if ((request.form == Form::png || request.form == Form::fit) && !have_file) {
                request.file = a;
                have_file = true;
                continue;
            }
            return "unexpected argument " + quoted(a);
        }
        if (a == "--help" || a == "-h") {
            request = Request{};
            return "";
        }
        if (a == "--version") {
            request = Request{};
            request.form = Form::version;
            return "";
        }
        if (a == "--free-scale") {
            if (request.form != Form::fit)
                return "--free-scale is an option of fit";
            if (request.free_scale)
                return "--free-scale is given more than once";
            request.free_scale = true;
            continue;
        }
        if (a == "--marks") {
            if (request.form != Form::png)
                return "--marks is an option of png";
            if (request.marks)
                return "--marks is given more than once";
            request.marks = true;
            continue;
        }
        const std::size_t eq = a.find('=');
        const std::string name = a.substr(0, eq);
        bool* seen = nullptr;
        if (name == "--n" && request.form == Form::fit)
            return "--n is no option of fit: it finds n";
        if ((name == "--n" || name == "--direction") && request.form == Form::sheet)
            return name + " is no option of template";
        if (name == "--n")
            seen = &have_n;
        else if (name == "--direction")
            seen = &have_direction;
        else if (name == "--at" && request.form == Form::csv)
            seen = &have_at;
        else if (name == "--at")
            return "--at is an option of csv";
        else if (name == "--data" && request.form == Form::png)
            seen = &have_data;
        else if (name == "--data")
            return "--data is an option of png";
        else if (name == "--lang" && (request.form == Form::png || request.form == Form::sheet))
            seen = &have_lang;
        else if (name == "--lang")
            return "--lang is an option of png and template";
        else
            return "unknown option " + quoted(a);
        if (*seen)
            return name + " is given more than once";
        *seen = true;

        std::string value;
        if (eq != std::string::npos)
            value = a.substr(eq + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return name + " needs a value";

        if (name == "--n" && !model::parse_n(value, request.n))
            return "--n must be a number between 1.01 and 5.00 with at most two decimals, got " + quoted(value);
        if (name == "--data") {
            if (value.empty())
                return "--data needs the file of measurements";
            request.data = value;
        }
        if (name == "--at") {
            std::string problem = parse_angles(value, request.at);
            if (!problem.empty())
                return problem;
        }
        if (name == "--lang") {
            if (value != "ja" && value != "en")
                return "--lang must be ja (Japanese) or en (English), got " + quoted(value);
            request.english = value == "en";
        }
        if (name == "--direction" && !parse_direction(value, request.direction))
            return "--direction must be 1 (air into the medium) or 2 (medium into air), got " + quoted(value);
    }
    if (request.form == Form::png && !have_file)
        return "png needs the output FILE (see --help)";
    if (request.form == Form::fit && !have_file)
        return "fit needs the file of measurements (see --help)";
    if (request.form == Form::png && request.file.empty())
        return "the output FILE is an empty name";
    return "";
}

}  // namespace exporter
