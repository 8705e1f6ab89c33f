/*
 * Runs the real program as a child process, finds its window by title and drives and observes it
 * through command-line X tools. Window dumps are parsed into Image values, and expected() renders
 * the same state in-process, so a test compares the two with same() or lets wait_for() poll until
 * they agree. The constructor must find the window before the other window operations make sense,
 * since they pass its id to the tools. running() also reaps the child and clears pid_, and both
 * wait_exit() and the destructor rely on that. The main at the end decides whether the tests can
 * run at all.
 */
#include "e2e/program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "model/state.h"
#include "chart/chart.h"
#include "support/process.h"

namespace e2e {
namespace {

const char* const title = "Reflection Coefficient of Light";
// xdotool takes the name as a regular expression; the anchors keep out windows whose titles merely
// contain this one.
const std::string title_pattern = std::string("^") + title + "$";

std::string program_path()
{
    // The environment variable overrides the path compiled in.
    const char* p = std::getenv("REFLECTANCE_PROGRAM");
    return p ? p : REFLECTANCE_PROGRAM;
}

std::uint32_t be32(const unsigned char* p)
{
    // Each byte is widened to unsigned before shifting, as a byte of 0x80 or more shifted by 24
    // would overflow an int. The bytes 00 00 03 20 give 800.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Reads an XWD image of a 24-bit TrueColor window (32 bits a pixel).
Image parse_xwd(const std::string& data)
{
    // Every failure below returns this 0 x 0 image, which same() finds unequal to any image with a
    // size.
    Image img;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    // The last header field read, number 19, ends at byte 80, so this length covers all of them.
    if (data.size() < 100) {
        ADD_FAILURE() << "xwd wrote " << data.size() << " bytes";
        return img;
    }
    auto field = [&](int k) { return be32(p + 4 * k); };
    const std::uint32_t header_size = field(0);
    const std::uint32_t width = field(4), height = field(5);
    const std::uint32_t byte_order = field(7);  // 0: least significant byte first
    const std::uint32_t bits_per_pixel = field(11), bytes_per_line = field(12);
    const std::uint32_t red_mask = field(14), green_mask = field(15), blue_mask = field(16);
    const std::uint32_t ncolors = field(19);
    // The shifts that split a pixel into channels further down hold only for this layout.
    if (bits_per_pixel != 32 || red_mask != 0xFF0000 || green_mask != 0xFF00 || blue_mask != 0xFF) {
        ADD_FAILURE() << "unexpected xwd format: " << bits_per_pixel << " bits, masks " << red_mask
                      << " " << green_mask << " " << blue_mask;
        return img;
    }
    // The pixels follow the header, whose stated size includes the window's name, and a colour
    // table of 12 bytes an entry.
    const size_t start = header_size + ncolors * 12;
    // Widened to size_t first, so that a large image cannot wrap the product in 32 bits and pass
    // the check.
    if (data.size() < start + size_t{bytes_per_line} * height) {
        ADD_FAILURE() << "xwd image is short";
        return img;
    }
    img.width = static_cast<int>(width);
    img.height = static_cast<int>(height);
    img.pixels.reserve(size_t{width} * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Steps by the stated line length rather than 4 * width, since lines may be padded.
        const unsigned char* row = p + start + size_t{y} * bytes_per_line;
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* q = row + 4 * x;
            // Either order yields 0xRRGGBB below an ignored top byte: with the least significant
            // byte first, 10 20 30 00 (hex) becomes 0x00302010, so red is 0x30.
            const std::uint32_t v = byte_order == 0
                                        ? (std::uint32_t{q[3]} << 24 | std::uint32_t{q[2]} << 16 | std::uint32_t{q[1]} << 8 | q[0])
                                        : be32(q);
            img.pixels.push_back(offscreen::Rgb{static_cast<unsigned char>(v >> 16),
                                                static_cast<unsigned char>(v >> 8),
                                                static_cast<unsigned char>(v)});
        }
    }
    return img;
}

bool near_colour(offscreen::Rgb a, offscreen::Rgb b)
{
    // The channels arrive as int, so the larger minus the smaller cannot wrap.
    auto d = [](int u, int v) { return u > v ? u - v : v - u; };
    return d(a.r, b.r) <= 1 && d(a.g, b.g) <= 1 && d(a.b, b.b) <= 1;
}

}  // namespace

bool same(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    // Indexing b by a's count relies on both images holding width * height pixels, which the size
    // check above then makes equal.
    for (size_t k = 0; k < a.pixels.size(); ++k)
        if (!near_colour(a.pixels[k], b.pixels[k]))
            return false;
    return true;
}

void sleep_ms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int screen_width()
{
    // The tool prints width and height separated by a space, and atoi stops at that space.
    return std::atoi(run({"xdotool", "getdisplaygeometry"}).c_str());
}

int screen_height()
{
    const std::string size = run({"xdotool", "getdisplaygeometry"});
    const std::size_t space = size.find(' ');
    // Without a space there is no height to read, and the result is 0.
    return space == std::string::npos ? 0 : std::atoi(size.c_str() + space + 1);
}

std::string run(const std::vector<std::string>& argv)
{
    return process::output_of(argv);
}

Program::Program(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    // Returning here leaves pid_ at -1 and window_ empty, so tests must check window() before
    // going on.
    if (!std::getenv("DISPLAY")) {
        ADD_FAILURE() << "DISPLAY is not set: the end-to-end tests need an X display (./test.sh starts Xvfb)";
        return;
    }
    // No other instance may hold a window of the same title: tests find the window by it. The
    // server drops the window of a program that just ended a moment after it ends.
    std::string before;
    // Allows at least five seconds, 100 pauses of 50 ms, for an earlier window to go.
    for (int tries = 0; tries < 100; ++tries) {
        // xdotool search ends with status 1 when it finds none.
        before = process::run({"xdotool", "search", "--name", title_pattern}).out;
        if (before.empty())
            break;
        sleep_ms(50);
    }
    EXPECT_TRUE(before.empty()) << "a window titled \"" << title << "\" is already open";

    std::vector<std::string> argv{program_path()};
    argv.insert(argv.end(), args.begin(), args.end());
    process::Options options;
    options.env = env;
    const process::Started started = process::start(argv, options);
    pid_ = started.pid;
    out_fd_ = started.out_fd;
    // With no process there is no window to wait for.
    if (pid_ < 0)
        return;
    // A window that the program replaces at once (one too large to draw) may be seen for a
    // moment beside its successor.
    bool several = false;
    // Up to 200 rounds with 50 ms pauses, ten seconds or more; a round that sees exactly one
    // window ends the search.
    for (int tries = 0; tries < 200 && window_.empty(); ++tries) {
        std::string w = process::run({"xdotool", "search", "--onlyvisible", "--name", title_pattern}).out;
        // With the trailing newline gone, a newline still inside means more than one id.
        while (!w.empty() && (w.back() == '\n'))
            w.pop_back();
        // Set afresh each round, so only what the last search saw is reported as a failure.
        several = w.find('\n') != std::string::npos;
        if (!w.empty() && !several)
            window_ = w;
        else
            sleep_ms(50);
    }
    if (several)
        ADD_FAILURE() << "more than one window titled \"" << title << "\"";
    else if (window_.empty())
        ADD_FAILURE() << "the program's window did not appear";
}

Program::~Program()
{
    // running() comes first because it reaps a child that has already ended and clears pid_,
    // leaving nothing to kill.
    if (pid_ > 0 && running()) {
        kill(pid_, SIGKILL);
        // Collects the killed child, which would otherwise stay a zombie until the test process
        // ends.
        waitpid(pid_, nullptr, 0);
    }
    if (out_fd_ >= 0)
        close(out_fd_);
}

bool Program::running()
{
    if (pid_ <= 0)
        return false;
    int status;
    // WNOHANG makes this a poll: it returns 0 while the child runs, and the child's id once, when
    // it has ended.
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A reaped id may be given to another process, so it must not be signalled or waited for
        // again.
        pid_ = -1;
        return false;
    }
    return true;
}

