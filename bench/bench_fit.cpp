// Fitting n to a student's measurements: 10,000 values, the most the reader takes rows of, as
// 10,000 rows of Rp and as 3,334 rows of Rs, Rp and R, in both directions; each at distinct
// angles and as a sweep of 17 angles repeated, and in volts with a free scale. Then a logger's
// file of 10,000 rows, s and p runs in lux with the table's zero off, read and fitted with the
// zero and the scale free. And a film's thickness (and index) from a spectrum of 1,000
// wavelengths. Measures only.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "logger_file.h"
#include "model/state.h"
#include "lab/fit.h"
#include "lab/measurements.h"
#include "lab/thickness_fit.h"
#include "model/fresnel.h"

namespace {

// The model's own values at n = 1.517, every few hundredths of a degree from 1 to 89, or a sweep
// of `angles` angles over the same range repeated, times `scale`.
std::vector<lab::Measurement> rows(int count, bool all_three, int direction, int angles, double scale)
{
    set_start_state();
    en = 1.517;
    mn = direction;
    std::vector<lab::Measurement> v;
    const double none = std::nan("");
    for (int k = 0; k < count; ++k) {
        th = angles == 0 ? 1 + 88.0 * k / count : 1 + 88.0 * (k % angles) / (angles - 1);
        fresnel();
        const double s = scale * rs * rs, p = scale * rp * rp;
        v.push_back({th, all_three ? s : none, p, all_three ? (s + p) / 2 : none});
    }
    return v;
}

void BM_fit(benchmark::State& state)
{
    const bool all_three = state.range(0) == 3;
    const int direction = static_cast<int>(state.range(1));
    const int angles = static_cast<int>(state.range(2));
    const bool free_scale = state.range(3) != 0;
    const std::vector<lab::Measurement> data =
        rows(all_three ? 3334 : 10000, all_three, direction, angles, free_scale ? 2.5 : 1);
    lab::Fit fit;
    lab::FitOptions options;
    options.direction = direction;
    options.free_scale = free_scale;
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
// angles 0: every row at its own angle.
BENCHMARK(BM_fit)
    ->ArgNames({"columns", "direction", "angles", "free_scale"})
    ->Args({1, 1, 0, 0})
    ->Args({3, 1, 0, 0})
    ->Args({1, 2, 0, 0})
    ->Args({3, 2, 0, 0})
    ->Args({1, 1, 17, 0})
    ->Args({3, 2, 17, 0})
    ->Args({1, 1, 0, 1})
    ->Args({3, 2, 0, 1})
    ->Unit(benchmark::kMillisecond);

void BM_logger_fit(benchmark::State& state)
{
    const std::string text = bench::logger_file(state.range(0) != 0);
    lab::ReadOptions read;
    read.any_unit = true;
    read.s_run = "1";
    read.p_run = "2";
    lab::FitOptions options;
    options.free_scale = true;
    options.free_angle = true;
    lab::Fit fit;
    for (auto _ : state) {
        const lab::Note unread = lab::read_measurements(text.data(), text.size(), read);
        const lab::Note refusal =
            unread.text != lab::Text::none
                ? unread
                : lab::fit_n(lab::measurements, lab::measurement_lines, lab::measurement_count, options, fit);
        if (refusal.text != lab::Text::none) {
            state.SkipWithError(lab::words(refusal, lab::Lang::en).c_str());
            break;
        }
        const double n = fit.n;
        benchmark::DoNotOptimize(n);
    }
    state.SetLabel(lab::fit_report(fit, lab::Lang::en)[0] + "; " + lab::fit_report(fit, lab::Lang::en)[1]);
}
BENCHMARK(BM_logger_fit)->ArgNames({"radians"})->Args({0})->Args({1})->Unit(benchmark::kMillisecond);

// MgF2 of 1234 nm on crown glass, both with their dispersion, 1,000 wavelengths from 400 to
// 900 nm: the model's own spectrum, fitted from a start of 1000 nm (and n 1.35 with the index);
// with `back` on a slide whose back face meets air.
void BM_thickness_fit(benchmark::State& state)
{
    model::Stack stack;
    model::Film film{};
    model::film_medium("MgF2", film.medium);
    model::film_medium("crown-glass", stack.substrate);
    film.thickness_nm = 1234;
    stack.layers.push_back(film);
    stack.dispersive = true;
    stack.back = state.range(1) != 0;
    std::vector<double> nm, R;
    for (int k = 0; k < 1000; ++k) {
        nm.push_back(400 + 500.0 * k / 999);
        const model::StackResult r = model::stack_at(stack, nm.back(), 0);
        R.push_back((r.Rs + r.Rp) / 2);
    }
    lab::ThicknessOptions options;
    options.fit_index = state.range(0) != 0;
    stack.layers[0].thickness_nm = 1000;
    if (options.fit_index)
        stack.layers[0].medium = model::Medium{{1.35, 0}, nullptr, nullptr};
    lab::ThicknessFit fit;
    for (auto _ : state) {
        const std::string refusal = lab::words(lab::fit_thickness(stack, nm, R, options, fit), lab::Lang::en);
        if (!refusal.empty()) {
            state.SkipWithError(refusal.c_str());
            break;
        }
        const double d = fit.d;
        benchmark::DoNotOptimize(d);
    }
    state.SetLabel(lab::thickness_report(fit, options, lab::Lang::en)[0]);
}
BENCHMARK(BM_thickness_fit)
    ->ArgNames({"index", "back"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
