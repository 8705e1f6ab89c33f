// One OSMesa context for the process, set up as the program sets up its window.
#include "gl/osmesa_window.h"

#include <GL/osmesa.h>

#include "gl/window.h"

namespace osmesa_window {
namespace {

OSMesaContext context = nullptr;

}  // namespace

const char* open(unsigned char* rgba, int width, int height)
{
    if (context == nullptr) {
        context = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
        if (context == nullptr)
            return "cannot create an OSMesa context";
    }
    if (!OSMesaMakeCurrent(context, rgba, GL_UNSIGNED_BYTE, width, height))
        return "cannot make the OSMesa context current";
    OSMesaPixelStore(OSMESA_Y_UP, 0);  // row 0 is the top row, as in the window and the PNG

    // A context that drew before starts from the identity, as a new window does.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    init();
    resize(width, height);
    return nullptr;
}

void close()
{
    if (context == nullptr)
        return;
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    OSMesaDestroyContext(context);
    context = nullptr;
}

}  // namespace osmesa_window
