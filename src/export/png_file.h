// Writing an image as a PNG file that appears whole or not at all.
#pragma once

#include <string>
#include <vector>

namespace exporter {

// rgb: 8-bit red, green, blue, rows from the top. Writes a temporary file beside `path` and
// renames it into place; on failure nothing is left. Returns "" or the problem.
std::string write_png(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

}  // namespace exporter
