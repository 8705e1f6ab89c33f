// softgl.cpp, the browser edition's rasteriser, against OSMesa: every channel of every pixel of
// the chart for every n the window can show, in both directions.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "gl/osmesa_window.h"
#include "model/state.h"
#include "chart/chart.h"

namespace {

constexpr int width = 800;
constexpr int height = 600;

using Draw = const unsigned char* (*)(double, int);

Draw load_softgl()
{
    void* module = dlopen(SOFTGL_CHART_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        ADD_FAILURE() << dlerror();
        return nullptr;
    }
    void* symbol = dlsym(module, "softgl_chart_draw");
    if (symbol == nullptr) {
        ADD_FAILURE() << dlerror();
        return nullptr;
    }
    Draw draw = nullptr;
    std::memcpy(&draw, &symbol, sizeof draw);
    return draw;
}

TEST(Softgl, EveryStateIsOsmesasFrame)
{
    const Draw draw = load_softgl();
    ASSERT_NE(draw, nullptr);
    std::vector<unsigned char> osmesa(static_cast<size_t>(width) * height * 4);
    ASSERT_EQ(osmesa_window::open(osmesa.data(), width, height), nullptr);
    set_start_state();

    int states = 0;
    for (int direction = 1; direction <= 2; ++direction)
        for (int hundredths = 101; hundredths <= 500; ++hundredths) {
            // The n of the window's keys and of reflectance-export --n: the double nearest to
            // the two-decimal number.
            const double n = hundredths / 100.0;
            en = n;
            mn = direction;
            display();
            glFinish();
            const unsigned char* soft = draw(n, direction);
            ++states;
            if (std::memcmp(soft, osmesa.data(), osmesa.size()) == 0)
                continue;
            int differ = 0, first = -1;
            for (int p = 0; p < width * height; ++p)
                if (std::memcmp(soft + p * 4, &osmesa[static_cast<size_t>(p) * 4], 4) != 0) {
                    ++differ;
                    if (first < 0)
                        first = p;
                }
            const unsigned char* s = soft + first * 4;
            const unsigned char* o = &osmesa[static_cast<size_t>(first) * 4];
            ADD_FAILURE() << "n " << n << " direction " << direction << ": " << differ
                          << " pixels differ, the first at (" << first % width << ", "
                          << first / width << "): softgl " << int(s[0]) << "," << int(s[1]) << ","
                          << int(s[2]) << "," << int(s[3]) << ", OSMesa " << int(o[0]) << ","
                          << int(o[1]) << "," << int(o[2]) << "," << int(o[3]);
        }
    EXPECT_EQ(states, 800);
    // The module drew with its own state: the process's is the last one set here.
    EXPECT_EQ(en, 5.0);
    EXPECT_EQ(mn, 2);
}

}  // namespace
