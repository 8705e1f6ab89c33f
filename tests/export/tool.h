// Runs the built reflectance-export with its output streams caught in files, and reads back
// what it writes: PNG images and folder contents.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/process.h"

namespace tool {

// The exit status, the ending signal and the captured streams; the options of the run (standard
// output to a file, appended or closed, standard input, the environment, user 65534, a limit on
// file size) as support/process.h gives them.
using Result = process::Result;
using RunOptions = process::Options;

// Runs as user 65534 (as_nobody, when the tests run as root) use a copy of the tool in a folder
// of its own under /tmp, since the build folder may lie where that user cannot reach (a
// checkout under /root, mode 700). Returns "" when that copy runs as user 65534, or why not;
// a test then skips such runs with this reason. The copy is removed when the tests end.
std::string nobody_cannot_run();

// Runs reflectance-export with these arguments and waits for it.
Result run(const std::vector<std::string>& args, const RunOptions& options);
inline Result run(const std::vector<std::string>& args, const std::string& stdout_path = "")
{
    RunOptions options;
    options.stdout_path = stdout_path;
    return tool::run(args, options);
}

// A fresh folder, removed with everything in it at the end of the scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Every entry below `folder` (recursively, or its own entries only), by path relative to it,
// mapped to the file's bytes, or to "<dir>" for a folder.
std::map<std::string, std::string> contents(const std::string& folder, bool recursive = true);

std::string read_file(const std::string& path);

// Runs each "$ reflectance-export ..." line of the README's fenced blocks in the section under
// `heading`, expecting status 0 and the lines under it as its output (each a test failure
// otherwise); returns how many it ran. A word that `paths` has is the path it maps to (a file
// the section shows, written by the test); lines before a block's first command are no output.
int check_readme_examples(const std::string& readme, const std::string& heading,
                          const std::map<std::string, std::string>& paths = {});

struct Png {
    int width = 0;
    int height = 0;
    int bit_depth = 0;
    int colour_type = -1;                // 2: RGB
    std::vector<unsigned char> rgb;      // 8-bit red, green, blue, rows from the top
};

// Reads a PNG with libpng; fails the current test if it cannot.
Png read_png(const std::string& path);

}  // namespace tool
