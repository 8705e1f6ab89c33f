// gline on any endpoints, the extremes of int included: no undefined behaviour, bounded work,
// only points inside the drawing area, the same points in the same order with the endpoints
// swapped, and within the 16-bit range exactly the pixels of the line's closed form.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "chart/plotter.h"
#include "fuzz.h"
#include "support/glrecord.h"

namespace {

using glrecord::Points;

bool inside(int x, int y)
{
    return x >= 0 && x <= 799 && y >= 0 && y <= 599;
}

struct Drawn {
    bool called = false;
    Points points;
    bool operator==(const Drawn& o) const { return called == o.called && points == o.points; }
};

Drawn draw(int x0, int y0, int x1, int y1)
{
    glrecord::clear();
    gline(x0, y0, x1, y1);
    const glrecord::PointGroup g = glrecord::point_group();
    FUZZ_CHECK(!g.called || g.well_formed);
    return Drawn{g.called, g.points};
}

bool fits16(std::int64_t v)
{
    return v >= INT16_MIN && v <= INT16_MAX;
}

std::int64_t magnitude(std::int64_t v)
{
    return v < 0 ? -v : v;
}

// The line's pixels in closed form: along the major axis from the start S (smaller x for an
// x-major line, smaller y otherwise), the minor offset is k * minor / major rounded to the
// nearest integer with exact halves toward S. Only those inside the area are kept.
Points closed_form(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    const std::int64_t dx = magnitude(x1 - x0);
    const std::int64_t dy = magnitude(y1 - y0);
    const bool x_major = dx > dy;
    if (x_major ? x0 > x1 : y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const std::int64_t major = x_major ? dx : dy;
    const std::int64_t minor = x_major ? dy : dx;
    const std::int64_t step = x_major ? (y1 > y0 ? 1 : -1) : (x1 > x0 ? 1 : -1);
    Points p;
    for (std::int64_t k = 0; k <= major; ++k) {
        const std::int64_t m = major == 0 ? 0 : (2 * k * minor + major - 1) / (2 * major);
        const std::int64_t x = x_major ? x0 + k : x0 + step * m;
        const std::int64_t y = x_major ? y0 + step * m : y0 + k;
        if (inside(static_cast<int>(x), static_cast<int>(y)))
            p.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
    return p;
}

// Input: four little-endian 32-bit coordinates x0, y0, x1, y1, then an optional byte that folds
// them into the 16-bit range (1) or around the drawing area (2), where most of the logic is.
int fold(std::int32_t v, int mode)
{
    switch (mode) {
    case 1:
        return static_cast<std::int16_t>(v);
    case 2:
        return -200 + static_cast<int>(static_cast<std::uint32_t>(v) % 1200u);
    default:
        return v;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int mode = size > 16 ? data[16] % 3 : 0;
    const int x0 = fold(fuzz::int32_at(data, size, 0), mode);
    const int y0 = fold(fuzz::int32_at(data, size, 4), mode);
    const int x1 = fold(fuzz::int32_at(data, size, 8), mode);
    const int y1 = fold(fuzz::int32_at(data, size, 12), mode);

    const Drawn forward = draw(x0, y0, x1, y1);
    const Drawn backward = draw(x1, y1, x0, y0);
    FUZZ_CHECK(forward == backward);

    const bool beside = (x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 > 799 && x1 > 799) ||
                        (y0 > 599 && y1 > 599);
    FUZZ_CHECK(forward.called == !beside);
    for (const auto& pt : forward.points)
        FUZZ_CHECK(inside(pt.first, pt.second));

    const std::int64_t dx = magnitude(std::int64_t{x1} - x0);
    const std::int64_t dy = magnitude(std::int64_t{y1} - y0);
    const bool exact = fits16(x0) && fits16(y0) && fits16(x1) && fits16(y1) && dx <= INT16_MAX &&
                       dy <= INT16_MAX;
    if (!exact) {
        FUZZ_CHECK(forward.points.empty());
        return 0;
    }
    if (inside(x0, y0) && inside(x1, y1))
        FUZZ_CHECK(static_cast<std::int64_t>(forward.points.size()) == (dx > dy ? dx : dy) + 1);
    if (!beside)
        FUZZ_CHECK(forward.points == closed_form(x0, y0, x1, y1));
    return 0;
}