int Program::wait_exit(int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (running() && std::chrono::steady_clock::now() < end)
        sleep_ms(20);
    // Asked again because the loop may have stopped on the deadline instead of the program's end.
    if (running())
        return -1;
    char buf[4096];
    ssize_t n;
    // The child's end of the pipe closed when it ended, so this takes what is left in the pipe and
    // stops at end of file.
    while ((n = read(out_fd_, buf, sizeof buf)) > 0)
        output_.append(buf, static_cast<size_t>(n));
    // A later call finds pid_ at -1 and returns this same stored status at once.
    return exit_status_;
}

Geometry Program::geometry() const
{
    Geometry g;
    std::istringstream in(run({"xwininfo", "-id", window_}));
    std::string line;
    while (std::getline(in, line)) {
        // Changes the field only on a line that holds the key, so a value xwininfo did not print
        // stays -1.
        auto value = [&](const char* key, int& out) {
            const auto k = line.find(key);
            if (k != std::string::npos)
                out = std::atoi(line.c_str() + k + std::string(key).size());
        };
        value("Absolute upper-left X:", g.x);
        value("Absolute upper-left Y:", g.y);
        // The match is case-sensitive, so the "Border width:" line does not count.
        value("Width:", g.width);
        value("Height:", g.height);
    }
    return g;
}

