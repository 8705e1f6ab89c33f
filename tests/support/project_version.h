// The version that the top-level CMakeLists.txt gives the project, read from that file itself,
// for the tests of the programs' --version. Needs REFLECTANCE_SOURCE_DIR.
#pragma once

#include <fstream>
#include <string>

namespace support {

// The version in "project(reflectance VERSION x.y.z ...)", or "" if the file has none.
inline std::string project_version()
{
    std::ifstream in(REFLECTANCE_SOURCE_DIR "/CMakeLists.txt");
    const std::string start = "project(reflectance VERSION ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) != 0)
            continue;
        const std::string rest = line.substr(start.size());
        return rest.substr(0, rest.find_first_not_of("0123456789."));
    }
    return "";
}

}  // namespace support
