// Completing -geometry before GLUT reads it: what the command line becomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl/geometry.h"

namespace {

struct Case {
    std::vector<std::string> in;
    std::vector<std::string> out;
};

TEST(Geometry, CompletedOrDropped)
{
    const Case cases[] = {
        {{"prog"}, {"prog"}},
        {{"prog", "-geometry", "640x480+20+30"}, {"prog", "-geometry", "640x480+20+30"}},
        {{"prog", "-geometry", "+0+0"}, {"prog", "-geometry", "800x600+0+0"}},
        {{"prog", "-geometry", "-0-0"}, {"prog", "-geometry", "800x600-0-0"}},
        {{"prog", "-geometry", "+-5-7"}, {"prog", "-geometry", "800x600+-5-7"}},
        {{"prog", "-geometry", "640"}, {"prog", "-geometry", "640x600"}},
        {{"prog", "-geometry", "x480+1+2"}, {"prog", "-geometry", "800x480+1+2"}},
        // A lone coordinate places nothing in GLUT; the size is still completed.
        {{"prog", "-geometry", "640+5"}, {"prog", "-geometry", "640x600"}},
        {{"prog", "-geometry", "garbage", "-display", ":0"}, {"prog", "-display", ":0"}},
        {{"prog", "-geometry", ""}, {"prog"}},
        // Only the last counts, as in GLUT; the others go.
        {{"prog", "-geometry", "+1+1", "-iconic", "-geometry", "+2+2"}, {"prog", "-iconic", "-geometry", "800x600+2+2"}},
        {{"prog", "-geometry", "+1+1", "-geometry", "300x200"}, {"prog", "-geometry", "300x200"}},
        // No side beyond what the GL draws; a window too large crashes Mesa on its first frame.
        {{"prog", "-geometry", "32767x32767+0+0"}, {"prog", "-geometry", "16384x16384+0+0"}},
        {{"prog", "-geometry", "20000x480"}, {"prog", "-geometry", "16384x480"}},
        {{"prog", "-geometry", "16384x16384"}, {"prog", "-geometry", "16384x16384"}},
        // A side of zero, negative, or wrapped by Xlib's parser (an int, unchecked) is not given:
        // X refuses a window of size zero, and 4294967297 would be read as 1.
        {{"prog", "-geometry", "0x0"}, {"prog"}},
        {{"prog", "-geometry", "0"}, {"prog"}},
        {{"prog", "-geometry", "x0"}, {"prog"}},
        {{"prog", "-geometry", "=00x00"}, {"prog"}},
        {{"prog", "-geometry", "0x600"}, {"prog", "-geometry", "800x600"}},
        {{"prog", "-geometry", "800X0"}, {"prog", "-geometry", "800x600"}},
        {{"prog", "-geometry", "640x-0"}, {"prog", "-geometry", "640x600"}},
        {{"prog", "-geometry", "640x-5"}, {"prog", "-geometry", "640x600"}},
        {{"prog", "-geometry", "0x0+10+20"}, {"prog", "-geometry", "800x600+10+20"}},
        {{"prog", "-geometry", "4294967296x600"}, {"prog", "-geometry", "800x600"}},
        {{"prog", "-geometry", "4294967297x480+1+2"}, {"prog", "-geometry", "800x480+1+2"}},
        {{"prog", "-geometry", "640x4294967296"}, {"prog", "-geometry", "640x600"}},
        {{"prog", "-geometry", "2147483648x99999999999999999999"}, {"prog"}},
        // The largest int is a size, cut like any other too large.
        {{"prog", "-geometry", "2147483647x+480"}, {"prog", "-geometry", "16384x480"}},
        {{"prog", "-geometry", "0000000000000640x480"}, {"prog", "-geometry", "0000000000000640x480"}},
        // A -geometry without its value is GLUT's to report.
        {{"prog", "-geometry"}, {"prog", "-geometry"}},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.in)
            shown += " '" + a + "'";
        SCOPED_TRACE(shown);
        std::vector<std::string> storage = c.in;
        std::vector<char*> argv;
        for (auto& a : storage)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(storage.size());

        complete_geometry(&argc, argv.data(), 800, 600);

        std::vector<std::string> got(argv.begin(), argv.begin() + argc);
        EXPECT_EQ(got, c.out);
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    }
}

}  // namespace
