// Fitting n to a student's measurements: 10,000 values, the most the reader takes rows of, as
// 10,000 rows of Rp and as 3,334 rows of Rs, Rp and R, in both directions. Measures only.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/state.h"
#include "lab/fit.h"
#include "model/fresnel.h"

namespace {

// The model's own values at n = 1.517, every few hundredths of a degree from 1 to 89.
std::vector<lab::Measurement> rows(int count, bool all_three, int direction)
{
    set_start_state();
    en = 1.517;
    mn = direction;
    std::vector<lab::Measurement> v;
    const double none = std::nan("");
    for (int k = 0; k < count; ++k) {
        th = 1 + 88.0 * k / count;
        fresnel();
        const double s = rs * rs, p = rp * rp;
        v.push_back({th, all_three ? s : none, p, all_three ? (s + p) / 2 : none});
    }
    return v;
}

void BM_fit(benchmark::State& state)
{
    const bool all_three = state.range(0) == 3;
    const int direction = static_cast<int>(state.range(1));
    const std::vector<lab::Measurement> data = rows(all_three ? 3334 : 10000, all_three, direction);
    lab::Fit fit;
    lab::FitOptions options;
    options.direction = direction;
    for (auto _ : state) {
        const lab::Note refusal =
            lab::fit_n(data.data(), nullptr, static_cast<int>(data.size()), options, fit);
        if (refusal.text != lab::Text::none) {
            state.SkipWithError(lab::words(refusal, lab::Lang::en).c_str());
            break;
        }
        // A const reference: the writable form may pass a double through an integer register.
        const double n = fit.n;
        benchmark::DoNotOptimize(n);
    }
    state.SetLabel(lab::fit_report(fit, lab::Lang::en)[0]);
}
BENCHMARK(BM_fit)->ArgNames({"columns", "direction"})->Args({1, 1})->Args({3, 1})->Args({1, 2})->Args({3, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
