// The real program on an X display: window, console, keys, resizing and the quit keys, with the
// window's content compared pixel for pixel with the display pass rendered offscreen.
#include <gtest/gtest.h>
#include <signal.h>

#include <utility>

#include "e2e/program.h"

namespace {

using e2e::expected;
using e2e::first_difference;
using e2e::Image;
using e2e::Program;

void expect_shows(const Program& p, double n, int mode, int width = 800, int height = 600)
{
    const Image want = expected(n, mode, width, height);
    const Image got = p.wait_for(want);
    EXPECT_TRUE(e2e::same(got, want)) << "n " << n << " mode " << mode << ": " << first_difference(got, want);
}

void expect_geometry(const Program& p, int x, int y, int width, int height)
{
    const e2e::Geometry g = p.geometry();
    EXPECT_EQ(g.x, x);
    EXPECT_EQ(g.y, y);
    EXPECT_EQ(g.width, width);
    EXPECT_EQ(g.height, height);
}

TEST(Window, TitleGeometryConsoleAndStartChart)
{
    Program p;
    ASSERT_FALSE(p.window().empty());
    expect_geometry(p, 100, 100, 800, 600);
    EXPECT_EQ(e2e::run({"xdotool", "getwindowname", p.window()}), "Reflection Coefficient of Light\n");
    expect_shows(p, 1.33, 1);

    p.keys({"Escape"});
    EXPECT_EQ(p.wait_exit(), 0);
    EXPECT_EQ(p.output(),
              "Reflection Coefficient of Light\n"
              "[up/down]: change index of refraction\n"
              "[ESC]:     close the window\n");
}

TEST(Window, GeometryFromTheCommandLine)
{
    Program p({"-geometry", "640x480+20+30"});
    ASSERT_FALSE(p.window().empty());
    expect_geometry(p, 20, 30, 640, 480);
    expect_shows(p, 1.33, 1, 640, 480);
}

// GLUT's own parsing makes a window of size zero, which X refuses, from a geometry without both
// a width and a height, or with a side of 0 (4294967296 reads as 0); the program completes it,
// or drops one that does not parse.
TEST(Window, GeometryGivenInPart)
{
    const std::pair<const char*, e2e::Geometry> cases[] = {
        {"+0+0", {0, 0, 800, 600}},
        {"+50+50", {50, 50, 800, 600}},
        {"640", {100, 100, 640, 600}},
        {"x480+10+20", {10, 20, 800, 480}},
        {"0x0", {100, 100, 800, 600}},
        {"4294967296x480", {100, 100, 800, 480}},
        {"garbage", {100, 100, 800, 600}},
        {"", {100, 100, 800, 600}},
    };
    for (const auto& [geometry, want] : cases) {
        SCOPED_TRACE(geometry);
        Program p({"-geometry", geometry});
        ASSERT_FALSE(p.window().empty());
        expect_geometry(p, want.x, want.y, want.width, want.height);
        expect_shows(p, 1.33, 1, want.width, want.height);
        p.keys({"Escape"});
        EXPECT_EQ(p.wait_exit(), 0);
    }
    // From the right and bottom edges of the 2560 x 1920 screen that ./test.sh gives.
    Program p({"-geometry", "-0-0"});
    ASSERT_FALSE(p.window().empty());
    const e2e::Geometry g = p.geometry();
    EXPECT_EQ(g.x + g.width, e2e::screen_width());
    EXPECT_EQ(g.y + g.height, e2e::screen_height());
    EXPECT_EQ(g.width, 800);
}

// Mesa's software renderer cannot draw a window of 32767 x 32766 pixels or more. The program keeps
// its window within the GL's maximum viewport, 16384 pixels a side, and goes on drawing.
TEST(Window, OversizeWindowIsKeptDrawable)
{
    auto wait_for_width = [](const Program& p, int width) {
        for (int tries = 0; tries < 300 && p.geometry().width != width; ++tries)
            e2e::sleep_ms(50);
        return p.geometry();
    };
    {
        Program p({"-geometry", "32767x32767+0+0"});
        ASSERT_FALSE(p.window().empty());
        const e2e::Geometry g = wait_for_width(p, 16384);
        EXPECT_EQ(g.width, 16384);
        EXPECT_EQ(g.height, 16384);
        const Image want = expected(1.33, 1);
        Image got = p.on_screen(800, 600);
        for (int tries = 0; tries < 600 && !e2e::same(got, want); ++tries) {
            e2e::sleep_ms(100);
            got = p.on_screen(800, 600);
        }
        EXPECT_TRUE(e2e::same(got, want)) << first_difference(got, want);
        EXPECT_TRUE(p.running());
    }
    Program p;
    ASSERT_FALSE(p.window().empty());
    // Made larger from outside: without --sync, since the window never takes that size.
    e2e::run({"xdotool", "windowsize", p.window(), "32767", "32767"});
    const e2e::Geometry g = wait_for_width(p, 16384);
    EXPECT_EQ(g.height, 16384);
    EXPECT_TRUE(p.running());
    p.resize(800, 600);
    expect_shows(p, 1.33, 1);
}

// GLUT ignores the destruction of its window by another client; the program must still end.
TEST(Window, DestroyedFromOutsideEndsWithStatusZero)
{
    Program p;
    ASSERT_FALSE(p.window().empty());
    e2e::run({"xdotool", "windowclose", p.window()});
    EXPECT_EQ(p.wait_exit(), 0);
}

// On a pipe, standard output is fully buffered: the lines must be out before the program is
// ended by a signal that runs no exit code.
TEST(Window, ConsoleLinesReachAPipeAtStart)
{
    Program p;
    ASSERT_FALSE(p.window().empty());
    kill(p.pid(), SIGKILL);
    EXPECT_EQ(p.wait_exit(), -1);
    EXPECT_EQ(p.output(),
              "Reflection Coefficient of Light\n"
              "[up/down]: change index of refraction\n"
              "[ESC]:     close the window\n");
}

TEST(Window, KeysChangeTheChart)
{
    Program p;
    ASSERT_FALSE(p.window().empty());
    expect_shows(p, 1.33, 1);

    p.keys({"Up"});
    expect_shows(p, 1.34, 1);
    p.keys({"Down"});
    expect_shows(p, 1.33, 1);

    // No caption depends on the direction: the header lines and the axis labels stay.
    const Image mode1 = p.screenshot();
    p.keys({"2"});
    expect_shows(p, 1.33, 2);
    const Image mode2 = p.screenshot();
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (y <= 50 || x < 135 || y > 570) {
                ASSERT_EQ(mode1.at(x, y), mode2.at(x, y)) << x << "," << y;
            }

    // 17 steps up by three different keys: n = 1.50, still in mode 2.
    std::vector<std::string> up(6, "Up");
    up.insert(up.end(), 6, "Right");
    up.insert(up.end(), 5, "plus");
    p.keys(up);
    expect_shows(p, 1.50, 2);

    p.keys({"Down", "Left", "minus", "1"});
    expect_shows(p, 1.47, 1);

    // Keys that change nothing leave the chart as it is. The window already shows 1.47, so a
    // Down ends the batch: X delivers the keys in order, and 1.46 shows only after all of them.
    p.keys({"1", "equal", "0", "3", "a", "F1", "Page_Up", "Down"});
    expect_shows(p, 1.46, 1);
    EXPECT_TRUE(p.running());
}

// The last of the steps past a bound are refused; a step the other way then ends each batch, so
// the check cannot pass before the refused keys have arrived.
TEST(Window, BoundsOfN)
{
    Program p;
    ASSERT_FALSE(p.window().empty());
    std::vector<std::string> up(400, "Up");
    up.emplace_back("Down");
    p.keys(up, 1);
    expect_shows(p, 4.99, 1);
    p.keys({"Up", "2"});
    expect_shows(p, 5.00, 2);
    std::vector<std::string> down(450, "Down");
    down.emplace_back("Up");
    p.keys(down, 1);
    expect_shows(p, 1.02, 2);
}

TEST(Window, ResizeKeepsTheDrawingUnscaled)
{
    Program p;
    ASSERT_FALSE(p.window().empty());
    p.resize(900, 700);
    expect_shows(p, 1.33, 1, 900, 700);
    p.resize(400, 300);
    expect_shows(p, 1.33, 1, 400, 300);
    p.resize(800, 600);
    expect_shows(p, 1.33, 1);
}

TEST(Window, QuitKeysEndWithStatusZero)
{
    for (const char* key : {"Escape", "q", "Q"}) {
        SCOPED_TRACE(key);
        Program p;
        ASSERT_FALSE(p.window().empty());
        p.keys({key});
        EXPECT_EQ(p.wait_exit(), 0);
    }
}

}  // namespace
