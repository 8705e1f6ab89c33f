// Entry point: the program's own options, the X display, and the window's start-up with the X
// window's guards.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "chart/chart.h"
#include "gl/start.h"
#include "gl/xwindow.h"
#include "jtext/quoted.h"

int main(int argc, char** argv)
{
    // Before glutInit, which ends the program when there is no display to open.
    const int answered = answer_own_options(argc, argv);
    if (answered >= 0)
        return answered;

    // In a line of its own, instead of freeglut's bare "failed to open display ''", and before
    // the console lines, which are for a window that opened.
    const char* const display_name = display_named(argc, argv);
    if (!display_opens(display_name)) {
        const char* const shown = display_name != nullptr ? display_name : std::getenv("DISPLAY");
        const std::string why = shown == nullptr || *shown == '\0'
                                    ? std::string("no X display (DISPLAY is not set)")
                                    : "cannot open the X display " + jtext::quoted(shown);
        std::fprintf(stderr, "reflectance: %s, so the window cannot open; reflectance-export png draws "
                             "the chart into a file without one\n", why.c_str());
        return 1;
    }

    run_window(argc, argv, display, x_window_guards);
}
