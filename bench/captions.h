// The 14 captions of a display pass at the start state (n = 1.33), in the pass's order, with
// the positions the pass draws them at; copies of the chart's texts for the text benchmarks.
#pragma once

namespace bench {

struct Caption {
    const char* name;
    int x;
    int y;
    const char* text;
};

inline constexpr int caption_count = 14;
extern const Caption captions[caption_count];

// A writable copy of every caption: the text drawing takes a writable text (it cuts one of
// 511 bytes or more in place, which never happens to these).
struct CaptionCopies {
    CaptionCopies();
    char text[caption_count][64] = {};
};

}  // namespace bench
