// Where `reflectance-export png` puts the image: every kind of target a user may name, what is
// left there afterwards (bytes, kind, mode, owner, links), and that nothing stray is left beside
// it, not even when the process is killed between writing the data and naming the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "export/tool.h"

namespace fs = std::filesystem;

namespace {

const bool root = geteuid() == 0;

std::set<std::string> names_in(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

void write_text(const std::string& path, const std::string& text, mode_t mode)
{
    { std::ofstream(path, std::ios::binary) << text; }
    chmod(path.c_str(), mode);
}

struct stat stat_of(const std::string& path, bool follow = false)
{
    struct stat st {};
    EXPECT_EQ(follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st), 0) << path;
    return st;
}

// A regular file holding exactly `bytes`, with this mode.
void expect_file(const std::string& path, const std::string& bytes, mode_t mode)
{
    const struct stat st = stat_of(path);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << path;
    EXPECT_EQ(st.st_mode & 07777, mode) << path;
    EXPECT_TRUE(tool::read_file(path) == bytes) << path << " holds " << tool::read_file(path).size() << " bytes";
}

void expect_link(const std::string& path, const std::string& to)
{
    ASSERT_TRUE(fs::is_symlink(path)) << path;
    EXPECT_EQ(fs::read_symlink(path).string(), to);
}

// What a named pipe's reader got.
std::future<std::string> pipe_reader;

struct Target {
    const char* kind;
    // Makes the target in the test's folder and returns the argument that names it.
    std::function<std::string(const std::string& dir)> make;
    int status = 0;
    const char* error = "";    // the reason after "cannot write '<argument>': ", if it fails
    const char* creates = "";  // the one new name the run may leave in the folder
    std::function<void(const std::string& dir, const std::string& png, const tool::Result&)> check;
    bool as_nobody = false;   // run as an ordinary user (when the tests run as root)
    const char* needs_root = nullptr;  // why the set-up needs root, if it does
    const char* stdout_file = "";  // standard output goes to this file in the folder
};

// A case is shown by its kind in gtest's messages.
void PrintTo(const Target& t, std::ostream* os)
{
    *os << t.kind;
}

// A character device of the kernel's memory devices (major 1) made in the test's folder.
std::function<std::string(const std::string&)> device(const char* name, unsigned minor)
{
    return [=](const std::string& d) {
        const std::string path = d + "/" + name;
        EXPECT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)), 0);
        return path;
    };
}

std::function<void(const std::string&, const std::string&, const tool::Result&)> still_device(const char* name,
                                                                                              unsigned minor)
{
    return [=](const std::string& d, const std::string&, const tool::Result&) {
        const struct stat st = stat_of(d + "/" + name);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        EXPECT_EQ(st.st_rdev, makedev(1, minor));
    };
}

const std::string old_text = "an earlier file\n";
const std::string long_name = std::string(246, 'n') + ".png";

