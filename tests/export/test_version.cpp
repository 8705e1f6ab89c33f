// reflectance-export --version prints the version that the top-level CMakeLists.txt gives the
// project, read here from that file itself, wherever the option stands.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "export/tool.h"
#include "support/project_version.h"

namespace {

using support::project_version;

// Each test hands tool::run an argument list and compares the exit status and the captured streams
// exactly: the option alone or after other arguments, then with an output that cannot be written,
// then with a value it refuses.
TEST(ExportVersion, PrintsTheProjectVersionAndWritesNothingElse)
{
    const std::string version = project_version();
    // An empty version would leave only the tool's name and a space as the expected line.
    ASSERT_FALSE(version.empty()) << "no project(reflectance VERSION ...) in CMakeLists.txt";

    const tool::TempDir dir;
    const std::string out = dir.path() + "/out.png";
    const std::vector<std::string> asks[] = {
        {"--version"}, {"csv", "--version"}, {"png", out, "--n", "1.50", "--version"}};
    for (const auto& args : asks) {
        // The argument counts 1, 2 and 5 differ, so the count tells which case failed.
        SCOPED_TRACE(args.size());
        const tool::Result r = tool::run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "reflectance-export " + version + "\n");
    }
    EXPECT_TRUE(tool::contents(dir.path()).empty()) << "--version wrote a file";
}

TEST(ExportVersion, FailsWhenStandardOutputIsFull)
{
    // A write to /dev/full fails with ENOSPC, so the message has to arrive on standard error.
    const tool::Result r = tool::run({"--version"}, "/dev/full");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "reflectance-export: cannot write the version to standard output\n");
}

TEST(ExportVersion, TakesNoValue)
{
    const tool::Result r = tool::run({"csv", "--version=1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "reflectance-export: unknown option '--version=1'\n");
}

}  // namespace
