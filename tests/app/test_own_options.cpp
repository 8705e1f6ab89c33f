// The window program's --help, -h and --version: the real program with no X display, which it
// must not need for them, against what GLUT makes of every other command line, and the one line
// that says there is no display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/project_version.h"

namespace {

// Runs the program with DISPLAY unset, its standard output caught, or closed if `closed_stdout`.
process::Result run(const std::vector<std::string>& args, bool closed_stdout = false)
{
    std::vector<std::string> argv{REFLECTANCE_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    process::Options options;
    options.unset = {"DISPLAY"};
    options.stdout_closed = closed_stdout;
    return process::run(argv, options);
}

using support::project_version;

TEST(OwnOptions, HelpWithoutADisplay)
{
    const std::vector<std::string> asks[] = {
        {"--help"}, {"-h"}, {"-geometry", "640x480", "--help"}, {"-iconic", "-h", "--version"}};
    for (const auto& args : asks) {
        SCOPED_TRACE(args.size());
        const process::Result r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Usage: reflectance [GLUT options]\n", 0), 0u) << r.out;
        for (const char* part : {"--version", "-geometry WxH+X+Y", "-display NAME", "Up, Right, +",
                                 "Down, Left, -", "Escape, q, Q"})
            EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }    // The keys' lines are built from the n rule: with it as it is, the help says word for word what
    // tests/app/help.txt holds.
    std::ifstream in(REFLECTANCE_SOURCE_DIR "/tests/app/help.txt", std::ios::binary);
    ASSERT_TRUE(in) << "tests/app/help.txt";
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(run({"--help"}).out, expected.str());
}

TEST(OwnOptions, VersionWithoutADisplay)
{
    const std::string version = project_version();
    ASSERT_FALSE(version.empty()) << "no project(reflectance VERSION ...) in CMakeLists.txt";
    for (const auto& args : {std::vector<std::string>{"--version"}, {"-display", ":0", "--version", "-h"}}) {
        SCOPED_TRACE(args.size());
        const process::Result r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "reflectance " + version + "\n");
    }
}

TEST(OwnOptions, StatusOneWhenStandardOutputCannotBeWritten)
{
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const process::Result r = run({option}, true);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("reflectance: cannot write the"), std::string::npos) << r.err;
    }
}

// Without a display that opens, one line of the program's own says so, naming the display
// (DISPLAY, or -display's value, which wins as in GLUT), instead of freeglut's bare message; status
// 1, and none of the console lines of a window that opened.
TEST(OwnOptions, NoDisplayIsOneLineOfItsOwn)
{
    // A display number with no server's socket.
    int number = 31999;
    for (struct stat st {}; stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &st) == 0;)
        ++number;
    const std::string missing = ":" + std::to_string(number);
    const std::string tail = ", so the window cannot open; reflectance-export png draws the chart into a file "
                             "without one\n";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> env;  // empty: DISPLAY unset
        std::string err;
    } cases[] = {
        {{}, {}, "reflectance: no X display (DISPLAY is not set)" + tail},
        {{}, {"DISPLAY="}, "reflectance: no X display (DISPLAY is not set)" + tail},
        {{}, {"DISPLAY=" + missing}, "reflectance: cannot open the X display '" + missing + "'" + tail},
        {{"-display", missing}, {}, "reflectance: cannot open the X display '" + missing + "'" + tail},
        {{"-geometry", "-display", "-display", missing}, {"DISPLAY=:0"},
         "reflectance: cannot open the X display '" + missing + "'" + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        process::Options options;
        options.env = c.env;
        if (c.env.empty())
            options.unset = {"DISPLAY"};
        std::vector<std::string> argv{REFLECTANCE_PROGRAM};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const process::Result r = process::run(argv, options);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

// Anything else is GLUT's, including the value of its -display or -geometry, and the window
// needs a display: the program says so on standard error and ends with status 1, before the
// console lines.
TEST(OwnOptions, EverythingElseGoesToGlut)
{
    const std::vector<std::string> asks[] = {{}, {"-display", "--help"}, {"-geometry", "--version"}, {"-help"}};
    for (const auto& args : asks) {
        SCOPED_TRACE(args.empty() ? "" : args.back());
        const process::Result r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
    }
}

}  // namespace
