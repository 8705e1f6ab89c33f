// The real window carries the X class that the desktop entry's StartupWMClass names, so a
// desktop ties the window to the launcher (and its icon) that started it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/program.h"

namespace {

std::string desktop_entry_value(const std::string& key)
{
    std::ifstream in(REFLECTANCE_SOURCE_DIR "/dist/reflectance.desktop");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

TEST(WindowClass, MatchesTheDesktopEntry)
{
    const std::string startup_class = desktop_entry_value("StartupWMClass");
    ASSERT_FALSE(startup_class.empty()) << "dist/reflectance.desktop has no StartupWMClass";

    e2e::Program p;
    ASSERT_FALSE(p.window().empty());
    // The class is set right after the window is created; give the request a moment to land.
    const std::string want = "WM_CLASS(STRING) = \"reflectance\", \"" + startup_class + "\"\n";
    std::string got;
    for (int i = 0; i < 50 && got != want; ++i) {
        if (i > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        got = e2e::run({"xprop", "-id", p.window(), "WM_CLASS"});
    }
    EXPECT_EQ(got, want);

    p.keys({"Escape"});
    EXPECT_EQ(p.wait_exit(), 0);
}

}  // namespace
