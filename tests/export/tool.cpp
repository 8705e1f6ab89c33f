/*
 * Starts the built tool as a child process for the tests and reads back what it leaves: streams,
 * files, folders and decoded images. Runs that ask for the unprivileged user while the tests are
 * root go to one shared copy, made and tried out on first need, whose stored problem text decides
 * whether such runs can go ahead. Scratch folders belong to scope objects that delete them. The
 * README check feeds documented commands through the same run path. Helpers report trouble as test
 * failures and return an empty or partial result, so callers go on running after one.
 */
#include "export/tool.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tool {

// A file that cannot be opened gives "", the same as an empty one.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

namespace {

// The tool copied where user 65534 can run it, and whether it does.
struct NobodyCopy {
    std::string folder;
    std::string program;
    // Empty means the copy works; otherwise the message of the first step that failed, after which
    // the constructor does no more.
    std::string problem;
    // The sanitizer build's LSAN_OPTIONS with its suppressions file copied beside the tool, as
    // "LSAN_OPTIONS=...", or "" when there is none: the user cannot read the checkout's either.
    std::string lsan_options;

    NobodyCopy()
    {
        std::string name = "/tmp/reflectance-export-tool-XXXXXX";
        if (mkdtemp(name.data()) == nullptr) {
            problem = std::string("cannot make a folder in /tmp for a copy of the tool: ") + std::strerror(errno);
            return;
        }
        // Set only once mkdtemp has filled in the X's of the name, so the destructor never removes
        // a folder that was not made.
        folder = name;
        program = folder + "/reflectance-export";
        std::error_code ec;
        fs::copy_file(REFLECTANCE_EXPORT, program, ec);
        // mkdtemp makes the folder with mode 0700, so without this the other user could not enter
        // it.
        if (ec || chmod(folder.c_str(), 0755) != 0 || chmod(program.c_str(), 0755) != 0) {
            problem = "cannot copy the tool to " + program + ": " + (ec ? ec.message() : std::strerror(errno));
            return;
        }
        copy_lsan_suppressions();
        // The copy must start as that user: all of /tmp on its way must be open to it.
        process::Options as_nobody;
        as_nobody.as_nobody = true;
        const process::Result r = process::run({program, "--version"}, as_nobody);
        if (r.status != 0)
            problem = "user 65534 cannot run the tool's copy " + program + " (status " + std::to_string(r.status) + ")";
    }
    void copy_lsan_suppressions()
    {
        const char* options = std::getenv("LSAN_OPTIONS");
        const std::string key = "suppressions=";
        const std::string text = options ? options : "";
        const std::size_t at = text.find(key);
        if (at == std::string::npos)
            return;
        // For "suppressions=/src/a.supp:verbosity=1", from is 13 and to is 24: the path between
        // them is replaced by the copy's and ":verbosity=1" is kept. With no colon after the path,
        // find gives npos and min turns that into the end of the text.
        const std::size_t from = at + key.size(), to = std::min(text.find(':', from), text.size());
        const std::string copy = folder + "/lsan.supp";
        std::error_code ec;
        fs::copy_file(text.substr(from, to - from), copy, ec);
        if (ec || chmod(copy.c_str(), 0644) != 0)
            return;
        lsan_options = "LSAN_OPTIONS=" + text.substr(0, from) + copy + text.substr(to);
    }

    ~NobodyCopy()
    {
        std::error_code ec;
        if (!folder.empty())
            fs::remove_all(folder, ec);
    }
    NobodyCopy(const NobodyCopy&) = delete;
    NobodyCopy& operator=(const NobodyCopy&) = delete;
};

const NobodyCopy& nobody_copy()
{
    // Built on the first call, so tests that never drop privileges make no copy; destroyed at
    // normal program exit.
    static const NobodyCopy copy;
    return copy;
}

}  // namespace

std::string nobody_cannot_run()
{
    // Without root, run() starts the built tool itself, so there is no copy that could fail.
    if (geteuid() != 0)
        return "";
    return nobody_copy().problem;
}

