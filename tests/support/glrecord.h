// A recording stand-in for the GL functions the program calls, for tests that must see the
// exact calls. Link it instead of a real GL.
#pragma once

#include <vector>

namespace glrecord {

enum Op {
    op_clear,
    op_clear_color,
    op_color,
    op_point_size,
    op_begin,
    op_vertex,
    op_end,
    op_raster_pos,
    op_bitmap,
    op_flush,
    op_viewport,
    op_load_identity,
    op_ortho,
};

struct Call {
    Op op;
    int i[4];       // integer arguments (vertex, raster position, viewport, bitmap size/advance, enum)
    double d[6];    // real arguments (colour, point size, ortho)
    unsigned char bitmap[64];  // glBitmap: the first 64 bytes of the image
};

// Everything recorded since the last clear(), in call order.
const std::vector<Call>& calls();
void clear();

}  // namespace glrecord
