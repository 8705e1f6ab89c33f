// The offscreen window: the display pass drawn into memory, as GLUT's window gets it.
#include "export/snapshot.h"

#include <GL/gl.h>

#include <cstddef>

#include "gl/osmesa_window.h"

namespace exporter {

std::string snapshot(int width, int height, std::vector<unsigned char>& rgb, void (*pass)())
{
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> rgba(count * 4);
    if (const char* problem = osmesa_window::open(rgba.data(), width, height)) {
        osmesa_window::close();
        return problem;
    }
    pass();
    glFinish();

    rgb.resize(count * 3);
    for (std::size_t k = 0; k < count; ++k)
        for (std::size_t c = 0; c < 3; ++c)
            rgb[3 * k + c] = rgba[4 * k + c];
    osmesa_window::close();
    return "";
}

}  // namespace exporter