Image Program::screenshot() const
{
    return parse_xwd(run({"xwd", "-silent", "-id", window_}));
}

Image Program::on_screen(int width, int height) const
{
    const Geometry g = geometry();
    // Grabs the whole screen and cuts the part out below.
    const Image root = parse_xwd(run({"xwd", "-silent", "-root"}));
    Image part;
    part.width = width;
    part.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // From window to screen coordinates: with the window at x 100, column 5 is read from
            // screen column 105. Past the right or bottom edge of the screen a default pixel is
            // used, so the part keeps its full size.
            const int rx = g.x + x, ry = g.y + y;
            part.pixels.push_back(rx < root.width && ry < root.height ? root.at(rx, ry) : offscreen::Rgb{});
        }
    return part;
}

void Program::keys(const std::vector<std::string>& names, int delay_ms) const
{
    // Focus first, then type without --window, so the events come through XTEST like a
    // real keyboard's rather than as synthetic events.
    std::vector<std::string> argv{"xdotool", "windowfocus", "--sync", window_, "key", "--delay", std::to_string(delay_ms)};
    // All names go into one xdotool command, which sends them in this order with the delay between
    // them.
    argv.insert(argv.end(), names.begin(), names.end());
    run(argv);
}

void Program::resize(int width, int height) const
{
    // --sync waits for the size to change, so asking for the size the window already has would not
    // return.
    run({"xdotool", "windowsize", "--sync", window_, std::to_string(width), std::to_string(height)});
}

Image Program::wait_for(const Image& want, int timeout_ms) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // One screenshot is taken even with a timeout of 0. The result may still differ from `want`,
    // so the caller has to compare it again.
    Image got = screenshot();
    while (!same(got, want) && std::chrono::steady_clock::now() < end) {
        sleep_ms(50);
        got = screenshot();
    }
    return got;
}

Image expected(double n, int mode, int width, int height)
{
    // The reset must come before n and mode are set, or it would undo them. These are the
    // process-wide model variables and they keep the new values afterwards, so a caller simulating
    // keys on them must put its own state back.
    set_start_state();
    en = n;
    mn = mode;
    // Opened at the wanted size before display() draws, as the pixels are read back from it.
    offscreen::open(width, height);
    display();
    Image img;
    img.width = width;
    img.height = height;
    img.pixels = offscreen::pixels();
    return img;
}

std::string first_difference(const Image& got, const Image& want)
{
    // Uses the same tolerance as same(), so a pixel counted here is one that made same() fail.
    // Images that agree give "; 0 pixels differ".
    std::ostringstream s;
    if (got.width != want.width || got.height != want.height) {
        s << "size " << got.width << "x" << got.height << ", want " << want.width << "x" << want.height;
        return s.str();
    }
    int count = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            if (!near_colour(got.at(x, y), want.at(x, y))) {
                // Only the first differing pixel is described; the rest are just counted.
                if (count++ == 0) {
                    const auto g = got.at(x, y), w = want.at(x, y);
                    // Cast to int because a stream prints an unsigned char as a character, not a
                    // number.
                    s << "first at (" << x << ", " << y << "): " << int(g.r) << "," << int(g.g) << ","
                      << int(g.b) << " want " << int(w.r) << "," << int(w.g) << "," << int(w.b);
                }
            }
    s << "; " << count << " pixels differ";
    return s.str();
}

}  // namespace e2e

// The tests of the real program need an X display. Without one every test is skipped, saying
// why, so that a plain ctest passes on a machine without one (CTest counts "[  SKIPPED ]" as a
// skip); where the suite must be whole (REFLECTANCE_REQUIRE_ALL=1, as the ci preset sets) a
// missing display fails instead, so that nothing is quietly left untested. This main takes the
// place of GoogleTest's.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing is let through without a display because CTest may ask the binary for its test names
    // on a machine that has none. The flag is readable only after InitGoogleTest has parsed the
    // arguments.
    if (!GTEST_FLAG_GET(list_tests) && std::getenv("DISPLAY") == nullptr) {
        const char* require = std::getenv("REFLECTANCE_REQUIRE_ALL");
        const bool required = require != nullptr && std::string(require) == "1";
        std::printf("%s no X display (DISPLAY is not set): the window's tests need one; ./test.sh starts Xvfb\n",
                    required ? "[  FAILED  ]" : "[  SKIPPED ]");
        // The skip exits with 0, so a run that looks only at the status sees success.
        return required ? 1 : 0;
    }
    return RUN_ALL_TESTS();
}
