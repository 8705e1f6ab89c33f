// Prints how often the fit's stated interval holds the true n on simulated data sets, for each
// set-up of fit_coverage.h and bench_coverage.h: fit_coverage [SETS [SEED]] (500 sets, seed 1 by
// default).
#include <cstdio>
#include <cstdlib>

#include "lab/bench_coverage.h"
#include "lab/fit_coverage.h"

int main(int argc, char** argv)
{
    const int sets = argc > 1 ? std::atoi(argv[1]) : 500;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    if (sets <= 0) {
        std::fprintf(stderr, "usage: fit_coverage [SETS [SEED]]\n");
        return 2;
    }
    for (const coverage::SetUp& u : coverage::set_ups) {
        const coverage::Tally t = coverage::coverage_of(u, sets, seed);
        std::printf("%-66s n %.3f noise %.3f: %5.1f %% of %d sets (%d refused)\n", u.name, u.n, u.noise,
                    100.0 * t.held / t.sets, t.sets, t.refused);
    }
    for (const bench_coverage::SetUp& u : bench_coverage::set_ups) {
        const bench_coverage::Tally t = bench_coverage::coverage_of(u, sets, seed);
        const bool other = u.options.free_angle || u.options.n2_complex;
        std::printf("%-74s: n %5.1f %%", u.name, 100.0 * t.held / t.sets);
        if (other)
            std::printf(", %s %5.1f %%", u.options.free_angle ? "theta0" : "k", 100.0 * t.held_other / t.sets);
        std::printf(" of %d sets (%d refused)\n", t.sets, t.refused);
    }
    return 0;
}
