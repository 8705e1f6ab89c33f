/*
 * Keeps one image and its size as state shared by all the functions. open() must come first: it
 * sizes the image and hands its memory to OSMesa as the drawing target. The readers then finish
 * pending drawing and take colours straight from that memory.
 */
#include "support/offscreen.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gl/osmesa_window.h"

namespace offscreen {
namespace {

std::vector<unsigned char> image;
int w = 0;
int h = 0;

}  // namespace

void open(int width, int height)
{
    w = width;
    h = height;
    // Grey, so that a test sees whether the drawing cleared it.
    image.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 128);
    if (const char* problem = osmesa_window::open(image.data(), w, h)) {
        std::fprintf(stderr, "OSMesa: %s\n", problem);
        std::abort();
    }
}

Rgb at(int x, int y)
{
    glFinish();
    // Four bytes a pixel: at width 800, column 2 of row 1 starts at byte 3208.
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