std::vector<Target> targets()
{
    return {
        {"new file", [](const std::string& d) { return d + "/chart.png"; }, 0, "", "chart.png",
         [](const std::string& d, const std::string& png, const tool::Result&) { expect_file(d + "/chart.png", png, 0644); }},

        {"regular file with mode 600",
         [](const std::string& d) { write_text(d + "/chart.png", old_text, 0600); return d + "/chart.png"; }, 0, "", "",
         [](const std::string& d, const std::string& png, const tool::Result&) { expect_file(d + "/chart.png", png, 0600); }},

        {"file of another owner and group",
         [](const std::string& d) {
             write_text(d + "/chart.png", old_text, 0640);
             EXPECT_EQ(chown((d + "/chart.png").c_str(), 65534, 65534), 0);
             return d + "/chart.png";
         },
         0, "", "",
         [](const std::string& d, const std::string& png, const tool::Result&) {
             expect_file(d + "/chart.png", png, 0640);
             const struct stat st = stat_of(d + "/chart.png");
             EXPECT_EQ(st.st_uid, 65534u);
             EXPECT_EQ(st.st_gid, 65534u);
         },
         false, "giving a file to another owner needs root"},

        {"write-protected file, as a user who may not write it",
         [](const std::string& d) { write_text(d + "/chart.png", old_text, 0444); return d + "/chart.png"; }, 2,
         "Permission denied", "",
         [](const std::string& d, const std::string&, const tool::Result&) { expect_file(d + "/chart.png", old_text, 0444); },
         true},

        {"write-protected file, as root, who may (as with cp)",
         [](const std::string& d) { write_text(d + "/chart.png", old_text, 0444); return d + "/chart.png"; }, 0, "", "",
         [](const std::string& d, const std::string& png, const tool::Result&) { expect_file(d + "/chart.png", png, 0444); },
         false, "only root may write a write-protected file"},

        {"symbolic link to a file",
         [](const std::string& d) {
             write_text(d + "/real.png", old_text, 0600);
             fs::create_symlink("real.png", d + "/chart.png");
             return d + "/chart.png";
         },
         0, "", "",
         [](const std::string& d, const std::string& png, const tool::Result&) {
             expect_link(d + "/chart.png", "real.png");
             expect_file(d + "/real.png", png, 0600);
         }},

        {"chain of relative links through a subfolder",
         [](const std::string& d) {
             fs::create_directory(d + "/sub");
             write_text(d + "/real.png", old_text, 0644);
             fs::create_symlink("sub/next", d + "/chart.png");
             fs::create_symlink("../real.png", d + "/sub/next");
             return d + "/chart.png";
         },
         0, "", "",
         [](const std::string& d, const std::string& png, const tool::Result&) {
             expect_link(d + "/chart.png", "sub/next");
             expect_link(d + "/sub/next", "../real.png");
             expect_file(d + "/real.png", png, 0644);
             EXPECT_EQ(names_in(d + "/sub"), std::set<std::string>{"next"});
         }},

        {"dangling symbolic link",
         [](const std::string& d) { fs::create_symlink("missing.png", d + "/chart.png"); return d + "/chart.png"; }, 2,
         "it is a symbolic link to '", "",
         [](const std::string& d, const std::string&, const tool::Result& r) {
             expect_link(d + "/chart.png", "missing.png");
             EXPECT_NE(r.err.find(d + "/missing.png', which does not exist"), std::string::npos) << r.err;
         }},

        {"symbolic link loop",
         [](const std::string& d) {
             fs::create_symlink("b", d + "/a");
             fs::create_symlink("a", d + "/b");
             return d + "/a";
         },
         2, "Too many levels of symbolic links", "",
         [](const std::string& d, const std::string&, const tool::Result&) { expect_link(d + "/a", "b"); }},

        {"hard-linked file",
         [](const std::string& d) {
             write_text(d + "/chart.png", old_text, 0640);
             fs::create_hard_link(d + "/chart.png", d + "/other-name.png");
             return d + "/chart.png";
         },
         0, "", "",
         [](const std::string& d, const std::string& png, const tool::Result&) {
             expect_file(d + "/chart.png", png, 0640);
             const struct stat a = stat_of(d + "/chart.png"), b = stat_of(d + "/other-name.png");
             EXPECT_EQ(a.st_ino, b.st_ino);
             EXPECT_EQ(a.st_nlink, 2u);
         }},

        {"writable file in a folder that is not",
         [](const std::string& d) {
             fs::create_directory(d + "/locked");
             write_text(d + "/locked/chart.png", old_text, 0666);
             chmod((d + "/locked").c_str(), 0555);
             return d + "/locked/chart.png";
         },
         0, "", "",
         [](const std::string& d, const std::string& png, const tool::Result&) {
             expect_file(d + "/locked/chart.png", png, 0666);
             EXPECT_EQ(names_in(d + "/locked"), std::set<std::string>{"chart.png"});
         },
         true},

        // As in /tmp: the user may write the file but not rename over it, since the folder is
        // sticky and neither the file nor the folder is the user's. It is rewritten in place.
        {"root's writable file in a sticky world-writable folder, as another user",
         [](const std::string& d) {
             fs::create_directory(d + "/shared");
             chmod((d + "/shared").c_str(), 01777);
             write_text(d + "/shared/chart.png", old_text, 0666);
             return d + "/shared/chart.png";
         },
         0, "", "",
         [](const std::string& d, const std::string& png, const tool::Result&) {
             expect_file(d + "/shared/chart.png", png, 0666);
             EXPECT_EQ(stat_of(d + "/shared/chart.png").st_uid, 0u);
             EXPECT_EQ(names_in(d + "/shared"), std::set<std::string>{"chart.png"});
         },
         true, "a file of root's that another user writes needs the tests to run as root"},

        {"named pipe read by another process",
         [](const std::string& d) {
             const std::string fifo = d + "/chart.png";
             EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
             pipe_reader = std::async(std::launch::async, [fifo] { return tool::read_file(fifo); });
             return fifo;
         },
         0, "", "",
         [](const std::string& d, const std::string& png, const tool::Result&) {
             EXPECT_TRUE(pipe_reader.get() == png);
             EXPECT_TRUE(S_ISFIFO(stat_of(d + "/chart.png").st_mode));
         }},

        {"character device that takes everything", device("null", 3), 0, "", "", still_device("null", 3), false,
         "making a device needs root"},
        {"character device that is always full", device("full", 7), 2, "No space left on device", "",
         still_device("full", 7), false, "making a device needs root"},

        {"dash for standard output", [](const std::string&) { return std::string("-"); }, 0, "", "",
         [](const std::string&, const std::string& png, const tool::Result& r) { EXPECT_TRUE(r.out == png); }},

        {"/dev/stdout while standard output is a file", [](const std::string&) { return std::string("/dev/stdout"); },
         0, "", "captured",
         [](const std::string& d, const std::string& png, const tool::Result&) { expect_file(d + "/captured", png, 0644); },
         false, nullptr, "captured"},

        {"name of 250 characters", [](const std::string& d) { return d + "/" + long_name; }, 0, "", long_name.c_str(),
         [](const std::string& d, const std::string& png, const tool::Result&) { expect_file(d + "/" + long_name, png, 0644); }},

        {"directory", [](const std::string& d) { fs::create_directory(d + "/folder"); return d + "/folder"; }, 2,
         "Is a directory", "",
         [](const std::string& d, const std::string&, const tool::Result&) { EXPECT_TRUE(fs::is_directory(d + "/folder")); }},

        {"file in a missing folder", [](const std::string& d) { return d + "/missing/chart.png"; }, 2,
         "No such file or directory", "", [](const std::string&, const std::string&, const tool::Result&) {}},
    };
}

