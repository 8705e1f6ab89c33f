// The display pass drawn into memory, as the window shows it.
#pragma once

#include <string>
#include <vector>

#include "chart/chart.h"

namespace exporter {

// Draws a display pass at width x height through OSMesa and leaves it in rgb (8-bit red, green,
// blue, rows from the top): the window's chart for the program state unless another pass is
// given, such as the lesson's (chart/lesson.h). Returns "" or the problem.
std::string snapshot(int width, int height, std::vector<unsigned char>& rgb, void (*pass)() = display);

}  // namespace exporter
