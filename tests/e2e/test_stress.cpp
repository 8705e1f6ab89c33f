// The real program under load: thousands of random keys at auto-repeat speed, hundreds of
// resizes from 1 x 1 to 2000 x 1500, and thousands of redraws with the resident memory watched.
// The random sequences come from fixed seeds; the state the keys must produce is computed by
// feeding the same keys to the program's own callbacks.
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gl/keys.h"
#include "model/state.h"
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
        std::vector<std::string> argv{"xdotool"};
        for (std::size_t j = k; j < k + 20 && j < sizes.size(); ++j) {
            // Waiting for a size the window already has would never end.
            if (j > 0 && sizes[j].width == sizes[j - 1].width && sizes[j].height == sizes[j - 1].height)
                continue;
            argv.insert(argv.end(), {"windowsize", "--sync", p.window(), std::to_string(sizes[j].width),
                                     std::to_string(sizes[j].height)});
        }
        e2e::run(argv);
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

// The real program's display passes, counted exactly, and its heap: the stress test preloads
// pass_counter.cpp, which adds one for every glFlush (the end of a pass) to the first 8 bytes of a
// file made here and puts the heap's bytes in use after the pass in the next 8.
class PassCounter {
public:
    PassCounter()
    {
        char name[] = "/tmp/reflectance-passes-XXXXXX";
        fd_ = mkstemp(name);
        path_ = name;
        const std::uint64_t zero[2] = {0, 0};
        if (fd_ < 0 || pwrite(fd_, zero, sizeof zero, 0) != sizeof zero)
            ADD_FAILURE() << "cannot make " << path_;
    }
    ~PassCounter()
    {
        if (fd_ >= 0)
            close(fd_);
        unlink(path_.c_str());
    }
    PassCounter(const PassCounter&) = delete;
    PassCounter& operator=(const PassCounter&) = delete;

    std::vector<std::string> environment() const
    {
        return {"LD_PRELOAD=" PASS_COUNTER_SHIM, "PASS_COUNTER=" + path_};
    }
    std::uint64_t heap() const
    {
        std::uint64_t n = 0;
        if (pread(fd_, &n, sizeof n, 8) != sizeof n)
            ADD_FAILURE() << "cannot read " << path_;
        return n;
    }
    std::uint64_t passes() const
    {
        std::uint64_t n = 0;
        if (pread(fd_, &n, sizeof n, 0) != sizeof n)
            ADD_FAILURE() << "cannot read " << path_;
        return n;
    }

private:
    int fd_ = -1;
    std::string path_;
};

// The heap and resident memory of the real program across two thousand redraws. This sees what
// tests/chart/test_no_alloc.cpp, which counts the allocations of one display pass in-process
// against OSMesa or a recording GL, cannot: memory kept from one pass to the next anywhere in the
// real program's path from key to pixels - GLUT's event handling and redisplay, Xlib's requests
// and queues, Mesa's GLX context and its software rasteriser's threads - and, coarsely through
// the resident size, growth that bypasses malloc (mmap, X shared memory).
TEST(Stress, ResidentMemoryFlatAcrossRedraws)
{
    const PassCounter counter;
    std::vector<std::string> env = counter.environment();
    // glibc serves large blocks by mmap, outside the heap's count, until a freed one raises its
    // threshold and the next of that size comes from the heap: the count would step by 512 KiB
    // with no more memory held. A fixed threshold keeps every block in the count.
    env.emplace_back("GLIBC_TUNABLES=glibc.malloc.mmap_threshold=1073741824");
    Program p({}, env);
    ASSERT_FALSE(p.window().empty());
    const int pid = p.pid();
    ASSERT_GT(pid, 0);
    expect_shows(p, 1.33, 1);
    ASSERT_GE(counter.passes(), 1u) << "the preloaded glFlush counted no pass";
    ASSERT_GT(counter.heap(), 0u) << "the preloaded glFlush read no heap size";

    // Batches of 100 presses of 2 and 1 in turn, each changing the direction and so asking for a
    // pass, then one Up that marks the batch's end on the chart (n one step higher, a state the
    // batch never passed through). Waiting for that chart keeps the keys from piling up in the
    // program's queue; the passes themselves are counted, not inferred from the keys. Returns the
    // least heap in use after the last five batches: now and then the driver holds a block of
    // 64 KiB at the end of a pass for a while, a leak raises every reading.
    double n = 1.33;
    auto run_passes = [&](std::uint64_t count) {
        const std::uint64_t end = counter.passes() + count;
        std::vector<std::uint64_t> heap;
        while (counter.passes() < end && !testing::Test::HasFailure()) {
            std::vector<std::string> names;
            for (int k = 0; k < 100; ++k)
                names.emplace_back(k % 2 == 0 ? "2" : "1");
            names.emplace_back("Up");
            p.keys(names, 4);
            set_start_state();
            en = n;
            specialkey(GLUT_KEY_UP, 0, 0);
            n = en;
            expect_shows(p, n, 1);
            heap.push_back(counter.heap());
        }
        const auto from = heap.size() > 5 ? heap.end() - 5 : heap.begin();
        return heap.empty() ? 0 : *std::min_element(from, heap.end());
    };

    // The heap and the driver's caches settle within the first thousand passes (a step of 1 MiB
    // after some 400); after that the heap in use stays the same to within a kilobyte, so 16 KiB
    // over a thousand passes catches a leak of 16 bytes a pass. The resident size, which also
    // sees growth outside the heap, moves in steps of 1 MiB or more (now and then the driver
    // grows once by up to 2.5 MiB and stays there), so its bound is coarse.
    const std::uint64_t heap_before = run_passes(1000);
    const long rss_before = proc_field(pid, "status", "VmRSS");
    const std::uint64_t passes_before = counter.passes();

    const std::uint64_t heap_after = run_passes(1000);
    const long rss_after = proc_field(pid, "status", "VmRSS");
    const std::uint64_t passes = counter.passes() - passes_before;

    EXPECT_GE(passes, 1000u);
    EXPECT_LE(heap_after, heap_before + 16384) << "heap in use " << heap_before << " bytes before, "
                                               << heap_after << " after " << passes << " passes";
    EXPECT_LT(rss_after - rss_before, 4096) << "VmRSS " << rss_before << " kB before, " << rss_after
                                            << " kB after " << passes << " passes";
    std::printf("after %lu passes: heap in use %lu bytes, VmRSS %ld kB; after %lu more: %lu bytes, "
                "%ld kB\n",
                static_cast<unsigned long>(passes_before), static_cast<unsigned long>(heap_before),
                rss_before, static_cast<unsigned long>(passes), static_cast<unsigned long>(heap_after),
                rss_after);
    EXPECT_TRUE(p.running());
}

}  // namespace
