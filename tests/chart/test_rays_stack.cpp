// The ray picture of a stack of films on a real GL (OSMesa), read back from its pixels alone: the
// rays' directions in each layer against Snell's law, the reflected and transmitted rays'
// brightness against R and T of one layer from the Airy sum written here, and a gap of air
// between two glasses past the critical angle, where the ray stops in a fading band and what
// tunnels through leaves into the far glass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>
#include <vector>

#include "chart/rays.h"
#include "model/state.h"
#include "support/offscreen.h"
#include "support/ray_pixels.h"

namespace {

using offscreen::Rgb;
using complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;
constexpr double deg = pi / 180;
constexpr double nm = 632.8;
// Where the picture promises the light meets the stack; the swatch lies right of `beside`.
constexpr int ox = 330, top = 230, beside = 650;

struct Layer {
    double n, d;
};

model::Stack stack_of(double n1, const std::vector<Layer>& layers, double n2)
{
    model::Stack s;
    s.light.index = n1;
    for (const Layer& l : layers)
        s.layers.push_back({model::Medium{complex(l.n, 0), nullptr, nullptr}, l.d});
    s.substrate.index = n2;
    return s;
}

std::vector<Rgb> picture(const model::Stack& stack, double angle, RayPolarisation light)
{
    set_start_state();
    rays_stack = &stack;
    rays_nm = nm;
    rays_angle = angle;
    rays_polarisation = light;
    offscreen::open();
    display_stack_rays();
    std::vector<Rgb> pixels = offscreen::pixels();
    rays_polarisation = RayPolarisation::unpolarised;
    return pixels;
}

using ray_pixels::at;
using ray_pixels::linear;
using ray_pixels::lit;

// The lit pixels of the rows from y0 to y1 left of the swatch, as (x, y).
std::vector<std::pair<int, int>> lit_rows(const std::vector<Rgb>& frame, int y0, int y1, int x0 = 0)
{
    std::vector<std::pair<int, int>> found;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x < beside; ++x)
            if (lit(at(frame, x, y)))
                found.emplace_back(x, y);
    return found;
}

// The angle from the normal of the line through each row's centre of lit pixels.
double fitted_angle(const std::vector<std::pair<int, int>>& pixels)
{
    double mx = 0, my = 0;
    for (const auto& p : pixels)
        mx += p.first, my += p.second;
    mx /= static_cast<double>(pixels.size()), my /= static_cast<double>(pixels.size());
    double xy = 0, yy = 0;
    for (const auto& p : pixels)
        xy += (p.first - mx) * (p.second - my), yy += (p.second - my) * (p.second - my);
    return std::atan(xy / yy) / deg;
}

double brightness(const std::vector<Rgb>& frame, const std::vector<std::pair<int, int>>& pixels)
{
    std::vector<int> values;
    for (const auto& p : pixels) {
        const Rgb c = at(frame, p.first, p.second);
        values.push_back(std::max({c.r, c.g, c.b}));
    }
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return linear(values[values.size() / 2]);
}

double step_of(double share)
{
    return share <= 0 ? 0 : std::max(1.0, std::round(share * 20)) / 20;
}

// One film between two clear media, s or p, by the Airy sum of its two faces' coefficients:
// q = sqrt(n^2 - (n1 sin)^2) with Im q >= 0 also past the critical angle, where the film's
// wave is evanescent and the sum gives what tunnels through.
double airy_reflectance(double n1, Layer film, double n2, double angle, bool p)
{
    const double along = n1 * std::sin(angle * deg);
    const auto q = [along](double n) {
        complex v = std::sqrt(complex(n * n - along * along, 0));
        return v.imag() < 0 ? -v : v;
    };
    const auto face = [&](double a, double b) {
        const complex qa = q(a), qb = q(b);
        return p ? (b * b * qa - a * a * qb) / (b * b * qa + a * a * qb) : (qa - qb) / (qa + qb);
    };
    const complex phase = std::exp(complex(0, 4 * pi * film.d / nm) * q(film.n));
    const complex r = (face(n1, film.n) + face(film.n, n2) * phase) / (1.0 + face(n1, film.n) * face(film.n, n2) * phase);
    return std::norm(r);
}

