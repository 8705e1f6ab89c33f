// The window program's --help, -h and --version: the real program with no X display, which it
// must not need for them, against what GLUT makes of every other command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/project_version.h"

namespace {

struct Result {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& path)
{
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

// Runs the program with DISPLAY unset, its standard output read back into Result::out, or
// closed if `closed_stdout`.
Result run(const std::vector<std::string>& args, bool closed_stdout = false)
{
    char dir[] = "/tmp/reflectance-options-XXXXXX";
    if (!mkdtemp(dir)) {
        ADD_FAILURE() << "mkdtemp failed";
        return {};
    }
    const std::string out_path = std::string(dir) + "/out";
    const std::string err_path = std::string(dir) + "/err";
    std::string command = "env -u DISPLAY '" REFLECTANCE_PROGRAM "'";
    for (const auto& a : args)
        command += " '" + a + "'";
    command += (closed_stdout ? std::string(" >&-") : " >'" + out_path + "'") + " 2>'" + err_path + "'";
    const int wait_status = std::system(command.c_str());
    Result r;
    r.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    r.out = slurp(out_path);
    r.err = slurp(err_path);
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    std::remove(dir);
    return r;
}

using support::project_version;

TEST(OwnOptions, HelpWithoutADisplay)
{
    const std::vector<std::string> asks[] = {
        {"--help"}, {"-h"}, {"-geometry", "640x480", "--help"}, {"-iconic", "-h", "--version"}};
    for (const auto& args : asks) {
        SCOPED_TRACE(args.size());
        const Result r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Usage: reflectance [GLUT options]\n", 0), 0u) << r.out;
        for (const char* part : {"--version", "-geometry WxH+X+Y", "-display NAME", "Up, Right, +",
                                 "Down, Left, -", "Escape, q, Q"})
            EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
}

TEST(OwnOptions, VersionWithoutADisplay)
{
    const std::string version = project_version();
    ASSERT_FALSE(version.empty()) << "no project(reflectance VERSION ...) in CMakeLists.txt";
    for (const auto& args : {std::vector<std::string>{"--version"}, {"-display", ":0", "--version", "-h"}}) {
        SCOPED_TRACE(args.size());
        const Result r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "reflectance " + version + "\n");
    }
}

TEST(OwnOptions, StatusOneWhenStandardOutputCannotBeWritten)
{
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const Result r = run({option}, true);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("reflectance: cannot write the"), std::string::npos) << r.err;
    }
}

// Anything else is GLUT's, including the value of its -display or -geometry, and GLUT needs a
// display: it says so on standard error and ends with status 1, before the console lines.
TEST(OwnOptions, EverythingElseGoesToGlut)
{
    const std::vector<std::string> asks[] = {{}, {"-display", "--help"}, {"-geometry", "--version"}, {"-help"}};
    for (const auto& args : asks) {
        SCOPED_TRACE(args.empty() ? "" : args.back());
        const Result r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
    }
}

}  // namespace
