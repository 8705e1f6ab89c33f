// The ray picture on a real GL (OSMesa), read back from its pixels alone: the rays' directions
// fitted from the lit pixels against Snell's law, their brightness against the Fresnel
// reflectances in steps of a twentieth of the light, no refracted ray past the critical angle
// but a band that fades as the evanescent wave does, a metal's light gone within its depth, and
// the right angle at Brewster's angle only within 0.05 degrees of it. The expected numbers come
// from the textbook's formulas written here, not from the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "chart/rays.h"
#include "model/state.h"
#include "support/offscreen.h"
#include "support/ray_pixels.h"
#include "support/textbook.h"

namespace {

using model::Media;
using offscreen::Rgb;

constexpr double deg = 3.14159265358979323846 / 180;
constexpr double pi = 3.14159265358979323846;

// The layout the picture promises: the point of incidence, the band's half width and the
// depth's scale.
constexpr int ox = 400, oy = 330, band = 130;
constexpr double per_wavelength = 400;

std::vector<Rgb> picture(const Media& media, double angle, RayPolarisation light = RayPolarisation::unpolarised,
                         bool marks = false)
{
    set_start_state();
    rays_media = media;
    rays_angle = angle;
    rays_polarisation = light;
    rays_polarisation_marks = marks;
    offscreen::open();
    display_rays();
    std::vector<Rgb> pixels = offscreen::pixels();
    rays_polarisation_marks = false;
    rays_polarisation = RayPolarisation::unpolarised;
    return pixels;
}

using ray_pixels::at;
using ray_pixels::linear;
using ray_pixels::lit;

struct Quadrant {
    bool right;  // x > ox, else x < ox
    bool below;  // y > oy, else y < oy
};
constexpr Quadrant incident_side{false, false}, reflected_side{true, false}, refracted_side{true, true};

// The lit pixels of a quadrant between `from` and `to` pixels from the point of incidence.
std::vector<std::pair<int, int>> lit_pixels(const std::vector<Rgb>& frame, Quadrant q, double from, double to)
{
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const int dx = x - ox, dy = y - oy;
            if ((q.right ? dx <= 0 : dx >= 0) || (q.below ? dy <= 0 : dy >= 0))
                continue;
            const double r = std::hypot(dx, dy);
            if (r >= from && r <= to && lit(at(frame, x, y)))
                found.emplace_back(dx, dy);
        }
    return found;
}

// The direction of the line that best fits the pixels (the main axis of their second moments
// about their centre), as an angle from the normal in degrees.
double fitted_angle(const std::vector<std::pair<int, int>>& pixels)
{
    double mx = 0, my = 0;
    for (const auto& p : pixels)
        mx += p.first, my += p.second;
    mx /= static_cast<double>(pixels.size());
    my /= static_cast<double>(pixels.size());
    double xx = 0, xy = 0, yy = 0;
    for (const auto& p : pixels) {
        xx += (p.first - mx) * (p.first - mx);
        xy += (p.first - mx) * (p.second - my);
        yy += (p.second - my) * (p.second - my);
    }
    // The main axis's angle from the x axis; the normal is the y axis.
    const double from_x = 0.5 * std::atan2(2 * xy, xx - yy);
    return 90 - std::fabs(from_x / deg);
}

// How far the pixels' centre lies from the line through the point of incidence at `angle`
// degrees from the normal, in pixels.
double off_line(const std::vector<std::pair<int, int>>& pixels, double angle)
{
    double mx = 0, my = 0;
    for (const auto& p : pixels)
        mx += std::fabs(p.first), my += std::fabs(p.second);
    mx /= static_cast<double>(pixels.size());
    my /= static_cast<double>(pixels.size());
    return std::fabs(mx * std::cos(angle * deg) - my * std::sin(angle * deg));
}

// The typical brightness of a ray's pixels as light, from the brightest channel.
double brightness(const std::vector<Rgb>& frame, const std::vector<std::pair<int, int>>& pixels)
{
    std::vector<int> values;
    for (const auto& p : pixels) {
        const Rgb c = at(frame, ox + p.first, oy + p.second);
        values.push_back(std::max({c.r, c.g, c.b}));
    }
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return linear(values[values.size() / 2]);
}

// The picture's step of a share: the nearest twentieth, at least one above zero.
double step_of(double share)
{
    if (share <= 0)
        return 0;
    return std::max(1.0, std::round(share * 20)) / 20;
}

