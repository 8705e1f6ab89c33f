// The command line of reflectance-export: what to write and for which n and direction.
#pragma once

#include <string>
#include <vector>

namespace exporter {

enum class Form { help, version, png, csv };

struct Request {
    Form form = Form::help;
    std::string file;  // png only: where the image goes
    double n = 1.33;
    int direction = 1;
};

// Fills `request` from the arguments after the program name and returns "", or returns the
// one-line problem with them.
std::string parse_args(const std::vector<std::string>& args, Request& request);

extern const char* const usage;

}  // namespace exporter
