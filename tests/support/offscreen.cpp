#include "support/offscreen.h"

#include <GL/osmesa.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/window.h"

namespace offscreen {
namespace {

OSMesaContext context = nullptr;
std::vector<unsigned char> image;
int w = 0;
int h = 0;

}  // namespace

void open(int width, int height)
{
    if (context == nullptr) {
        context = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
        if (context == nullptr) {
            std::fprintf(stderr, "OSMesa: cannot create a context\n");
            std::abort();
        }
    }
    w = width;
    h = height;
    image.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    if (!OSMesaMakeCurrent(context, image.data(), GL_UNSIGNED_BYTE, w, h)) {
        std::fprintf(stderr, "OSMesa: cannot make the context current\n");
        std::abort();
    }
    OSMesaPixelStore(OSMESA_Y_UP, 0);  // row 0 of the image is the top row, as in the window

    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    init();
    resize(w, h);
}

Rgb at(int x, int y)
{
    glFinish();
    const unsigned char* p = &image[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return Rgb{p[0], p[1], p[2]};
}

std::vector<Rgb> pixels()
{
    glFinish();
    std::vector<Rgb> out;
    out.reserve(image.size() / 4);
    for (size_t k = 0; k < image.size(); k += 4)
        out.push_back(Rgb{image[k], image[k + 1], image[k + 2]});
    return out;
}

int width()
{
    return w;
}

int height()
{
    return h;
}

}  // namespace offscreen