// The image every run should leave, from one run into a new file.
const std::string& reference_png()
{
    static const std::string png = [] {
        const tool::TempDir dir;
        const tool::Result r = tool::run({"png", dir.path() + "/reference.png"});
        EXPECT_EQ(r.status, 0) << r.err;
        return tool::read_file(dir.path() + "/reference.png");
    }();
    return png;
}

class ExportTargets : public testing::Test {
protected:
    void SetUp() override
    {
        old_mask_ = umask(022);
        png_ = reference_png();
        ASSERT_EQ(png_.compare(1, 3, "PNG"), 0);
    }
    void TearDown() override { umask(old_mask_); }

    std::string png_;
    mode_t old_mask_ = 0;
};

// One test per kind of target, so that a case that cannot run here shows as skipped, with why.
class ExportTarget : public testing::TestWithParam<Target> {
protected:
    void SetUp() override { old_mask_ = umask(022); }
    void TearDown() override { umask(old_mask_); }

    mode_t old_mask_ = 0;
};

TEST_P(ExportTarget, GetsTheBytesAndKeepsWhatItIs)
{
    const Target& t = GetParam();
    if (t.needs_root != nullptr && !root)
        GTEST_SKIP() << t.kind << ": " << t.needs_root << ", and the tests do not run as root";
    if (t.as_nobody) {
        const std::string why = tool::nobody_cannot_run();
        if (!why.empty())
            GTEST_SKIP() << t.kind << ": " << why;
    }
    const std::string& png = reference_png();
    ASSERT_EQ(png.compare(1, 3, "PNG"), 0);

    const tool::TempDir dir;
    const std::string d = dir.path();
    // Open to the ordinary user that some cases run as.
    chmod(d.c_str(), 0777);
    const std::string target = t.make(d);
    std::set<std::string> want_names = names_in(d);
    if (*t.creates != '\0')
        want_names.insert(t.creates);

    tool::RunOptions options;
    options.as_nobody = t.as_nobody;
    if (*t.stdout_file != '\0')
        options.stdout_path = d + "/" + t.stdout_file;
    const tool::Result r = tool::run({"png", target}, options);

    EXPECT_EQ(r.status, t.status) << r.err;
    if (t.status == 0) {
        EXPECT_EQ(r.err, "");
    } else {
        const std::string want = "reflectance-export: cannot write '" + target + "': " + t.error;
        EXPECT_EQ(r.err.compare(0, want.size(), want), 0) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not exactly one line: " << r.err;
    }
    EXPECT_EQ(names_in(d), want_names);
    t.check(d, png, r);
}

