// Completing the -geometry option before glutInit sees it.
#include "gl/geometry.h"

#include <X11/Xutil.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// "-WIDTHxHEIGHT+X+Y" at its longest, with 32-bit values.
char completed[64];

void remove_pair(int* argc, char** argv, int at)
{
    for (int k = at; k + 2 <= *argc; ++k)
        argv[k] = argv[k + 2];
    *argc -= 2;
}

// XParseGeometry reads a width or height into an int without a check, so 4294967296 comes back
// as 0, 4294967297 as 1 and 800x-5 as a height of 2^32 - 5. True for the number at `p`, read as
// it reads one (a sign, then digits), if it is negative or beyond an int.
bool out_of_range(const char* p)
{
    if (*p == '-')
        return true;
    if (*p == '+')
        ++p;
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > INT_MAX)
            return true;
    }
    return false;
}

// Clears WidthValue or HeightValue from `mask` for a side that is zero, negative or wrapped: such
// a side counts as not given. Follows XParseGeometry's reading of "[=][W][{xX}H][{+-}X{+-}Y]".
int usable_sides(const char* geometry, int mask, unsigned int w, unsigned int h)
{
    const char* p = geometry;
    if (*p == '=')
        ++p;
    if ((mask & WidthValue) != 0) {
        if (w == 0 || out_of_range(p))
            mask &= ~WidthValue;
        while (*p >= '0' && *p <= '9')
            ++p;
    }
    if ((mask & HeightValue) != 0 && (h == 0 || out_of_range(p + 1)))
        mask &= ~HeightValue;
    return mask;
}

}  // namespace

void complete_geometry(int* argc, char** argv, int width, int height)
{
    int last = -1;
    for (int k = 1; k + 1 < *argc; ++k) {
        if (std::strcmp(argv[k], "-geometry") != 0)
            continue;
        if (last >= 0) {
            remove_pair(argc, argv, last);
            k -= 2;
        }
        last = k;
        ++k;
    }
    if (last < 0)
        return;

    int x = 0, y = 0;
    unsigned int w = 0, h = 0;
    int mask = XParseGeometry(argv[last + 1], &x, &y, &w, &h);
    // A side of zero would be a window that the X server refuses; it takes the requested size.
    mask = usable_sides(argv[last + 1], mask, w, h);
    const unsigned int largest = largest_window_side;
    if ((mask & (WidthValue | HeightValue)) == (WidthValue | HeightValue) && w <= largest && h <= largest)
        return;
    if ((mask & (AllValues | XNegative | YNegative)) == 0) {
        remove_pair(argc, argv, last);
        return;
    }
    if ((mask & WidthValue) == 0)
        w = static_cast<unsigned int>(width);
    if ((mask & HeightValue) == 0)
        h = static_cast<unsigned int>(height);
    if (w > largest)
        w = largest;
    if (h > largest)
        h = largest;
    int at = std::snprintf(completed, sizeof completed, "%ux%u", w, h);
    // GLUT places the window only when both coordinates are given. A negative one counts from
    // the right or bottom edge of the screen, and -0 is such an edge, so the sign is kept apart.
    if ((mask & (XValue | YValue)) == (XValue | YValue))
        std::snprintf(completed + at, sizeof completed - static_cast<std::size_t>(at), "%c%d%c%d",
                      (mask & XNegative) != 0 ? '-' : '+', (mask & XNegative) != 0 ? -x : x,
                      (mask & YNegative) != 0 ? '-' : '+', (mask & YNegative) != 0 ? -y : y);
    argv[last + 1] = completed;
}
