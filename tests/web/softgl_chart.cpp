// The browser edition's drawing without a browser: the program's display pass on softgl.cpp, in
// a module of its own. Linked -Bsymbolic, its GL calls reach softgl.cpp and its program state is
// its own, whatever GL (OSMesa) and state the process that loads it has.
#include "model/state.h"
#include "gl/window.h"
#include "chart/chart.h"
#include "web/softgl.h"

namespace {

bool ready = false;

}  // namespace

// The page's copy onto the canvas; here the frame stays where softgl.cpp drew it.
extern "C" void web_present(const unsigned char*, int, int) {}

// Draws n and direction as the page does and returns the frame: 800 x 600 RGBA, rows from the
// top. The first call sets up as main() and GLUT's first reshape do.
extern "C" const unsigned char* softgl_chart_draw(double n, int direction)
{
    if (!ready) {
        set_start_state();
        init();
        resize(softgl::frame_width, softgl::frame_height);
        ready = true;
    }
    en = n;
    mn = direction;
    display();
    return &softgl::frame[0][0][0];
}
