// The exported PNG against the real program's window, pixel for pixel: at the start, and after
// the keys that bring the window to the same n and direction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/program.h"
#include "export/tool.h"

namespace {

// Each case pairs export options with the keys that bring a newly started window to the same
// chart. The test exports a PNG, turns it into an e2e::Image with image_of, and only then starts
// the program, sends the keys and waits for that image. The size must be 800 x 600 before the
// window is compared with it.
struct WindowCase {
    std::vector<std::string> options;
    std::vector<std::string> keys;
};

e2e::Image image_of(const tool::Png& png)
{
    e2e::Image img;
    img.width = png.width;
    img.height = png.height;
    // Written as k + 2 < size because size - 2 would wrap round for an empty buffer.
    for (size_t k = 0; k + 2 < png.rgb.size(); k += 3)
        img.pixels.push_back(offscreen::Rgb{png.rgb[k], png.rgb[k + 1], png.rgb[k + 2]});
    return img;
}

std::vector<std::string> repeat(int count, const std::string& key)
{
    return std::vector<std::string>(static_cast<size_t>(count), key);
}

TEST(ExportWindow, PngEqualsTheWindow)
{
    // The start is n = 1.33 and each arrow key moves it by 0.01: 32 presses down give 1.01, 17 up
    // give 1.50. The direction key comes first here and last in the other list, so both orders are
    // covered.
    std::vector<std::string> down_to_101{"2"};
    const std::vector<std::string> downs = repeat(32, "Down");
    down_to_101.insert(down_to_101.end(), downs.begin(), downs.end());
    std::vector<std::string> up_to_150 = repeat(17, "Up");
    up_to_150.push_back("2");

    const WindowCase cases[] = {
        {{}, {}},
        {{"--n", "1.50", "--direction", "2"}, up_to_150},
        {{"--direction", "2", "--n", "1.01"}, down_to_101},
    };
    for (const WindowCase& c : cases) {
        std::string shown = "png";
        for (const auto& o : c.options)
            shown += " " + o;
        SCOPED_TRACE(shown);

        const tool::TempDir dir;
        const std::string file = dir.path() + "/chart.png";
        std::vector<std::string> args{"png", file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const tool::Result r = tool::run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const e2e::Image want = image_of(tool::read_png(file));
        ASSERT_EQ(want.width, 800);
        ASSERT_EQ(want.height, 600);

        // A new program for each case puts n and direction back at the start, which the key counts
        // rely on.
        e2e::Program p;
        ASSERT_FALSE(p.window().empty());
        if (!c.keys.empty())
            p.keys(c.keys);
        const e2e::Image got = p.wait_for(want);
        EXPECT_TRUE(e2e::same(got, want)) << e2e::first_difference(got, want);
    }
}

}  // namespace
