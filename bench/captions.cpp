/*
 * Holds the caption table and fills CaptionCopies from it, index for index.
 */
#include "captions.h"

#include <cstring>

namespace bench {

const Caption captions[caption_count] = {
    {"title", 9, 16, "光の反射率 (Fresnelの式)"},
    {"keys", 9, 32, "[1]: 空中→物質中  [2]: 物質中→空中"},
    {"index", 9, 48, "[↑/↓]: 屈折率 n (1.0-5.0):  n = 1.33"},
    {"100%", 99, 76, "100%"},
    {"0%", 99, 576, "  0%"},
    {"r1", 107, 310, "反"},
    {"r2", 107, 326, "射"},
    {"r3", 107, 342, "率"},
    {"0deg", 131, 588, "0°"},
    {"90deg", 667, 588, "90°"},
    {"angle", 381, 596, "入射角"},
    {"average", 153, 126, "  平均"},
    {"s", 153, 94, "⊥偏光(s偏光)"},
    {"p", 153, 110, "∥偏光(p偏光)"},
};

CaptionCopies::CaptionCopies()
{
    // At most 63 bytes are copied into the zeroed 64, so the last stays 0; the longest caption,
    // "keys", takes 48 in UTF-8.
    for (int k = 0; k < caption_count; ++k)
        std::strncpy(text[k], captions[k].text, sizeof text[k] - 1);
}

}  // namespace bench