struct Ray {
    const char* name;
    Media media;
    double angle;
    RayPolarisation light;
};

double share(const Ray& c, bool reflected)
{
    double s = 0, p = 0;
    textbook::reflectance(c.media.n1, c.media.n2, c.angle, s, p);
    const double r = c.light == RayPolarisation::s ? s : c.light == RayPolarisation::p ? p : (s + p) / 2;
    return reflected ? r : 1 - r;
}

const Ray rays[] = {
    {"air into glass, unpolarised", {1.0, 1.5, 0.0}, 30, RayPolarisation::unpolarised},
    {"air into glass, s", {1.0, 1.5, 0.0}, 45, RayPolarisation::s},
    {"air into glass, p", {1.0, 1.5, 0.0}, 70, RayPolarisation::p},
    {"air into diamond, s", {1.0, 2.41, 0.0}, 80, RayPolarisation::s},
    {"glass into air, unpolarised", {1.5, 1.0, 0.0}, 25, RayPolarisation::unpolarised},
    {"glass into air, just below critical", {1.5, 1.0, 0.0}, 41.5, RayPolarisation::s},
    {"water into glass, p", {1.33, 1.51, 0.0}, 60, RayPolarisation::p},
};

TEST(Rays, DirectionsFollowSnellsLaw)
{
    for (const Ray& c : rays) {
        SCOPED_TRACE(c.name);
        const std::vector<Rgb> frame = picture(c.media, c.angle, c.light);
        const auto incident = lit_pixels(frame, incident_side, 40, 220);
        const auto reflected = lit_pixels(frame, reflected_side, 40, 220);
        const auto refracted = lit_pixels(frame, refracted_side, 40, 220);
        ASSERT_GT(incident.size(), 300u);
        ASSERT_GT(reflected.size(), 300u);
        ASSERT_GT(refracted.size(), 300u);
        const double snell = std::asin(c.media.n1 / c.media.n2 * std::sin(c.angle * deg)) / deg;
        EXPECT_NEAR(fitted_angle(incident), c.angle, 0.3);
        EXPECT_NEAR(fitted_angle(reflected), c.angle, 0.3);
        EXPECT_NEAR(fitted_angle(refracted), snell, 0.3);
        EXPECT_LT(off_line(incident, c.angle), 1.0);
        EXPECT_LT(off_line(reflected, c.angle), 1.0);
        EXPECT_LT(off_line(refracted, snell), 1.0);
    }
}

TEST(Rays, BrightnessInStepsOfTheirShares)
{
    for (const Ray& c : rays) {
        SCOPED_TRACE(c.name);
        const std::vector<Rgb> frame = picture(c.media, c.angle, c.light);
        EXPECT_NEAR(brightness(frame, lit_pixels(frame, incident_side, 40, 220)), 1.0, 0.004);
        EXPECT_NEAR(brightness(frame, lit_pixels(frame, reflected_side, 40, 220)), step_of(share(c, true)), 0.004)
            << "R = " << share(c, true);
        EXPECT_NEAR(brightness(frame, lit_pixels(frame, refracted_side, 40, 220)), step_of(share(c, false)), 0.004)
            << "T = " << share(c, false);
    }
}

// s and p side by side: two thin rays in their own colours, each as bright as its own share.
TEST(Rays, BothLightsSideBySide)
{
    const Media glass{1.0, 1.5, 0.0};
    const std::vector<Rgb> frame = picture(glass, 60, RayPolarisation::both);
    double s = 0, p = 0;
    textbook::reflectance(1.0, 1.5, 60, s, p);
    int blue = 0, red = 0;
    std::vector<std::pair<int, int>> blue_pixels, red_pixels;
    for (const auto& px : lit_pixels(frame, reflected_side, 40, 220)) {
        const Rgb c = at(frame, ox + px.first, oy + px.second);
        (c.b > c.r ? blue_pixels : red_pixels).push_back(px);
        (c.b > c.r ? blue : red)++;
    }
    ASSERT_GT(blue, 200);
    ASSERT_GT(red, 200);
    EXPECT_NEAR(brightness(frame, blue_pixels), step_of(s), 0.004);
    EXPECT_NEAR(brightness(frame, red_pixels), step_of(p), 0.004);
    EXPECT_NEAR(fitted_angle(blue_pixels), 60, 0.3);
    EXPECT_NEAR(fitted_angle(red_pixels), 60, 0.3);
    // Side by side: each a little off the line through the point of incidence, s above, p below.
    for (const auto* pixels : {&blue_pixels, &red_pixels}) {
        EXPECT_GT(off_line(*pixels, 60), 0.5);
        EXPECT_LT(off_line(*pixels, 60), 3.0);
    }
}

