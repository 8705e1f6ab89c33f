// The OSMesa context of the benchmarks and the profiling driver.
#include "osmesa_context.h"

#include <GL/osmesa.h>

#include <cstdio>
#include <cstdlib>

#include "app/window.h"

namespace bench {
namespace {

const int width = 800;
const int height = 600;

OSMesaContext context = nullptr;
unsigned char image[width * height * 4];

}  // namespace

void open_osmesa()
{
    if (context == nullptr) {
        context = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
        if (context == nullptr) {
            std::fprintf(stderr, "OSMesa: cannot create a context\n");
            std::abort();
        }
    }
    if (!OSMesaMakeCurrent(context, image, GL_UNSIGNED_BYTE, width, height)) {
        std::fprintf(stderr, "OSMesa: cannot make the context current\n");
        std::abort();
    }
    OSMesaPixelStore(OSMESA_Y_UP, 0);  // row 0 of the image is the top row, as in the window
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    init();
    resize(width, height);
}

unsigned pixel_at(int x, int y)
{
    glFinish();
    const unsigned char* p = &image[(y * width + x) * 4];
    return static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2];
}

}  // namespace bench
