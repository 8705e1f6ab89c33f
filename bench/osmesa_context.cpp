// The image of the benchmarks' and the profiling driver's OSMesa window.
#include "osmesa_context.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gl/osmesa_window.h"

namespace bench {
namespace {

const int width = 800;
const int height = 600;

// OSMesa draws into this array after open_osmesa() has returned, so it needs static storage.
unsigned char image[width * height * 4];

}  // namespace

void open_osmesa()
{
    if (const char* problem = osmesa_window::open(image, width, height)) {
        std::fprintf(stderr, "OSMesa: %s\n", problem);
        std::abort();
    }
}

unsigned pixel_at(int x, int y)
{
    glFinish();
    // Four bytes a pixel: (675, 70) starts at (70 * 800 + 675) * 4 = 226700.
    const unsigned char* p = &image[(y * width + x) * 4];
    return static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2];
}

void wipe_image()
{
    // Without this, pending drawing could land after the memset.
    glFinish();
    std::memset(image, 0, sizeof image);
}

}  // namespace bench
