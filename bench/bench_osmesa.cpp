// The drawing code on OSMesa at 800 x 600: text drawing and a whole display pass as software
// GL really draws them. Each iteration ends with glFinish, so the time includes the
// rasterisation that glFlush only starts.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "model/state.h"
#include "chart/chart.h"
#include "jtext/jtext.h"
#include "osmesa_context.h"

namespace {

void BM_render_jstring_osmesa(benchmark::State& state)
{
    bench::open_osmesa();
    set_start_state();
    Caption c = caption(static_cast<CaptionId>(state.range(0)));
    state.SetLabel(c.text);
    glColor4f(0.7f, 0.7f, 0.7f, 1.0f);
    for (auto _ : state) {
        jtext::render_jstring(c.x, c.y, c.text);
        glFinish();
    }
}
BENCHMARK(BM_render_jstring_osmesa)->DenseRange(0, caption_count - 1);

// The pass in pieces, each iteration ending with glFinish: what the driver spends on the
// clear, on the points of the 1388 lines and on the 113 glyph bitmaps; "finish only" is the
// cost of the glFinish round trip itself.
enum Piece { piece_finish, piece_clear, piece_lines, piece_captions };

void BM_pass_piece_osmesa(benchmark::State& state)
{
    bench::open_osmesa();
    set_start_state();
    glColor4f(0.7f, 0.7f, 0.7f, 1.0f);
    const auto piece = static_cast<Piece>(state.range(0));
    const char* const names[] = {"finish only", "clear", "lines: ticks, frame, 3 curves",
                                 "captions: all 14"};
    state.SetLabel(names[piece]);
    for (auto _ : state) {
        switch (piece) {
        case piece_finish:
            break;
        case piece_clear:
            glClear(GL_COLOR_BUFFER_BIT);
            break;
        case piece_lines:
            draw_ticks();
            draw_frame();
            draw_curve(curve_average);
            draw_curve(curve_s);
            draw_curve(curve_p);
            break;
        case piece_captions:
            draw_header();
            draw_axis_labels();
            draw_legend(curve_average);
            draw_legend(curve_s);
            draw_legend(curve_p);
            break;
        }
        glFinish();
    }
}
BENCHMARK(BM_pass_piece_osmesa)
    ->DenseRange(piece_finish, piece_captions)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_display_osmesa(benchmark::State& state)
{
    bench::open_osmesa();
    set_start_state();
    mn = static_cast<int>(state.range(0));
    for (auto _ : state) {
        display();
        glFinish();
    }
    // The corner where all three curves end is red after every pass; a benchmark that drew
    // nothing would be worthless.
    if (bench::pixel_at(675, 70) != 0xFF0000)
        state.SkipWithError("the pass did not draw the chart");
}
BENCHMARK(BM_display_osmesa)
    ->ArgName("mode")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();  // the driver rasterises on threads of its own

}  // namespace
