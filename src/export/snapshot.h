// The display pass drawn into memory, as the window shows it.
#pragma once

#include <string>
#include <vector>

namespace exporter {

// Draws the chart for the program state at width x height through OSMesa and leaves it in rgb
// (8-bit red, green, blue, rows from the top). Returns "" or the problem.
std::string snapshot(int width, int height, std::vector<unsigned char>& rgb);

}  // namespace exporter
