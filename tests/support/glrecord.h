// A recording stand-in for the GL functions the program calls, for tests that must see the
// exact calls. Link it instead of a real GL.
#pragma once

#include <utility>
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

using Points = std::vector<std::pair<int, int>>;

// What one line of the plotter recorded: whether it made any call, whether the calls form one
// point group (point size 1, GL_POINTS, vertices only, end), and the points in order.
struct PointGroup {
    bool called = false;
    bool well_formed = false;
    Points points;
};
PointGroup point_group();

}  // namespace glrecord
