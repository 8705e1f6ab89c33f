// The model: one evaluation, and the 449 samples of one curve.
#include <benchmark/benchmark.h>

#include "model/state.h"
#include "model/fresnel.h"

namespace {

// One evaluation at 45 degrees, n = 1.33; in mode 2 that is past the critical angle (48.75
// degrees) only from 48.75 on, so 30 degrees exercises the formulas there.
void BM_fresnel(benchmark::State& state)
{
    set_start_state();
    mn = static_cast<int>(state.range(0));
    th = (mn == 1) ? 45.0 : 30.0;
    for (auto _ : state) {
        fresnel();
        benchmark::DoNotOptimize(rs);
        benchmark::DoNotOptimize(rp);
    }
}
BENCHMARK(BM_fresnel)->ArgName("mode")->Arg(1)->Arg(2);

// Total reflection: the early return.
void BM_fresnel_total(benchmark::State& state)
{
    set_start_state();
    mn = 2;
    th = 60.0;
    for (auto _ : state) {
        fresnel();
        benchmark::DoNotOptimize(rs);
    }
}
BENCHMARK(BM_fresnel_total);

// The samples of one curve, as the curve forms them: 449 angles m * 0.2.
void BM_fresnel_curve(benchmark::State& state)
{
    set_start_state();
    mn = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int m = 1; m <= 449; ++m) {
            th = m * 0.2;
            fresnel();
            benchmark::DoNotOptimize(rs);
            benchmark::DoNotOptimize(rp);
        }
    }
    state.SetItemsProcessed(state.iterations() * 449);
}
BENCHMARK(BM_fresnel_curve)->ArgName("mode")->Arg(1)->Arg(2);

}  // namespace
