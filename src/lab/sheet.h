// An empty measurement sheet: a CSV that a student fills in with a spreadsheet and hands back to
// the fit and the chart, for reflectance-export template and the page's download.
#pragma once

#include <string>

#include "lab/lab_text.h"

namespace lab {

// The sheet's bytes: UTF-8 with a byte order mark (without one, a Japanese spreadsheet reads
// UTF-8 as Shift_JIS), a comment, the header in the language given, and one row for each
// usual angle of incidence with its readings left empty.
std::string measurement_sheet(Lang lang);

}  // namespace lab
