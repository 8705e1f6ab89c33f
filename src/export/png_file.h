// Writing an image as a PNG file.
#pragma once

#include <string>
#include <vector>

namespace exporter {

// rgb: 8-bit red, green, blue, rows from the top. Encodes the image and puts it at `path` as
// write_output does ("-" is standard output). Returns "" or the problem.
std::string write_png(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

}  // namespace exporter
