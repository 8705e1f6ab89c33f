// The drawing code against a GL that only counts: what the project's own code costs, with the
// GL driver's share taken out. gline on chart-sized lines, render_jstring on the captions, and
// a whole display pass.
#include <benchmark/benchmark.h>

#include "app/state.h"
#include "captions.h"
#include "chart/chart.h"
#include "chart/plotter.h"
#include "glnull.h"
#include "jtext/jtext.h"
#include "optics/fresnel.h"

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
    static int vx[3][451];
    static int vy[3][451];
    for (int c = 0; c < 3; ++c) {
        const double r0 = (en - 1) / (en + 1);
        vx[c][0] = ixc;
        vy[c][0] = pixel(iyc - (yscale * r0) * r0);
        for (int m = 1; m <= 449; ++m) {
            th = m * 0.2;
            fresnel();
            vx[c][m] = pixel(ixc + xscale * th);
            const double rr = c == 0 ? (rs * rs + rp * rp) * 0.5 : c == 1 ? rs * rs : rp * rp;
            vy[c][m] = pixel(iyc - yscale * rr);
        }
        vx[c][450] = chart_right();
        vy[c][450] = chart_top();
    }
    glnull::reset();
    for (auto _ : state)
        for (int c = 0; c < 3; ++c)
            for (int m = 1; m <= 450; ++m)
                gline(vx[c][m - 1], vy[c][m - 1], vx[c][m], vy[c][m]);
    state.counters["points"] = benchmark::Counter(static_cast<double>(glnull::calls[glnull::op_vertex]),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 1350);
}
BENCHMARK(BM_gline_curves);

void BM_render_jstring(benchmark::State& state)
{
    bench::CaptionCopies copies;
    const auto k = static_cast<int>(state.range(0));
    const bench::Caption& c = bench::captions[k];
    state.SetLabel(c.name);
    glnull::reset();
    for (auto _ : state)
        jtext::render_jstring(c.x, c.y, copies.text[k]);
    state.counters["glyphs"] = benchmark::Counter(static_cast<double>(glnull::calls[glnull::op_bitmap]),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_render_jstring)->DenseRange(0, bench::caption_count - 1);

// The 14 captions of one pass.
void BM_render_jstring_pass(benchmark::State& state)
{
    bench::CaptionCopies copies;
    glnull::reset();
    for (auto _ : state)
        for (int k = 0; k < bench::caption_count; ++k)
            jtext::render_jstring(bench::captions[k].x, bench::captions[k].y, copies.text[k]);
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
