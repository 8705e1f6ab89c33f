// The drawing code against a GL that only counts: what the project's own code costs, with the
// GL driver's share taken out. gline on chart-sized lines, render_jstring on the captions, and
// a whole display pass.
#include <benchmark/benchmark.h>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/plotter.h"
#include "model/samples.h"
#include "glnull.h"
#include "jtext/jtext.h"

namespace {

struct Line {
    const char* name;
    int x0, y0, x1, y1;
};

// Lines of the start chart: the longest ones (the frame's edges), a tick mark, and curve
// segments, which span one or two columns.
const Line lines[] = {
    {"frame bottom edge, 541 points", 135, 570, 675, 570},
    {"frame left edge, 501 points", 135, 570, 135, 70},
    {"tick mark, 6 points", 195, 565, 195, 570},
    {"curve segment, 2 columns", 404, 540, 406, 539},
    {"last curve segment, steep", 674, 84, 675, 70},
};

void BM_gline(benchmark::State& state)
{
    const Line& l = lines[state.range(0)];
    state.SetLabel(l.name);
    glnull::reset();
    for (auto _ : state)
        gline(l.x0, l.y0, l.x1, l.y1);
    state.counters["points"] = benchmark::Counter(static_cast<double>(glnull::calls[glnull::op_vertex]),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_gline)->DenseRange(0, 4);

// The 1350 curve segments of the start chart, vertices computed beforehand with the model,
// so that only the plotter is timed.
void BM_gline_curves(benchmark::State& state)
{
    set_start_state();
    static int vx[451];
    static int vy[3][451];
    const double r0 = normal_coefficient();
    vx[0] = ixc;
    for (auto& y : vy)
        y[0] = pixel(iyc - (yscale * r0) * r0);
    for (int m = 1; m <= curve_samples; ++m) {
        sample_model(m);
        vx[m] = pixel(ixc + xscale * th);
        vy[0][m] = pixel(iyc - ((rs * rs + rp * rp) * yscale) * 0.5);
        vy[1][m] = pixel(iyc - (yscale * rs) * rs);
        vy[2][m] = pixel(iyc - (yscale * rp) * rp);
    }
    vx[450] = chart_right();
    for (auto& y : vy)
        y[450] = chart_top();
    glnull::reset();
    for (auto _ : state)
        for (const auto& y : vy)
            for (int m = 1; m <= 450; ++m)
                gline(vx[m - 1], y[m - 1], vx[m], y[m]);
    state.counters["points"] = benchmark::Counter(static_cast<double>(glnull::calls[glnull::op_vertex]),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 1350);
}
BENCHMARK(BM_gline_curves);

void BM_render_jstring(benchmark::State& state)
{
    set_start_state();
    Caption c = caption(static_cast<CaptionId>(state.range(0)));
    state.SetLabel(c.text);
    glnull::reset();
    for (auto _ : state)
        jtext::render_jstring(c.x, c.y, c.text);
    state.counters["glyphs"] = benchmark::Counter(static_cast<double>(glnull::calls[glnull::op_bitmap]),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_render_jstring)->DenseRange(0, caption_count - 1);

// The 14 captions of one pass, as the pass draws them.
void BM_render_jstring_pass(benchmark::State& state)
{
    set_start_state();
    glnull::reset();
    for (auto _ : state) {
        draw_header();
        draw_axis_labels();
        draw_legend(curve_average);
        draw_legend(curve_s);
        draw_legend(curve_p);
    }
    state.counters["glyphs"] = benchmark::Counter(static_cast<double>(glnull::calls[glnull::op_bitmap]),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_render_jstring_pass);

// A whole display pass at the start state: every model evaluation, line and glyph, with the
// GL calls counted instead of drawn.
void BM_display(benchmark::State& state)
{
    set_start_state();
    mn = static_cast<int>(state.range(0));
    glnull::reset();
    for (auto _ : state)
        display();
    const auto per_pass = [](glnull::Op op) {
        return benchmark::Counter(static_cast<double>(glnull::calls[op]), benchmark::Counter::kAvgIterations);
    };
    state.counters["points"] = per_pass(glnull::op_vertex);
    state.counters["groups"] = per_pass(glnull::op_begin);
    state.counters["glyphs"] = per_pass(glnull::op_bitmap);
}
BENCHMARK(BM_display)->ArgName("mode")->Arg(1)->Arg(2);

}  // namespace