// Past the critical angle nothing lies below the boundary but the band of the evanescent wave:
// its rows are even across it, and each row's light is half the incident light's times
// exp(-2 z / delta) in steps, delta = 1 / (2 pi sqrt(n1^2 sin^2 - n2^2)) wavelengths.
TEST(Rays, NoRefractedRayPastTheCriticalAngle)
{
    const struct {
        double n1, angle;
        bool total;
    } cases[] = {{1.5, 41.7, false}, {1.5, 41.9, true}, {1.5, 60, true}, {1.5, 89, true}, {2.41, 30, true},
                 {1.33, 48.5, false}, {1.33, 49, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n1 " << c.n1 << " at " << c.angle);
        const std::vector<Rgb> frame = picture({c.n1, 1.0, 0.0}, c.angle);
        int outside_band = 0;
        for (int y = oy + 1; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                outside_band += std::abs(x - ox) > band && lit(at(frame, x, y));
        if (!c.total) {
            EXPECT_GT(outside_band, 100) << "the refracted ray, close to the boundary";
            continue;
        }
        EXPECT_EQ(outside_band, 0);
        const double sine = c.n1 * std::sin(c.angle * deg);
        const double delta = 1 / (2 * pi * std::sqrt(sine * sine - 1));
        int rows_lit = 0;
        // The rays' own width reaches a few rows below the boundary at the point of incidence.
        for (int y = oy + 4; y < 600; ++y) {
            // The dashed lines of the normal and of the depth delta cross the band: the lit
            // pixels of a row are alike.
            Rgb first{0, 0, 0};
            for (int x = ox - band + 1; x <= ox + band; x += 10) {
                const Rgb pixel = at(frame, x, y);
                if (lit(pixel) && !lit(first))
                    first = pixel;
                if (lit(pixel)) {
                    ASSERT_EQ(pixel, first) << "row " << y << " column " << x;
                }
            }
            const double z = (y - oy) / per_wavelength;
            const double want = std::round(10 * std::exp(-2 * z / delta)) / 20;
            // Rows where the fall crosses half a step may round either way.
            const double exact = 10 * std::exp(-2 * z / delta);
            if (std::fabs(exact - std::floor(exact) - 0.5) < 0.02)
                continue;
            EXPECT_NEAR(lit(first) ? linear(std::max({first.r, first.g, first.b})) : 0.0, want, 0.004) << "row " << y;
            rows_lit += lit(first);
        }
        EXPECT_GT(rows_lit, 10);
    }
}

// A metal: the refracted light is gone within its depth, 1 / (2 pi Im(N2 cos theta_t))
// wavelengths, N2 cos theta_t by complex Snell's law here.
TEST(Rays, AMetalsLightDiesWithinItsDepth)
{
    for (const double angle : {0.0, 30.0, 60.0}) {
        SCOPED_TRACE(angle);
        const Media silver{1.0, 0.056, 4.276};
        const std::complex<double> n2(silver.n2, silver.k2);
        std::complex<double> q = n2 * std::cos(std::asin(std::sin(angle * deg) / n2));
        if (q.imag() < 0)
            q = -q;
        const double delta = 1 / (2 * pi * q.imag());
        const std::vector<Rgb> frame = picture(silver, angle);
        int deepest = 0, count = 0;
        for (int y = oy + 1; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (lit(at(frame, x, y)))
                    deepest = y - oy, ++count;
        EXPECT_GT(count, 10);
        EXPECT_LE(deepest, delta * per_wavelength + 4);
    }
}

// The right angle's mark: white pixels close to the point of incidence, only within 0.05 degrees
// of Brewster's angle, atan(n2 / n1); and there the p light's reflected ray is gone, while just
// outside it still shows, one step bright.
TEST(Rays, BrewstersRightAngleWithinItsWindowOnly)
{
    const Media cases[] = {{1.0, 1.5, 0.0}, {1.5, 1.0, 0.0}, {1.33, 1.51, 0.0}};
    for (const Media& m : cases) {
        const double brewster = std::atan(m.n2 / m.n1) / deg;
        for (const double off : {-0.2, -0.06, -0.04, 0.0, 0.03, 0.049, 0.051, 0.07, 5.0}) {
            SCOPED_TRACE(testing::Message() << "n1 " << m.n1 << " n2 " << m.n2 << " off " << off);
            const bool inside = std::fabs(off) < 0.05;
            const std::vector<Rgb> frame = picture(m, brewster + off, RayPolarisation::p);
            int white = 0;
            for (int y = oy - 30; y <= oy + 30; ++y)
                for (int x = ox - 30; x <= ox + 30; ++x)
                    white += at(frame, x, y) == Rgb{255, 255, 255};
            if (inside)
                EXPECT_GE(white, 20);
            else
                EXPECT_EQ(white, 0);
            const auto reflected = lit_pixels(frame, reflected_side, 40, 220);
            EXPECT_EQ(reflected.empty(), inside) << reflected.size() << " pixels of reflected p light";
        }
    }
}

// The polarisation marks are white, on the rays alone: with them the lit pixels are the same
// rays', less the marks' pixels, and nothing lit appears.
TEST(Rays, PolarisationMarksOnlyOnTheRays)
{
    const Media glass{1.0, 1.5, 0.0};
    for (const RayPolarisation light : {RayPolarisation::unpolarised, RayPolarisation::s, RayPolarisation::p,
                                        RayPolarisation::both}) {
        SCOPED_TRACE(static_cast<int>(light));
        const std::vector<Rgb> plain = picture(glass, 40, light), marked = picture(glass, 40, light, true);
        int marks = 0, new_light = 0;
        for (std::size_t k = 0; k < plain.size(); ++k) {
            if (plain[k] == marked[k])
                continue;
            if (marked[k] == Rgb{255, 255, 255})
                ++marks;
            else
                ++new_light;
        }
        EXPECT_GT(marks, 30);
        EXPECT_EQ(new_light, 0);
    }
}

// Unpolarised light's marks take turns, dots and strokes across the ray, the strokes reaching
// past its edges; the light reflected at Brewster's angle is s alone: dots only.
TEST(Rays, ReflectedAtBrewstersAngleIsSAlone)
{
    const Media glass{1.0, 1.5, 0.0};
    const double brewster = std::atan(1.5) / deg;
    for (const double angle : {brewster, 45.0}) {
        SCOPED_TRACE(angle);
        const std::vector<Rgb> frame = picture(glass, angle, RayPolarisation::unpolarised, true);
        // White pixels beside the reflected ray, more than its half width from its axis.
        int beside = 0;
        const double sx = std::sin(angle * deg), cy = std::cos(angle * deg);
        for (int y = oy - 220; y < oy - 20; ++y)
            for (int x = ox + 10; x < 800; ++x) {
                const double along = (x - ox) * sx - (y - oy) * cy, across = (x - ox) * cy + (y - oy) * sx;
                if (along > 20 && along < 225 && std::fabs(across) > 3.5 && std::fabs(across) < 9 &&
                    at(frame, x, y) == Rgb{255, 255, 255})
                    ++beside;
            }
        if (angle == brewster)
            EXPECT_EQ(beside, 0);
        else
            EXPECT_GT(beside, 10);
    }
}

// The picture reaches from 0 to 90 degrees: at normal incidence the rays run along the normal
// (the reflected one beside the incident), at grazing incidence along the boundary.
TEST(Rays, BothEndsOfTheRange)
{
    const std::vector<Rgb> normal = picture({1.0, 1.5, 0.0}, 0);
    int above = 0, below = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (lit(at(normal, x, y))) {
                EXPECT_LE(std::abs(x - ox), 12) << x << ", " << y;
                (y < oy ? above : below)++;
            }
    EXPECT_GT(above, 1000);
    EXPECT_GT(below, 1000);

    const std::vector<Rgb> grazing = picture({1.0, 1.5, 0.0}, 90);
    int on_boundary = 0, refracted = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (lit(at(grazing, x, y)))
                (std::abs(y - oy) <= 3 ? on_boundary : refracted)++;
    EXPECT_GT(on_boundary, 2000);
    EXPECT_EQ(refracted, 0) << "no light goes on at grazing incidence";
}

}  // namespace
