// Conversion and decoding, no GL: utf82sjis on the captions, _b64decode on glyph slots.
#include <benchmark/benchmark.h>

#include <cstring>

#include "model/state.h"
#include "chart/chart.h"
#include "jtext/jtext.h"

namespace {

void BM_utf82sjis(benchmark::State& state)
{
    set_start_state();
    Caption c = caption(static_cast<CaptionId>(state.range(0)));
    char out[513];
    state.SetLabel(c.text);
    for (auto _ : state) {
        jtext::utf82sjis(c.text, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(std::strlen(c.text)));
}
BENCHMARK(BM_utf82sjis)->DenseRange(0, caption_count - 1);

// All 14 captions, the conversions of one pass.
void BM_utf82sjis_pass(benchmark::State& state)
{
    set_start_state();
    Caption copies[caption_count];
    for (int k = 0; k < caption_count; ++k)
        copies[k] = caption(static_cast<CaptionId>(k));
    char out[513];
    for (auto _ : state) {
        for (Caption& c : copies) {
            jtext::utf82sjis(c.text, out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * caption_count);
}
BENCHMARK(BM_utf82sjis_pass);

// One slot as the text drawing decodes it: the slot text straight from the store.
// Slot 0x41 ("A") holds a half-width glyph (24 characters); slot 2504, row 24 cell 87, the
// full-width glyph of the captions' "光" (44 characters).
void BM_b64decode(benchmark::State& state)
{
    const auto slot = static_cast<int>(state.range(0));
    const char* text = jtext::_bmpb64[slot];
    const auto length = static_cast<int>(std::strlen(text));
    unsigned char out[512];
    int outlen = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jtext::_b64decode(text, length, out, &outlen));
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(BM_b64decode)->ArgName("slot")->Arg(0x41)->Arg(2504);

}  // namespace
