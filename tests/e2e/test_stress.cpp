// The real program under load: thousands of random keys at auto-repeat speed, hundreds of
// resizes from 1 x 1 to 2000 x 1500, and thousands of redraws with the resident memory watched.
// The random sequences come from fixed seeds; the state the keys must produce is computed by
// feeding the same keys to the program's own callbacks.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/keys.h"
#include "app/state.h"
#include "e2e/program.h"

namespace {

using e2e::expected;
using e2e::first_difference;
using e2e::Image;
using e2e::Program;

struct Key {
    const char* name;  // as xdotool knows it
    bool special;      // delivered to specialkey, else to keyboard
    int code;          // GLUT special-key code or character
};

const Key increase[] = {{"Up", true, GLUT_KEY_UP}, {"Right", true, GLUT_KEY_RIGHT}, {"plus", false, '+'}};
const Key decrease[] = {{"Down", true, GLUT_KEY_DOWN}, {"Left", true, GLUT_KEY_LEFT}, {"minus", false, '-'}};
const Key modes[] = {{"1", false, '1'}, {"2", false, '2'}};

// Keys outside the table; none of them quits.
std::vector<Key> other_keys()
{
    std::vector<Key> keys;
    static const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                          "n", "o", "p", "r", "s", "t", "u", "v", "w", "x", "y", "z",
                                          "A", "N", "Z"};
    for (const char* l : letters)
        keys.push_back({l, false, l[0]});
    static const char* const digits[] = {"0", "3", "4", "5", "6", "7", "8", "9"};
    for (const char* d : digits)
        keys.push_back({d, false, d[0]});
    static const char* const fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6",
                                        "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int k = 0; k < 12; ++k)
        keys.push_back({fkeys[k], true, GLUT_KEY_F1 + k});
    const Key more[] = {
        {"Page_Up", true, GLUT_KEY_PAGE_UP}, {"Page_Down", true, GLUT_KEY_PAGE_DOWN},
        {"Home", true, GLUT_KEY_HOME},       {"End", true, GLUT_KEY_END},
        {"Insert", true, GLUT_KEY_INSERT},   {"space", false, ' '},
        {"equal", false, '='},               {"comma", false, ','},
        {"period", false, '.'},              {"slash", false, '/'},
        {"Tab", false, '\t'},                {"BackSpace", false, 8},
        {"Return", false, '\r'},             {"Delete", false, 127},
    };
    keys.insert(keys.end(), std::begin(more), std::end(more));
    return keys;
}

// The program's own callbacks on the test's copy of the state.
void simulate(const Key& k)
{
    if (k.special)
        specialkey(k.code, 0, 0);
    else
        keyboard(static_cast<unsigned char>(k.code), 0, 0);
}

// A state as the chart shows it: n in hundredths, and the direction.
using Shown = std::pair<long, int>;

Shown shown()
{
    return {std::lround(en * 100), mn};
}

// Adds to `names`, and simulates, keys that take the state to one that `seen` (the states the
// program passed through since the last check) lacks: a change of direction, then steps of n
// while needed. The window shows only states the program passed through, and X delivers keys in
// order, so a chart showing the new state proves that every earlier key has arrived.
bool end_on_unseen_state(const std::set<Shown>& seen, std::vector<std::string>& names)
{
    const Key& toggle = mn == 1 ? modes[1] : modes[0];
    simulate(toggle);
    names.emplace_back(toggle.name);
    const Key& step = en < 3.0 ? increase[0] : decrease[0];
    while (seen.count(shown()) != 0) {
        const Shown before = shown();
        simulate(step);
        names.emplace_back(step.name);
        if (shown() == before)
            return false;
    }
    return true;
}

void expect_shows(const Program& p, double n, int mode, int width = 800, int height = 600)
{
    const Image want = expected(n, mode, width, height);
    const Image got = p.wait_for(want);
    EXPECT_TRUE(e2e::same(got, want)) << "n " << n << " mode " << mode << " at " << width << "x"
                                      << height << ": " << first_difference(got, want);
}

