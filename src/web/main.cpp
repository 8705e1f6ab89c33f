// The page's entry point: the window's start-up on the canvas, which is always 800 x 600, with no
// command line and no other client that could destroy it, so there is nothing to guard.
#include "chart/chart.h"
#include "gl/start.h"

int main(int argc, char** argv)
{
    run_window(argc, argv, display, WindowGuards{});
}