Result run(const std::vector<std::string>& args, const RunOptions& options)
{
    const bool drop = options.as_nobody && geteuid() == 0;
    if (drop && !nobody_copy().problem.empty()) {
        ADD_FAILURE() << nobody_copy().problem;
        return {};
    }
    std::vector<std::string> argv{drop ? nobody_copy().program : REFLECTANCE_EXPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    // The ordinary user gets a cache folder of its own: Mesa, drawing the png form, keeps its
    // shader cache under XDG_CACHE_HOME, and one the user may not write adds Mesa's complaint to
    // the output. These entries come first: a name given twice reads as its first entry.
    RunOptions run_as = options;
    // Declared outside the if so that the folder outlives the child process; it is removed when
    // run() returns.
    const TempDir cache;
    if (drop) {
        chmod(cache.path().c_str(), 0777);
        std::vector<std::string> env{"XDG_CACHE_HOME=" + cache.path() + "/cache"};
        if (!nobody_copy().lsan_options.empty())
            env.push_back(nobody_copy().lsan_options);
        run_as.env.insert(run_as.env.begin(), env.begin(), env.end());
    }
    return process::run(argv, run_as);
}

TempDir::TempDir()
{
    std::string name = (fs::temp_directory_path() / "reflectance-export-test-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr)
        ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
    else
        path_ = name;
}

TempDir::~TempDir()
{
    if (path_.empty())
        return;
    // The error_code overloads keep a failed cleanup from throwing out of the destructor. The
    // iterator enters a folder only on increment, after its permissions have been widened.
    std::error_code ec;
    // A test may have locked a folder; open everything up again so that it can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::map<std::string, std::string> contents(const std::string& folder, bool recursive)
{
    std::map<std::string, std::string> seen;
    auto add = [&](const fs::directory_entry& e) {
        const std::string name = fs::relative(e.path(), folder).string();
        seen[name] = e.is_directory() ? "<dir>" : read_file(e.path().string());
    };
    // Only the recursive form reads files; the other lists names and maps whatever is not a folder
    // to "".
    if (recursive)
        for (const auto& e : fs::recursive_directory_iterator(folder))
            add(e);
    else
        for (const auto& e : fs::directory_iterator(folder))
            seen[e.path().filename().string()] = e.is_directory() ? "<dir>" : "";
    return seen;
}

Png read_png(const std::string& path)
{
    Png png;
    // IHDR is the first chunk: 8 bytes of signature, 8 of length and type, then width, height,
    // bit depth and colour type.
    const std::string bytes = read_file(path);
    // 16 bytes before the width, 4 each for width and height, then one each for depth and colour
    // type make 26. These two are taken from the raw bytes because libpng is asked below to
    // convert to 8-bit RGB, which would hide them.
    if (bytes.size() < 26) {
        ADD_FAILURE() << path << " is not a PNG (" << bytes.size() << " bytes)";
        return png;
    }
    png.bit_depth = static_cast<unsigned char>(bytes[24]);
    png.colour_type = static_cast<unsigned char>(bytes[25]);

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        ADD_FAILURE() << "libpng cannot read " << path << ": " << image.message;
        return png;
    }
    image.format = PNG_FORMAT_RGB;
    // Widened to size_t before multiplying, since the 32-bit product could wrap for a large image.
    std::vector<unsigned char> rgb(std::size_t{image.width} * image.height * 3);
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << "libpng cannot decode " << path << ": " << image.message;
        return png;
    }
    // Set only after decoding succeeds: a failed read leaves width and height 0 and rgb empty.
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    png.rgb = std::move(rgb);
    return png;
}

int check_readme_examples(const std::string& readme, const std::string& heading,
                          const std::map<std::string, std::string>& paths)
{
    std::ifstream file(readme);
    EXPECT_TRUE(file) << readme;
    std::string line, command, want;
    bool in_section = false, in_block = false;
    int commands = 0;
    // Runs the pending command once its expected output is complete, that is at the next command
    // or the closing fence. At an opening fence none is pending, so it only clears the text.
    const auto check = [&]() {
        if (command.empty()) {
            want.clear();
            return;
        }
        std::vector<std::string> args;
        // Words are split at whitespace alone, with no shell quoting, so an argument containing a
        // space cannot be written in an example.
        std::istringstream words(command);
        for (std::string w; words >> w;)
            args.push_back(paths.count(w) != 0 ? paths.at(w) : w);
        const Result r = run(args);
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_EQ(r.out, want) << command;
        ++commands;
        command.clear();
        want.clear();
    };
    while (std::getline(file, line)) {
        // A "#" line inside a block is example text, not a heading. Outside one, a heading of
        // whatever level ends the section unless it equals the wanted one.
        if (line.rfind("#", 0) == 0 && !in_block)
            in_section = line == heading;
        if (!in_section)
            continue;
        if (line == "```") {
            check();
            in_block = !in_block;
        } else if (in_block && line.rfind("$ reflectance-export ", 0) == 0) {
            check();
            command = line.substr(std::string("$ reflectance-export ").size());
        } else if (in_block) {
            // getline drops the newline; it is put back because the output is compared byte for
            // byte.
            want += line + "\n";
        }
    }
    return commands;
}

}  // namespace tool
