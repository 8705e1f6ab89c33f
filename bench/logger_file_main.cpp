// Writes the logger's export that bench_fit fits to standard output, in degrees, or in radians
// with --radians: bench_logger_file [--radians] > logger.csv
#include <cstdio>
#include <cstring>
#include <string>

#include "logger_file.h"

int main(int argc, char** argv)
{
    const bool radians = argc == 2 && std::strcmp(argv[1], "--radians") == 0;
    if (argc > 2 || (argc == 2 && !radians)) {
        std::fputs("usage: bench_logger_file [--radians] > FILE\n", stderr);
        return 2;
    }
    const std::string text = bench::logger_file(radians);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