TEST(Stress, RandomKeysAtAutoRepeatSpeed)
{
    Program p;
    ASSERT_FALSE(p.window().empty());
    const std::vector<Key> others = other_keys();

    // Per batch, the share of increases among the keys that change n: up until n = 5.00 has
    // been pressed against for a while, down until 1.01 has, then either way.
    const double up_share[] = {0.85, 0.85, 0.85, 0.85, 0.85, 0.15, 0.15, 0.15,
                               0.15, 0.15, 0.15, 0.5,  0.5};
    const int batch = 250;
    std::mt19937 random(20240611);
    auto chance = [&random] { return static_cast<double>(random()) / 4294967296.0; };
    auto pick = [&random](const auto& list, std::size_t size) -> const Key& { return list[random() % size]; };

    set_start_state();
    std::set<std::string> used;
    bool reached_top = false;
    bool reached_bottom = false;
    int sent = 0;
    for (const double share : up_share) {
        std::vector<std::string> names;
        std::set<Shown> seen{shown()};
        for (int k = 0; k < batch; ++k) {
            const double r = chance();
            const Key& key = r < 0.6    ? (chance() < share ? pick(increase, 3) : pick(decrease, 3))
                             : r < 0.75 ? pick(modes, 2)
                                        : pick(others, others.size());
            simulate(key);
            names.emplace_back(key.name);
            used.insert(key.name);
            seen.insert(shown());
            reached_top = reached_top || en > 4.995;
            reached_bottom = reached_bottom || en < 1.015;
        }
        // The batch may end where it began or pass through its last state earlier; its check
        // waits for a state of its own, so that it cannot pass before the last key arrives.
        ASSERT_TRUE(end_on_unseen_state(seen, names));
        const double n = en;
        const int mode = mn;
        p.keys(names, 1);
        sent += static_cast<int>(names.size());
        SCOPED_TRACE(testing::Message() << "after " << sent << " keys");
        expect_shows(p, n, mode);
        ASSERT_TRUE(p.running());
        // expected() renders from a state of its own; carry on from the simulated one.
        set_start_state();
        en = n;
        mn = mode;
    }
    EXPECT_TRUE(reached_top && reached_bottom) << "the sequence must reach both bounds of n";
    std::vector<Key> table(std::begin(increase), std::end(increase));
    table.insert(table.end(), std::begin(decrease), std::end(decrease));
    table.insert(table.end(), std::begin(modes), std::end(modes));
    for (const Key& k : table)
        EXPECT_EQ(used.count(k.name), 1u) << k.name << " never pressed";
}

TEST(Stress, HundredsOfResizes)
{
    Program p;
    ASSERT_FALSE(p.window().empty());
    // A state other than the start, to see that resizing keeps it.
    p.keys({"2", "Up"});
    expect_shows(p, 1.34, 2);

    std::mt19937 random(7031);
    struct Size {
        int width, height;
    };
    std::vector<Size> sizes;
    for (int k = 0; k < 220; ++k)
        sizes.push_back({1 + static_cast<int>(random() % 2000), 1 + static_cast<int>(random() % 1500)});
    sizes[60] = {1, 1};
    sizes[140] = {2000, 1500};

    // In chained xdotool commands of 20 resizes each, every one waiting for the window's new size.
    for (std::size_t k = 0; k < sizes.size(); k += 20) {
        std::string cmd = "xdotool";
        for (std::size_t j = k; j < k + 20 && j < sizes.size(); ++j) {
            // Waiting for a size the window already has would never end.
            if (j > 0 && sizes[j].width == sizes[j - 1].width && sizes[j].height == sizes[j - 1].height)
                continue;
            cmd += " windowsize --sync " + p.window() + " " + std::to_string(sizes[j].width) + " " +
                   std::to_string(sizes[j].height);
        }
        e2e::run(cmd);
        ASSERT_TRUE(p.running()) << "after " << k + 20 << " resizes";
    }
    const Size last = sizes.back();
    const e2e::Geometry g = p.geometry();
    EXPECT_EQ(g.width, last.width);
    EXPECT_EQ(g.height, last.height);
    expect_shows(p, 1.34, 2, last.width, last.height);

    // The extremes, each checked on its own.
    for (const Size s : {Size{1, 1}, Size{2000, 1500}, Size{800, 600}}) {
        p.resize(s.width, s.height);
        expect_shows(p, 1.34, 2, s.width, s.height);
    }
    EXPECT_TRUE(p.running());
}

