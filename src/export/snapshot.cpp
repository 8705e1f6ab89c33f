// The offscreen window: an OSMesa context that takes the same set-up, reshape and display pass
// as the real window gets from GLUT.
#include "export/snapshot.h"

#include <GL/osmesa.h>

#include <cstddef>

#include "app/window.h"
#include "chart/chart.h"

namespace exporter {

std::string snapshot(int width, int height, std::vector<unsigned char>& rgb)
{
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
    if (context == nullptr)
        return "cannot create an OSMesa context";
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> rgba(count * 4);
    if (!OSMesaMakeCurrent(context, rgba.data(), GL_UNSIGNED_BYTE, width, height)) {
        OSMesaDestroyContext(context);
        return "cannot make the OSMesa context current";
    }
    OSMesaPixelStore(OSMESA_Y_UP, 0);  // row 0 is the top row, as in the window and the PNG

    // What GLUT does for the window: init once, a reshape to its size, then a display pass.
    init();
    resize(width, height);
    display();
    glFinish();

    rgb.resize(count * 3);
    for (std::size_t k = 0; k < count; ++k)
        for (std::size_t c = 0; c < 3; ++c)
            rgb[3 * k + c] = rgba[4 * k + c];
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    OSMesaDestroyContext(context);
    return "";
}

}  // namespace exporter
