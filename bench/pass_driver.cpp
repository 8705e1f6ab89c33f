// Runs display passes on OSMesa at 800 x 600 for a profiler: pass_driver [passes] (default 20).
// The passes run inside run_passes(), so that a profiler can leave out the context's set-up and
// the first pass (docs/performance.md has the callgrind command). Prints how long the first
// pass and the others took, and the corner pixel that every pass leaves red, so a run that drew
// nothing shows.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "model/state.h"
#include "chart/chart.h"
#include "osmesa_context.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

// Not static and not inlined, so that the profiler finds it by name.
__attribute__((noinline)) void run_passes(int passes)
{
    for (int k = 0; k < passes; ++k) {
        display();
        glFinish();
    }
}

int main(int argc, char** argv)
{
    const int passes = argc > 1 ? static_cast<int>(std::strtol(argv[1], nullptr, 10)) : 20;
    const Clock::time_point t0 = Clock::now();
    bench::open_osmesa();
    set_start_state();
    const Clock::time_point t1 = Clock::now();
    // The first pass apart: the driver compiles its shaders on first use.
    display();
    glFinish();
    const Clock::time_point t2 = Clock::now();
    run_passes(passes);
    const Clock::time_point t3 = Clock::now();

    std::printf("context %.2f ms, first pass %.2f ms", ms(t1 - t0), ms(t2 - t1));
    if (passes > 0)
        std::printf(", %d more passes %.3f ms each", passes, ms(t3 - t2) / passes);
    std::printf("; pixel (675, 70) = #%06X\n", bench::pixel_at(675, 70));
    return 0;
}
