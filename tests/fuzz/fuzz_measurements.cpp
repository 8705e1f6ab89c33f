// The measurements reader on any bytes: it reads exactly the bytes given (an exactly sized heap
// copy), and either takes between 1 and 10,000 rows of angles within 0 to 90 and reflectances
// within 0 to 1, or returns one line and keeps the measurements read before.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "export/measurements.h"
#include "fuzz.h"

namespace {

bool fraction_or_missing(double v)
{
    return std::isnan(v) || (v >= 0 && v <= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace exporter;
    // A known measurement first, to see that a failure keeps it.
    const char known[] = "angle,Rs\n12.5,0.25\n";
    FUZZ_CHECK(read_measurements(known, sizeof known - 1).empty());

    char* text = new char[size ? size : 1];
    if (size)
        std::memcpy(text, data, size);
    const std::string problem = read_measurements(text, size);
    delete[] text;

    if (problem.empty()) {
        FUZZ_CHECK(measurement_count >= 1 && measurement_count <= max_measurements);
        for (int k = 0; k < measurement_count; ++k) {
            const Measurement& m = measurements[k];
            FUZZ_CHECK(m.angle >= 0 && m.angle <= 90);
            FUZZ_CHECK(fraction_or_missing(m.s) && fraction_or_missing(m.p) && fraction_or_missing(m.average));
        }
    } else {
        FUZZ_CHECK(problem.find('\n') == std::string::npos && problem.size() < 300);
        FUZZ_CHECK(measurement_count == 1 && measurements[0].angle == 12.5 && measurements[0].s == 0.25);
    }
    return 0;
}
