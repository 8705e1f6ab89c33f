// Drives the real program on an X display: starts it, finds its window, sends keys through
// XTEST with xdotool, reads window geometry with xwininfo and screenshots with xwd, each started
// through support/process.
#pragma once

#include <string>
#include <vector>

#include "support/offscreen.h"

namespace e2e {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<offscreen::Rgb> pixels;  // row by row from the top
    offscreen::Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Same size and the same colour in every pixel, to within one step of 8 bits per channel: GL
// implementations may round a channel such as 0.5 * 255 either way, and may do so differently
// in different parts of a window.
bool same(const Image& a, const Image& b);

struct Geometry {
    int x = -1, y = -1, width = -1, height = -1;
};

class Program {
public:
    // Starts the program with its standard output on a pipe and waits for its window. `env`
    // holds NAME=value entries that take the place of the test's own of the same name.
    explicit Program(const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::string& window() const { return window_; }
    // The process id while the program runs, -1 after it ended or if it did not start.
    int pid() const { return pid_; }
    Geometry geometry() const;
    Image screenshot() const;
    // The top-left `width` x `height` of the window as the screen shows it, for a window too
    // large to lie wholly on the screen, which xwd cannot read by itself.
    Image on_screen(int width, int height) const;

    // Key names as xdotool knows them: "Up", "plus", "2", "Escape", ...
    void keys(const std::vector<std::string>& names, int delay_ms = 12) const;
    void resize(int width, int height) const;

    // Polls screenshots until one equals `want` or the time runs out; returns the last one.
    Image wait_for(const Image& want, int timeout_ms = 15000) const;

    // Waits for the process to end; returns its exit status, or -1 if it did not end in time
    // or ended by a signal. Collects its standard output.
    int wait_exit(int timeout_ms = 10000);
    const std::string& output() const { return output_; }
    bool running();

private:
    int pid_ = -1;
    int out_fd_ = -1;
    std::string window_;
    std::string output_;
    int exit_status_ = -1;
};

// The window's expected content: the display pass rendered offscreen for this state and size.
Image expected(double n, int mode, int width = 800, int height = 600);

void sleep_ms(int ms);

// The size of the X screen.
int screen_width();
int screen_height();

// Runs a program (xdotool, xwd, ...) with these arguments, no shell between, and returns its
// standard output; fails the current test unless it ends with status 0.
std::string run(const std::vector<std::string>& argv);

// Where the image differs from another, for failure messages.
std::string first_difference(const Image& got, const Image& want);

}  // namespace e2e
