// A GL that draws nothing: each entry point the program calls only counts the call, so a
// benchmark linked with it times the project's own code and the bare cost of the calls.
#pragma once

namespace glnull {

enum Op { op_clear, op_color, op_point_size, op_begin, op_vertex, op_end, op_raster_pos, op_bitmap,
          op_flush, op_other, op_count };

// Calls per entry point since the last reset().
extern long calls[op_count];
void reset();

}  // namespace glnull