// A field of /proc/<pid>/<file>, such as VmRSS in status (kB) or syscw in io.
long proc_field(int pid, const char* file, const std::string& field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stol(line.substr(field.size() + 1));
    ADD_FAILURE() << "no " << field << " in /proc/" << pid << "/" << file;
    return -1;
}

TEST(Stress, ResidentMemoryFlatAcrossRedraws)
{
    Program p;
    ASSERT_FALSE(p.window().empty());
    const int pid = p.pid();
    ASSERT_GT(pid, 0);
    set_start_state();

    // Every pass ends in a flush to the X server, a write of the program's. Keys 100 ms apart
    // each get a pass of their own, which gives the writes per pass; the count of writes then
    // tells how many passes the faster keys below caused, since a pass may take in several keys.
    const long writes_before = proc_field(pid, "io", "syscw");
    std::vector<std::string> slow;
    for (int k = 0; k < 20; ++k)
        slow.emplace_back(k % 2 == 0 ? "2" : "1");
    p.keys(slow, 100);
    expect_shows(p, 1.33, 1);
    const long writes_per_pass = (proc_field(pid, "io", "syscw") - writes_before) / 20;
    ASSERT_GE(writes_per_pass, 1);

    // A batch: 124 presses of 2 and 1 in turn, each changing the direction and so asking for a
    // pass, then one Up that marks the batch's end on the chart. Waiting for that chart keeps
    // the keys from piling up in the program's event queue, so that every batch meets the
    // program as the warm-up left it.
    double n = 1.33;
    auto run_batches = [&](int count) {
        for (int b = 0; b < count; ++b) {
            std::vector<std::string> names;
            for (int k = 0; k < 124; ++k)
                names.emplace_back(k % 2 == 0 ? "2" : "1");
            names.emplace_back("Up");
            p.keys(names, 4);
            set_start_state();
            en = n;
            specialkey(GLUT_KEY_UP, 0, 0);
            n = en;
            expect_shows(p, n, 1);
        }
    };

    // Warm-up: the heap and the driver's caches settle within the first thousand or so passes.
    // Even after it, the GL driver's heap (anonymous memory) now and then steps up once by up to
    // about 2.5 MiB and stays there, which the bound allows for; a leak of 1.2 KiB a pass or
    // more (every buffer of one caption is 1.6 KiB) would exceed it.
    run_batches(10);
    const long rss_before = proc_field(pid, "status", "VmRSS");
    const long writes_start = proc_field(pid, "io", "syscw");

    run_batches(28);
    const long rss_after = proc_field(pid, "status", "VmRSS");
    const long passes = (proc_field(pid, "io", "syscw") - writes_start) / writes_per_pass;

    EXPECT_GE(passes, 3000) << "the keys must cause thousands of redraws";
    EXPECT_LT(rss_after - rss_before, 4096) << "VmRSS " << rss_before << " kB before, " << rss_after
                                            << " kB after " << passes << " passes";
    std::printf("VmRSS %ld kB after warm-up, %ld kB after %ld more passes (%ld writes a pass)\n",
                rss_before, rss_after, passes, writes_per_pass);
    EXPECT_TRUE(p.running());
}

}  // namespace
