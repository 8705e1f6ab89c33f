// The logger's export that bench_fit reads and fits, and that bench/web/logger_fit.mjs gives the
// page (written by bench_logger_file), so that both time the same bytes.
#pragma once

#include <string>

namespace bench {

// 10,000 rows: two runs side by side of 5,000 readings each, s light in one and p light in the
// other, over -5 to 85 degrees read on a table whose zero is 1.5 degrees off, in degrees or in
// radians; the readings the model's at n = 1.517 times 250 lux. Sets the program state.
std::string logger_file(bool radians);

}  // namespace bench