TEST(StackRays, DirectionsInEachLayerFollowSnellsLaw)
{
    const struct {
        const char* name;
        double n1;
        std::vector<Layer> layers;
        double n2, angle;
    } cases[] = {
        {"two films on glass", 1.0, {{1.38, 120}, {2.3, 80}}, 1.52, 40},
        {"three films from water", 1.33, {{2.0, 50}, {1.45, 90}, {1.7, 70}}, 1.6, 55},
        {"one film at normal incidence", 1.0, {{1.9, 100}}, 1.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const model::Stack stack = stack_of(c.n1, c.layers, c.n2);
        const std::vector<Rgb> frame = picture(stack, c.angle, RayPolarisation::s);
        const std::vector<int> rows = layer_band_rows(stack.layers);
        int y = top;
        const double along = c.n1 * std::sin(c.angle * deg);
        for (std::size_t j = 0; j <= c.layers.size(); ++j) {
            const double n = j < c.layers.size() ? c.layers[j].n : c.n2;
            const int h = j < c.layers.size() ? rows[j] : 100;
            ASSERT_GE(h, 18);
            const auto pixels = lit_rows(frame, y + 3, y + h - 3, ox - 10);
            ASSERT_GT(pixels.size(), static_cast<std::size_t>(3 * (h - 6))) << "medium " << j;
            EXPECT_NEAR(fitted_angle(pixels), std::asin(along / n) / deg, 0.6) << "medium " << j;
            y += h;
        }
    }
}

TEST(StackRays, ReflectedAndTransmittedInStepsOfTheStacksPowers)
{
    const struct {
        const char* name;
        double n1;
        Layer film;
        double n2, angle;
        RayPolarisation light;
    } cases[] = {
        {"a quarter-wave coat, s", 1.0, {1.38, 114.6}, 1.52, 30, RayPolarisation::s},
        {"a high film, p", 1.0, {2.3, 150}, 1.5, 60, RayPolarisation::p},
        {"a high film, unpolarised", 1.0, {2.3, 68.8}, 1.5, 20, RayPolarisation::unpolarised},
        {"from glass onto a low film", 1.5, {1.38, 200}, 1.0, 35, RayPolarisation::s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double rs = airy_reflectance(c.n1, c.film, c.n2, c.angle, false);
        const double rp = airy_reflectance(c.n1, c.film, c.n2, c.angle, true);
        const double R = c.light == RayPolarisation::s ? rs : c.light == RayPolarisation::p ? rp : (rs + rp) / 2;
        const model::Stack stack = stack_of(c.n1, {c.film}, c.n2);
        const std::vector<Rgb> frame = picture(stack, c.angle, c.light);
        const int substrate = top + layer_band_rows(stack.layers)[0];
        const auto reflected = lit_rows(frame, top - 120, top - 30, ox + 3);
        const auto transmitted = lit_rows(frame, substrate + 10, substrate + 100);
        ASSERT_GT(reflected.size(), 200u);
        ASSERT_GT(transmitted.size(), 200u);
        EXPECT_NEAR(brightness(frame, reflected), step_of(R), 0.004) << "R = " << R;
        EXPECT_NEAR(brightness(frame, transmitted), step_of(1 - R), 0.004) << "T = " << 1 - R;
    }
}

TEST(StackRays, AGapPastTheCriticalAngleStopsTheRayAndTunnels)
{
    const Layer gap{1.0, 200};
    const model::Stack stack = stack_of(1.52, {gap}, 1.52);
    const std::vector<Rgb> frame = picture(stack, 45, RayPolarisation::s);
    const int h = layer_band_rows(stack.layers)[0], substrate = top + h;

    // The band: as wide as promised, from half the light at the top down by the wave's
    // exp(-4 pi kappa z / lambda) through the gap's 200 nm, no ray on through it.
    const double kappa = std::sqrt(std::pow(1.52 * std::sin(45 * deg), 2) - 1);
    const auto row_of = [&](int y) { return lit_rows(frame, y, y); };
    const auto first = row_of(top + 1), last = row_of(substrate - 1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().first, ox - 60);
    EXPECT_EQ(first.back().first, ox + 60);
    EXPECT_NEAR(brightness(frame, first), step_of(0.5 * std::exp(-4 * pi * kappa * 200.0 / h / nm)), 0.004);
    EXPECT_NEAR(brightness(frame, last), step_of(0.5 * std::exp(-4 * pi * kappa * 200.0 / nm)), 0.004);
    for (int y = top + 2; y < substrate; ++y)
        EXPECT_LE(brightness(frame, row_of(y)), brightness(frame, row_of(y - 1)) + 1e-9) << "row " << y;

    // What tunnels through leaves into the far glass at 45 degrees, as bright as T.
    const double T = 1 - airy_reflectance(1.52, gap, 1.52, 45, false);
    ASSERT_GT(T, 0.05);
    ASSERT_LT(T, 0.95);
    const auto transmitted = lit_rows(frame, substrate + 10, substrate + 100);
    ASSERT_GT(transmitted.size(), 200u);
    EXPECT_NEAR(fitted_angle(transmitted), 45, 0.6);
    EXPECT_NEAR(brightness(frame, transmitted), step_of(T), 0.004) << "T = " << T;
    const auto reflected = lit_rows(frame, top - 120, top - 30, ox + 3);
    EXPECT_NEAR(brightness(frame, reflected), step_of(1 - T), 0.004);
}

}  // namespace

namespace {

// Past the substrate's critical angle nothing leaves: all the light comes back, the substrate
// holds only the evanescent band under the last layer.
TEST(StackRays, PastTheSubstratesCriticalAngleNothingLeaves)
{
    const model::Stack stack = stack_of(1.5, {{1.38, 100}}, 1.0);
    const std::vector<Rgb> frame = picture(stack, 50, RayPolarisation::p);
    const int substrate = top + layer_band_rows(stack.layers)[0];
    EXPECT_NEAR(brightness(frame, lit_rows(frame, top - 120, top - 30, ox + 3)), 1.0, 0.004);
    EXPECT_FALSE(lit_rows(frame, substrate + 1, substrate + 1).empty());
    EXPECT_TRUE(lit_rows(frame, substrate + evanescent_rows + 1, 599).empty());
}

// The bands stay readable: a few layers in proportion within their limits, many as thin equal
// bands that fit the picture.
TEST(StackRays, BandsWithinTheirLimits)
{
    const struct {
        std::vector<double> thickness;
        std::vector<int> rows;
    } cases[] = {
        {{100}, {60}},
        {{100, 100}, {60, 60}},
        {{10, 200}, {18, 60}},
        {{50, 100, 150}, {27, 53, 60}},
        {std::vector<double>(6, 80), std::vector<int>(6, 27)},
        {std::vector<double>(20, 80), std::vector<int>(20, 8)},
        {std::vector<double>(200, 80), std::vector<int>(200, 1)},
    };
    for (const auto& c : cases) {
        std::vector<model::Film> films;
        for (const double d : c.thickness)
            films.push_back({model::Medium{}, d});
        EXPECT_EQ(layer_band_rows(films), c.rows) << c.thickness.size() << " layers";
    }
}

}  // namespace
