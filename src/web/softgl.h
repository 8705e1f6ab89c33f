// The frame in memory that the browser edition's GL calls draw into, and its way to the page.
#pragma once

#include "model/state.h"

namespace softgl {

inline constexpr int frame_width = drawing_width;
inline constexpr int frame_height = drawing_height;

// 8-bit RGBA, rows from the top, as the canvas takes them.
extern unsigned char frame[frame_height][frame_width][4];

}  // namespace softgl

// Supplied by the page (library.js): copies the frame onto the canvas.
extern "C" void web_present(const unsigned char* rgba, int width, int height);