// The test's name from the kind: its words of letters and digits, joined by underscores.
std::string case_name(const testing::TestParamInfo<Target>& info)
{
    std::string name;
    bool gap = false;
    for (const char* c = info.param.kind; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        gap = false;
        name += *c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachKind, ExportTarget, testing::ValuesIn(targets()), case_name);

// The shim stops the process between writing the data and naming the file, or takes unnamed
// files away so that the program falls back to a named temporary.
struct Interruption {
    const char* what;
    std::vector<std::string> env;
    bool existing;  // the target exists before the run
    int signal;     // the signal that must end the process, or 0 for a normal end
    unsigned long file_size_limit = 0;  // RLIMIT_FSIZE, so that writing the image fails part way
};

TEST_F(ExportTargets, KilledOrWithoutUnnamedFilesLeavesNothingStray)
{
    const std::string kill = "SHIM_SIGNAL_AT_FSYNC=9", term = "SHIM_SIGNAL_AT_FSYNC=15", named = "SHIM_NO_TMPFILE=1";
    const Interruption cases[] = {
        {"killed before a new file is named", {kill}, false, 9},
        {"killed before an existing file is replaced", {kill}, true, 9},
        {"terminated before an existing file is replaced", {term}, true, 15},
        {"named temporary, new file", {named}, false, 0},
        {"named temporary, existing file", {named}, true, 0},
        // The temporary is held from signals: the run finishes the file, then ends.
        {"named temporary, terminated while it exists", {named, term}, true, 15},
        // Too large for the limit: status 2, and the old file stays as it was.
        {"unnamed file beyond the file size limit", {}, true, 0, 4096},
        {"named temporary beyond the file size limit", {named}, true, 0, 4096},
    };
    for (const Interruption& c : cases) {
        SCOPED_TRACE(c.what);
        const tool::TempDir dir;
        const std::string target = dir.path() + "/chart.png";
        if (c.existing)
            write_text(target, old_text, 0600);
        const std::set<std::string> before = names_in(dir.path());

        tool::RunOptions options;
        options.env = c.env;
        options.file_size_limit = c.file_size_limit;
        options.env.push_back(std::string("LD_PRELOAD=") + WRITE_SHIM);
        // A sanitizer build wants its runtime first in the library list; the shim comes first.
        const char* asan = std::getenv("ASAN_OPTIONS");
        options.env.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":verify_asan_link_order=0");
        const tool::Result r = tool::run({"png", target}, options);

        EXPECT_EQ(r.signal, c.signal) << r.err;
        if (c.file_size_limit != 0) {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, "reflectance-export: cannot write '" + target + "': File too large\n");
            expect_file(target, old_text, 0600);
            EXPECT_EQ(names_in(dir.path()), before);
        } else if (c.signal == 0) {
            EXPECT_EQ(r.status, 0) << r.err;
            expect_file(target, png_, c.existing ? 0600 : 0644);
            EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"chart.png"});
        } else {
            EXPECT_EQ(names_in(dir.path()), before);
            if (c.existing) {
                const std::string now = tool::read_file(target);
                EXPECT_TRUE(now == old_text || now == png_) << "a partial file of " << now.size() << " bytes";
            }
        }
    }
}

}  // namespace
