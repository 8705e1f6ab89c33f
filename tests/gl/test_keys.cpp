// The keys: what each one changes, that exactly the changes ask for a redisplay, the bounds of
// n reached by stepping from the start, and the quit keys.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "gl/keys.h"
#include "model/state.h"
#include "support/glutstub.h"

namespace {

class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_start_state();
        glutstub::redisplays = 0;
    }
};

// The value as the chart's header line shows it.
std::string shown(double n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%5.2f", n);
    return buf;
}

TEST_F(Keys, StartState)
{
    EXPECT_EQ(en, 1.33);
    EXPECT_EQ(mn, 1);
    EXPECT_EQ(ixc, 135);
    EXPECT_EQ(iyc, 570);
    EXPECT_EQ(xscale, 6.0);
    EXPECT_EQ(yscale, 500.0);
}

struct KeyCase {
    const char* what;
    bool special;
    int key;
    double en_after;
    int mn_after;
    int redisplays;
};

// From the start state: n = 1.33, mode 1. The mouse position must never matter.
const KeyCase key_cases[] = {
    {"+", false, '+', 1.34, 1, 1},
    {"-", false, '-', 1.32, 1, 1},
    {"up", true, GLUT_KEY_UP, 1.34, 1, 1},
    {"right", true, GLUT_KEY_RIGHT, 1.34, 1, 1},
    {"down", true, GLUT_KEY_DOWN, 1.32, 1, 1},
    {"left", true, GLUT_KEY_LEFT, 1.32, 1, 1},
    {"1 in mode 1", false, '1', 1.33, 1, 0},
    {"2", false, '2', 1.33, 2, 1},
    {"=", false, '=', 1.33, 1, 0},
    {"0", false, '0', 1.33, 1, 0},
    {"3", false, '3', 1.33, 1, 0},
    {"a", false, 'a', 1.33, 1, 0},
    {"x", false, 'x', 1.33, 1, 0},
    {"space", false, ' ', 1.33, 1, 0},
    {"F1", true, GLUT_KEY_F1, 1.33, 1, 0},
    {"page up", true, GLUT_KEY_PAGE_UP, 1.33, 1, 0},
    {"home", true, GLUT_KEY_HOME, 1.33, 1, 0},
    {"special code of '+'", true, '+', 1.33, 1, 0},
};

TEST_F(Keys, EachKeyFromTheStart)
{
    for (const KeyCase& c : key_cases) {
        SCOPED_TRACE(c.what);
        set_start_state();
        glutstub::redisplays = 0;
        if (c.special)
            specialkey(c.key, 9999, -9999);
        else
            keyboard(static_cast<unsigned char>(c.key), -1, 12345);
        EXPECT_EQ(en, c.en_after);  // one step from 1.33 gives exactly the doubles of 1.34 and 1.32
        EXPECT_EQ(mn, c.mn_after);
        EXPECT_EQ(glutstub::redisplays, c.redisplays);
    }
}

TEST_F(Keys, DirectionModes)
{
    keyboard('2', 0, 0);
    keyboard('2', 0, 0);
    EXPECT_EQ(mn, 2);
    EXPECT_EQ(glutstub::redisplays, 1);
    keyboard('1', 0, 0);
    keyboard('1', 0, 0);
    EXPECT_EQ(mn, 1);
    EXPECT_EQ(glutstub::redisplays, 2);
}

// From the start, 367 increases reach 5.00 and 32 decreases 1.01; then every key toward the
// bound is refused without a redisplay, and one step back is taken.
TEST_F(Keys, BoundsOfN)
{
    struct Bound {
        const char* what;
        void (*step)();
        int steps;
        const char* at_bound;
        void (*beyond[3])();
        void (*back)();
        const char* after_back;
    } const bounds[] = {
        {"upper", [] { specialkey(GLUT_KEY_UP, 0, 0); }, 367, " 5.00",
         {[] { specialkey(GLUT_KEY_UP, 0, 0); }, [] { specialkey(GLUT_KEY_RIGHT, 0, 0); },
          [] { keyboard('+', 0, 0); }},
         [] { specialkey(GLUT_KEY_DOWN, 0, 0); }, " 4.99"},
        {"lower", [] { keyboard('-', 0, 0); }, 32, " 1.01",
         {[] { specialkey(GLUT_KEY_DOWN, 0, 0); }, [] { specialkey(GLUT_KEY_LEFT, 0, 0); },
          [] { keyboard('-', 0, 0); }},
         [] { keyboard('+', 0, 0); }, " 1.02"},
    };
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.what);
        set_start_state();
        glutstub::redisplays = 0;
        for (int i = 0; i < b.steps; ++i)
            b.step();
        EXPECT_EQ(shown(en), b.at_bound);
        EXPECT_EQ(glutstub::redisplays, b.steps);
        const double bound = en;
        for (auto key : b.beyond)
            key();
        EXPECT_EQ(en, bound);
        EXPECT_EQ(glutstub::redisplays, b.steps);
        b.back();
        EXPECT_EQ(shown(en), b.after_back);
    }
}

// Every value between the bounds is shown once, with two decimals, going up and coming back.
TEST_F(Keys, FourHundredValuesEachWay)
{
    for (int i = 0; i < 32; ++i)
        specialkey(GLUT_KEY_LEFT, 0, 0);
    for (int v = 101; v <= 500; ++v) {
        char want[16];
        std::snprintf(want, sizeof want, "%2d.%02d", v / 100, v % 100);
        ASSERT_EQ(shown(en), want);
        specialkey(GLUT_KEY_RIGHT, 0, 0);
    }
    for (int v = 500; v >= 101; --v) {
        char want[16];
        std::snprintf(want, sizeof want, "%2d.%02d", v / 100, v % 100);
        ASSERT_EQ(shown(en), want);
        specialkey(GLUT_KEY_LEFT, 0, 0);
    }
}

TEST(KeysDeathTest, QuitKeysExitWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (unsigned char key : {static_cast<unsigned char>(27), static_cast<unsigned char>('q'),
                              static_cast<unsigned char>('Q')}) {
        SCOPED_TRACE(static_cast<int>(key));
        EXPECT_EXIT(keyboard(key, 0, 0), ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
