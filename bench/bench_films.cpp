// The stack of films: its coefficients for 10,000 (wavelength, angle) points, s and p, six
// layers of a coated glass with a metal among them.
#include <benchmark/benchmark.h>

#include "model/stack.h"

namespace {

void BM_stack_points(benchmark::State& state)
{
    model::Indices x;
    x.n1 = 1;
    x.layers = {1.38, 2.35, {0.06, 3.6}, 1.46, 2.1, 1.38};
    x.thickness_nm = {99.6, 58.5, 12, 94.2, 65, 80};
    x.substrate = 1.52;
    for (auto _ : state) {
        double sum = 0;
        for (int w = 0; w < 100; ++w)
            for (int a = 0; a < 100; ++a) {
                const model::StackResult r = model::stack_at(x, 380 + 4 * w, 0.9 * a);
                sum += r.Rs + r.Rp;
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_stack_points)->Unit(benchmark::kMillisecond);

}  // namespace
