// Times one start of the program on the X display in DISPLAY, from the moment it is started to
// its first drawn frame: first_frame <program> [arguments...]. Prints four numbers, the
// milliseconds until its window was mapped and until the chart showed in it, and the program's
// resident memory then and its peak so far (KiB, VmRSS and VmHWM of /proc/PID/status); then
// ends the program. Exits 1 when the window or the chart does not show within 30 seconds.
//
// The map is seen as an event (SubstructureNotify on the root window, so nothing is polled
// until then); the chart is seen by reading the one pixel (675, 70), where every display pass
// ends in red, about every millisecond.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const char* const title = "Reflection Coefficient of Light";
const int probe_x = 675;
const int probe_y = 70;
constexpr std::chrono::seconds time_limit{30};

double ms_since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Reading a window that is not viewable yet fails with BadMatch; that only means "not yet".
int ignore_x_error(Display*, XErrorEvent*)
{
    return 0;
}

bool has_title(Display* dpy, Window w)
{
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) == 0 || name == nullptr)
        return false;
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

// Waits for the next X event for at most 10 ms; false if none came.
bool next_event(Display* dpy, XEvent* ev)
{
    if (XPending(dpy) == 0) {
        const int fd = ConnectionNumber(dpy);
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{0, 10000};
        if (select(fd + 1, &fds, nullptr, nullptr, &tv) <= 0 || XPending(dpy) == 0)
            return false;
    }
    XNextEvent(dpy, ev);
    return true;
}

// One "Name:   N kB" field of /proc/PID/status, in KiB; -1 if it cannot be read.
long status_kib(pid_t pid, const char* name)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    std::FILE* f = std::fopen(path, "r");
    if (f == nullptr)
        return -1;
    char line[256];
    long kib = -1;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            kib = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kib;
}

bool chart_drawn(Display* dpy, Window w)
{
    XImage* img = XGetImage(dpy, w, probe_x, probe_y, 1, 1, AllPlanes, ZPixmap);
    if (img == nullptr)
        return false;
    const unsigned long p = XGetPixel(img, 0, 0);
    const bool red = (p & img->red_mask) == img->red_mask && (p & img->green_mask) == 0 &&
                     (p & img->blue_mask) == 0;
    XDestroyImage(img);
    return red;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame <program> [arguments...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_error);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const Clock::time_point t0 = Clock::now();
    if (posix_spawn(&pid, argv[1], &actions, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    posix_spawn_file_actions_destroy(&actions);

    Window win = 0;
    double mapped = -1;
    while (win == 0 && Clock::now() - t0 < time_limit) {
        XEvent ev;
        if (next_event(dpy, &ev) && ev.type == MapNotify && has_title(dpy, ev.xmap.window)) {
            mapped = ms_since(t0);
            win = ev.xmap.window;
        }
    }

    double drawn = -1;
    long rss = -1;
    long peak = -1;
    while (win != 0 && Clock::now() - t0 < time_limit) {
        if (chart_drawn(dpy, win)) {
            drawn = ms_since(t0);
            rss = status_kib(pid, "VmRSS");
            peak = status_kib(pid, "VmHWM");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(dpy);
    if (drawn < 0) {
        std::fprintf(stderr, "first_frame: %s\n", win == 0 ? "no window" : "no chart in the window");
        return 1;
    }
    std::printf("%.1f %.1f %ld %ld\n", mapped, drawn, rss, peak);
    return 0;
}
