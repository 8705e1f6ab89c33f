// The ray picture's pass: the boundary and the normal, the rays as bright as their shares of the
// power, the evanescent wave or a metal's absorption, the arcs of the angles, the numbers beside
// the rays, and the notes of the special angles. Fixed buffers only, as the chart's pass.
#include "chart/rays.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "chart/chart.h"
#include "chart/palette.h"
#include "chart/plotter.h"
#include "jtext/jtext.h"
#include "model/physics.h"
#include "model/csv.h"
#include "model/film_views.h"
#include "model/rays.h"
#include "model/state.h"

model::Media rays_media = {1.0, 1.5, 0.0};
double rays_angle = 45;
RayPolarisation rays_polarisation = RayPolarisation::unpolarised;
bool rays_polarisation_marks = false;
const model::Stack* rays_stack = nullptr;
double rays_nm = model::helium_neon_nm;

namespace {

constexpr double radians_per_degree = model::nearest_pi / 180.0;
constexpr int line_height = jtext::glyph_rows;
constexpr int header_bottom = 72;  // the header's lines and the notes end above this row

// A text in the captions' two languages.
struct Words {
    const char* japanese;
    const char* english;
    const char* in_use() const { return english_captions ? english : japanese; }
};

// A line of text, formatted into a buffer of its own, as the text drawing may cut it in place.
struct Line {
    char text[200];
};

// printf's own forms, which the compiler checks against the arguments.
[[gnu::format(printf, 1, 2)]] Line line(const char* format, ...)  // NOLINT(cert-dcl50-cpp)
{
    Line l{};
    va_list args;
    va_start(args, format);
    std::vsnprintf(l.text, sizeof l.text, format, args);
    va_end(args);
    return l;
}

int width_of(const Line& l)
{
    Line copy = l;
    char sjis[513];
    jtext::utf82sjis(copy.text, sjis);
    return jtext::pixels_per_byte * static_cast<int>(std::strlen(sjis));
}

void draw(int x, int y, Line l)
{
    jtext::render_jstring(x, y, l.text);
}

// A direction in the drawing area's coordinates (y down), or a point.
struct Vec {
    double x, y;
};

Vec at(Vec from, Vec direction, double distance)
{
    return {from.x + direction.x * distance, from.y + direction.y * distance};
}

int round_px(double v)
{
    return static_cast<int>(std::lround(v));
}

// The sine and cosine of an angle in degrees, exact at 0 and 90.
Vec sine_cosine(double degrees)
{
    if (degrees == 90)
        return {1, 0};
    return {std::sin(degrees * radians_per_degree), std::cos(degrees * radians_per_degree)};
}

// The sRGB encoding of a linear intensity from 0 to 1, and its inverse: a display gives out
// light in proportion to the decoded value.
double encoded(double linear)
{
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

double decoded(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

float scaled(float channel, double linear)
{
    return static_cast<float>(encoded(decoded(static_cast<double>(channel)) * linear));
}

// A ray's colour at a level of brightness: the light the display gives out is level / steps of
// the full colour's.
void use_level(const CurveColour& c, int level)
{
    const double f = static_cast<double>(level) / ray_brightness_steps;
    glColor4f(scaled(c.r, f), scaled(c.g, f), scaled(c.b, f), 1.0f);
}

// A share of the power as a level of brightness: the nearest step, at least one above zero.
int level_of(double share)
{
    if (!(share > 0))
        return 0;
    const long level = std::lround(share * ray_brightness_steps);
    return level < 1 ? 1 : static_cast<int>(level);
}

// A thick line, offsets lo to hi from its axis: across a steep line in x, across a flat one in
// y, so that every row or column of it is whole.
bool steep(Vec direction)
{
    return std::fabs(direction.y) > std::fabs(direction.x);
}

Vec across(Vec direction, int offset)
{
    return steep(direction) ? Vec{static_cast<double>(offset), 0} : Vec{0, static_cast<double>(offset)};
}

void thick_line(Vec a, Vec b, Vec direction, int lo, int hi)
{
    for (int k = lo; k <= hi; ++k) {
        const Vec d = across(direction, k);
        gline(round_px(a.x + d.x), round_px(a.y + d.y), round_px(b.x + d.x), round_px(b.y + d.y));
    }
}

// One light of the picture: its colour, its place across the ray, and its shares of the power.
struct Beam {
    const CurveColour* colour;
    int lo, hi;  // offsets across the ray
    double reflected, refracted;
    bool s_marks, p_marks;
};

// Everything the pass works out before it draws.
struct Scene {
    model::RayValues values;
    model::MediaAngles angles;
    bool at_brewster;
    Vec origin;
    Vec incident, reflected, refracted;  // directions away from the point of incidence
    Vec reflected_start;                 // the point of incidence, or beside it at small angles
    Beam beams[2];
    int beam_count;
};

int beams_of(const model::RayValues& v, bool at_brewster, Beam* beams)
{
    // Within Brewster's window no p light is reflected: gone, not one step of it.
    const double rp = at_brewster ? 0.0 : v.rp;
    const int half = ray_width / 2;
    switch (rays_polarisation) {
    case RayPolarisation::s:
        beams[0] = {&ray_colours[curve_s], -half, half, v.rs, v.ts, true, false};
        return 1;
    case RayPolarisation::p:
        beams[0] = {&ray_colours[curve_p], -half, half, rp, v.tp, false, true};
        return 1;
    case RayPolarisation::both:
        beams[0] = {&ray_colours[curve_s], -ray_thin_width, -1, v.rs, v.ts, true, false};
        beams[1] = {&ray_colours[curve_p], 1, ray_thin_width, rp, v.tp, false, true};
        return 2;
    case RayPolarisation::unpolarised:
        break;
    }
    beams[0] = {&ray_colours[curve_average], -half, half, (v.rs + rp) / 2, v.t, true, true};
    return 1;
}

Scene scene()
{
    Scene s{};
    s.values = model::ray_values(rays_media, rays_angle);
    s.angles = model::media_angles(rays_media);
    s.at_brewster = s.angles.brewster >= 0 && std::fabs(rays_angle - s.angles.brewster) <= brewster_window;
    s.origin = {ray_origin_x, ray_origin_y};
    const Vec i = sine_cosine(rays_angle);
    s.incident = {-i.x, -i.y};
    s.reflected = {i.x, -i.y};
    const Vec t = s.values.total ? Vec{0, 1} : sine_cosine(s.values.refraction);
    s.refracted = {t.x, t.y};
    s.beam_count = beams_of(s.values, s.at_brewster, s.beams);
    // At a small angle the reflected ray would lie on the incident one: beside it instead.
    const int width = s.beams[s.beam_count - 1].hi - s.beams[0].lo + 1;
    s.reflected_start = s.origin;
    if (2 * ray_length * i.x < 3 * ray_width)
        s.reflected_start.x += width + 2;
    return s;
}

// Whether any beam's reflected or refracted light is drawn at all.
bool reflected_shown(const Scene& s)
{
    for (int k = 0; k < s.beam_count; ++k)
        if (level_of(s.beams[k].reflected) > 0)
            return true;
    return false;
}

bool refracted_shown(const Scene& s)
{
    for (int k = 0; k < s.beam_count; ++k)
        if (level_of(s.beams[k].refracted) > 0)
            return true;
    return false;
}

// The polarisation marks along a beam: dots for s, short strokes across it for p, in turn
// where it has both.
void polarisation_marks(Vec start, Vec direction, double length, const Beam& beam)
{
    use_colour(white);
    const Vec axis = across(direction, (beam.lo + beam.hi) / 2);
    const Vec normal{-direction.y, direction.x};
    const double half = (beam.hi - beam.lo) / 2.0 + 3;
    // Beside an s beam, p's strokes fall between its dots.
    const double first = rays_polarisation == RayPolarisation::both && !beam.s_marks ? 33 : 20;
    for (int k = 0; first + 26 * k < length - 6; ++k) {
        const Vec c = at({start.x + axis.x, start.y + axis.y}, direction, first + 26 * k);
        const bool dot = beam.s_marks && (!beam.p_marks || k % 2 == 0);
        if (dot) {
            for (int row = -1; row <= 1; ++row)
                gline(round_px(c.x) - 1, round_px(c.y) + row, round_px(c.x) + 1, round_px(c.y) + row);
        } else {
            const Vec a = at(c, normal, -half), b = at(c, normal, half);
            gline(round_px(a.x), round_px(a.y), round_px(b.x), round_px(b.y));
        }
    }
}

// The way the light goes: a chevron across the ray halfway along it, in grey.
void draw_chevron(Vec start, Vec direction, bool inwards)
{
    const Vec way = inwards ? Vec{-direction.x, -direction.y} : direction;
    const Vec tip = at(start, direction, ray_length / 2.0 + (inwards ? -6 : 6));
    const Vec normal{-way.y, way.x};
    use_colour(light_grey);
    // Two strokes a pixel apart along the way, so that the chevron reads as one at a distance.
    for (const double shift : {0.0, -1.0}) {
        const Vec point = at(tip, way, shift), back = at(point, way, -10);
        for (const double side : {-1.0, 1.0}) {
            const Vec arm = at(back, normal, 7 * side);
            gline(round_px(point.x), round_px(point.y), round_px(arm.x), round_px(arm.y));
        }
    }
}

// A beam of `share` from `start` along `direction`; `s_only`: its light is s alone, as the
// reflected light at Brewster's angle.
void draw_beam(Vec start, Vec direction, const Beam& beam, double share, bool s_only = false)
{
    const int level = level_of(share);
    if (level == 0)
        return;
    use_level(*beam.colour, level);
    thick_line(start, at(start, direction, ray_length), direction, beam.lo, beam.hi);
    if (rays_polarisation_marks) {
        Beam marked = beam;
        marked.p_marks = marked.p_marks && !s_only;
        polarisation_marks(start, direction, ray_length, marked);
    }
}

// How deep a row lies below the boundary, in wavelengths.
double depth_of(double pixels)
{
    return pixels / pixels_per_wavelength;
}

// The evanescent wave: rows of half the incident light's level, falling as exp(-2 z / delta);
// with s and p, s on the left half and p on the right.
void draw_evanescent_band(const Scene& s)
{
    const double delta = s.values.depth;
    for (int y = ray_origin_y + 1; y < drawing_height; ++y) {
        const double fall = std::exp(-2 * depth_of(y - ray_origin_y) / delta);
        const int level = static_cast<int>(std::lround(ray_brightness_steps / 2.0 * fall));
        if (level == 0)
            break;
        const int middle = s.beam_count == 2 ? ray_origin_x : ray_origin_x + band_half_width;
        use_level(*s.beams[0].colour, level);
        gline(ray_origin_x - band_half_width, y, middle, y);
        if (s.beam_count == 2) {
            use_level(*s.beams[1].colour, level);
            gline(middle + 1, y, ray_origin_x + band_half_width, y);
        }
    }
}

// A metal's refracted light: its share at the boundary, falling as exp(-2 z / delta) with its
// depth z, at least one step down to delta; each run of one level one thick line.
void draw_absorbed_beam(const Scene& s, const Beam& beam)
{
    const double delta = s.values.depth, cosine = s.refracted.y;
    int run_level = -1;
    double run_start = 0;
    for (int d = 0; d <= ray_length + 1; ++d) {
        const double z = depth_of(d * cosine);
        int level = 0;
        if (d <= ray_length && beam.refracted > 0) {
            level = static_cast<int>(std::lround(ray_brightness_steps * beam.refracted * std::exp(-2 * z / delta)));
            if (level == 0 && z <= delta)
                level = 1;
        }
        if (level != run_level) {
            if (run_level > 0) {
                use_level(*beam.colour, run_level);
                thick_line(at(s.origin, s.refracted, run_start), at(s.origin, s.refracted, d - 1), s.refracted,
                           beam.lo, beam.hi);
            }
            run_level = level, run_start = d;
        }
    }
}

// The depth delta as text: three figures, or whole wavelengths when it is longer.
Line depth_text(double delta)
{
    if (std::isinf(delta))
        return line("∞");
    return delta < 100 ? line("%.3g", delta) : line("%.0f", delta);
}

// A dashed line across medium 2 at the depth delta, from x0 to x1, labelled "δ" at its right
// end, or with `left` at its left, away from a metal's refracted light and its label.
void draw_depth_line(double delta, int x0, int x1, bool left = false)
{
    const double y = ray_origin_y + delta * pixels_per_wavelength;
    if (!(y < drawing_height - 1))
        return;
    use_colour(light_grey);
    const int row = round_px(y);
    for (int x = x0; x <= x1; x += 8)
        gline(x, row, x + 3 < x1 ? x + 3 : x1, row);
    draw(left ? x0 - 6 - 2 * jtext::pixels_per_byte : x1 + 6, row + 6, line("δ"));
}

// The text box beside a point on the side (nx, ny) points to: left-aligned to its right,
// right-aligned to its left, centred between; likewise above and below. Kept inside the picture
// below the header. Returns the box's left column and top row.
Vec box_beside(Vec p, Vec side, int width, int lines)
{
    const int height = lines * line_height;
    double x = side.x > 0.3 ? p.x : side.x < -0.3 ? p.x - width : p.x - width / 2.0;
    double y = side.y > 0.3 ? p.y : side.y < -0.3 ? p.y - height : p.y - height / 2.0;
    x = x < 4 ? 4 : x > drawing_width - 4 - width ? drawing_width - 4 - width : x;
    y = y < header_bottom ? header_bottom : y > drawing_height - 2 - height ? drawing_height - 2 - height : y;
    return {x, y};
}

void draw_box(Vec top_left, const Line* lines, int count)
{
    for (int k = 0; k < count; ++k)
        draw(round_px(top_left.x), round_px(top_left.y) + (line_height - 1) + line_height * k, lines[k]);
}

int widest(const Line* lines, int count)
{
    int w = 0;
    for (int k = 0; k < count; ++k) {
        const int lw = width_of(lines[k]);
        w = lw > w ? lw : w;
    }
    return w;
}

// A ray's label: its name, then its shares, beside the ray at `distance` from `start`: on the
// side away from the normal (`outer`), or, where the box would reach across the boundary, on
// the normal's side, so that it stays in the ray's medium.
void draw_ray_label(Vec start, Vec direction, Vec outer, double distance, const Line* lines, int count)
{
    const bool below = direction.y > 0;
    const int width = widest(lines, count), height = count * line_height;
    Vec box{0, 0};
    for (const double side : {1.0, -1.0}) {
        const Vec way{side * outer.x, side * outer.y};
        box = box_beside(at(at(start, direction, distance), way, ray_width + 8), way, width, count);
        if (below ? box.y >= ray_origin_y + 3 : box.y + height <= ray_origin_y - 3)
            break;
    }
    draw_box(box, lines, count);
}

// The lines of a ray's shares, "R = 9.20%" or "Rs = …" and "Rp = …".
int beam_share_lines(const Beam* beams, int beam_count, char letter, bool reflected, Line* out)
{
    int count = 0;
    for (int k = 0; k < beam_count; ++k) {
        const Beam& b = beams[k];
        const char* which = rays_polarisation == RayPolarisation::unpolarised ? ""
                            : b.colour == &ray_colours[curve_s]                ? "s"
                                                                               : "p";
        out[count++] = line("%c%s = %.2f%%", letter, which, 100 * (reflected ? b.reflected : b.refracted));
    }
    return count;
}

int share_lines(const Scene& s, char letter, bool reflected, Line* out)
{
    return beam_share_lines(s.beams, s.beam_count, letter, reflected, out);
}

// An arc of radius r from the normal (up or down, `down`) to a ray on the left or right side, and
// the angle's name and value beside it: inside the arc where it is wide enough, else beyond the
// ray.
void draw_arc(double degrees, bool right, bool down, const char* name)
{
    constexpr double r = 56;
    const double sx = right ? 1 : -1, sy = down ? 1 : -1;
    use_colour(grey);
    const int pieces = degrees > 0 ? static_cast<int>(std::ceil(degrees / 3)) : 0;
    Vec previous{ray_origin_x, ray_origin_y + sy * r};
    for (int k = 1; k <= pieces; ++k) {
        const Vec sc = sine_cosine(degrees * k / pieces);
        const Vec p{ray_origin_x + sx * r * sc.x, ray_origin_y + sy * r * sc.y};
        gline(round_px(previous.x), round_px(previous.y), round_px(p.x), round_px(p.y));
        previous = p;
    }
    use_colour(light_grey);
    const Line lines[2] = {line("%s", name), line("%.2f°", degrees)};
    const double w = widest(lines, 2);
    // The nearest place on the middle of the arc's angle where the two lines clear the normal and
    // the ray; for a small angle, which leaves no room there, beyond the ray, well away from the
    // boundary, so that it never reads as the angle to the boundary.
    const Vec ray = sine_cosine(degrees), middle = sine_cosine(degrees / 2);
    Vec centre{0, 0};
    bool inside = false;
    for (int rho = 64; rho <= 200 && !inside; rho += 4) {
        centre = {ray_origin_x + sx * rho * middle.x, ray_origin_y + sy * rho * middle.y};
        inside = true;
        for (const double cx : {-w / 2, w / 2})
            for (const double cy : {-double(line_height), double(line_height)}) {
                const double x = (centre.x + cx - ray_origin_x) * sx, y = (centre.y + cy - ray_origin_y) * sy;
                // Past the normal (x), beside the ray (its distance on the normal's side), on
                // the medium's own side of the boundary (y) and outside the arc.
                inside = inside && x >= 4 && y >= 4 && y * ray.x - x * ray.y >= ray_width / 2.0 + 5 &&
                         std::hypot(x, y) >= r + 4;
            }
    }
    if (!inside) {
        const Vec beyond = sine_cosine(degrees + 28);
        centre = {ray_origin_x + sx * 80 * beyond.x, ray_origin_y + sy * 80 * beyond.y};
    }
    for (int k = 0; k < 2; ++k)
        draw(round_px(centre.x - width_of(lines[k]) / 2.0), round_px(centre.y) - 1 + line_height * k, lines[k]);
}

// An index as a user reads it: up to four decimals, no trailing zeros.
Line index_text(double n)
{
    Line l = line("%.4f", n);
    char* end = l.text + std::strlen(l.text);
    while (end > l.text && end[-1] == '0')
        *--end = '\0';
    if (end > l.text && end[-1] == '.')
        end[-1] = '\0';
    return l;
}

// A named medium's name in the captions' language, the English one with blanks for hyphens.
Line medium_name(const model::NamedMedium& m)
{
    Line name = line("%s", english_captions ? m.name : m.japanese);
    for (char* c = name.text; *c != '\0'; ++c)
        *c = *c == '-' ? ' ' : *c;
    return name;
}

// A medium's name on its side of the boundary: air, a named medium, or its index alone.
Line medium_text(double n, double k, int side)
{
    const Line index = index_text(n);
    if (k > 0)
        for (const model::NamedMedium& m : model::named_media)
            if (m.n == n && m.k == k) {
                const Line kt = index_text(k), name = medium_name(m);
                return line("%s  N%d = %s + %si", name.text, side, index.text, kt.text);
            }
    if (k > 0) {
        const Line kt = index_text(k);
        return line("N%d = %s + %si", side, index.text, kt.text);
    }
    if (n == 1)
        return line("%s  n%d = 1", english_captions ? "air" : "空気", side);
    for (const model::NamedMedium& m : model::named_media)
        if (m.n == n && m.k == 0) {
            const Line name = medium_name(m);
            return line("%s  n%d = %s", name.text, side, index.text);
        }
    return line("n%d = %s", side, index.text);
}

// The light of the picture in words, by RayPolarisation.
const Words light[] = {{"自然光 (偏光していない光)", "unpolarised light"},
                       {"s偏光 (⊥)", "s-polarised light (⊥)"},
                       {"p偏光 (∥)", "p-polarised light (∥)"},
                       {"s偏光 (青) と p偏光 (赤)", "s-polarised (blue) and p-polarised (red)"}};

void draw_header(const Scene& s)
{
    static const Words title{"光線の図: 境界面での反射と屈折", "Rays at a boundary: reflection and refraction"};
    use_colour(light_grey);
    draw(9, 16, line("%s", title.in_use()));
    const Line n1 = index_text(rays_media.n1), n2 = index_text(rays_media.n2), k2 = index_text(rays_media.k2);
    draw(9, 32,
         rays_media.k2 > 0 ? line("n1 = %s → N2 = %s + %si", n1.text, n2.text, k2.text)
                           : line("n1 = %s → n2 = %s", n1.text, n2.text));
    draw(9, 48,
         line("%s θi = %.2f°   %s", english_captions ? "angle of incidence" : "入射角", rays_angle,
              light[static_cast<int>(rays_polarisation)].in_use()));

    use_colour(white);
    const Line depth = depth_text(s.values.depth);
    if (s.values.total)
        draw(9, 64,
             english_captions ? line("Total internal reflection: no refracted ray; the evanescent wave reaches δ = %sλ",
                                     depth.text)
                              : line("全反射: 屈折光はない。エバネッセント波の侵入長 δ = %sλ", depth.text));
    else if (s.values.absorbed)
        draw(9, 64,
             english_captions ? line("A metal: the light that enters is absorbed within δ = %sλ", depth.text)
                              : line("金属: 入った光は侵入長 δ = %sλ のうちに吸収される", depth.text));
    else if (s.at_brewster)
        draw(9, 64,
             english_captions ? line("Brewster's angle θB = %.2f°: no p-polarised light is reflected", s.angles.brewster)
                              : line("ブルースター角 θB = %.2f°: p偏光は反射しない", s.angles.brewster));
}

// The denser medium, or a metal, shaded dark grey: rows of the plotter across its side.
void draw_denser_medium()
{
    const model::Media& m = rays_media;
    if (m.k2 == 0 && m.n1 == m.n2)
        return;
    const bool below = m.k2 > 0 || m.n2 > m.n1;
    use_colour(shade);
    for (int y = below ? ray_origin_y + 1 : 0; y < (below ? drawing_height : ray_origin_y); ++y)
        gline(0, y, drawing_width - 1, y);
}

// The boundary across the picture, the normal dashed through the point of incidence, and each
// medium's name on its side.
void draw_boundary()
{
    use_colour(grey);
    gline(0, ray_origin_y, drawing_width - 1, ray_origin_y);
    const int top = ray_origin_y - ray_length - 12, bottom = ray_origin_y + ray_length + 12;
    for (int y = top; y <= bottom; y += 10)
        gline(ray_origin_x, y, ray_origin_x, y + 5 < bottom ? y + 5 : bottom);
    use_colour(light_grey);
    draw(12, ray_origin_y - 8, medium_text(rays_media.n1, 0, 1));
    draw(12, ray_origin_y + 24, medium_text(rays_media.n2, rays_media.k2, 2));
}

// The media's own angles at the bottom left.
void draw_readout(const Scene& s)
{
    Line lines[3];
    int count = 0;
    if (s.angles.brewster >= 0)
        lines[count++] = line("θB = %.2f° (%s)", s.angles.brewster, english_captions ? "Brewster" : "ブルースター角");
    if (s.angles.critical >= 0)
        lines[count++] = line("θc = %.2f° (%s)", s.angles.critical, english_captions ? "critical" : "臨界角");
    if (s.angles.principal >= 0)
        lines[count++] = line("θp = %.2f° (%s)", s.angles.principal, english_captions ? "principal" : "主入射角");
    use_colour(light_grey);
    if (count > 0)
        draw_box({12, static_cast<double>(drawing_height - 6 - line_height * count)}, lines, count);
}

// The right angle between the reflected and the refracted ray at Brewster's angle.
void draw_right_angle(const Scene& s)
{
    constexpr double side = 16;
    const Vec a = at(s.origin, s.reflected, side), c = at(s.origin, s.refracted, side);
    const Vec b = at(a, s.refracted, side);
    use_colour(white);
    gline(round_px(a.x), round_px(a.y), round_px(b.x), round_px(b.y));
    gline(round_px(b.x), round_px(b.y), round_px(c.x), round_px(c.y));
}

}  // namespace

void display_rays()
{
    glClear(GL_COLOR_BUFFER_BIT);
    const Scene s = scene();
    draw_denser_medium();
    draw_header(s);
    draw_boundary();

    // The light: what goes on into medium 2 first, the incident ray last, on top at the point of
    // incidence.
    if (s.values.total)
        draw_evanescent_band(s);
    for (int k = 0; k < s.beam_count; ++k) {
        const Beam& b = s.beams[k];
        if (s.values.absorbed) {
            draw_absorbed_beam(s, b);
        } else if (!s.values.total) {
            draw_beam(s.origin, s.refracted, b, b.refracted);
        }
        draw_beam(s.reflected_start, s.reflected, b, b.reflected, s.at_brewster);
        draw_beam(s.origin, s.incident, b, 1.0);
    }
    draw_chevron(s.origin, s.incident, true);
    if (reflected_shown(s))
        draw_chevron(s.reflected_start, s.reflected, false);
    if (!s.values.total && !s.values.absorbed && refracted_shown(s))
        draw_chevron(s.origin, s.refracted, false);

    // The arcs and the special angles' marks.
    draw_arc(rays_angle, false, false, "θi");
    draw_arc(rays_angle, true, false, "θr");
    if (!s.values.total)
        draw_arc(s.values.refraction, true, true, "θt");
    if (s.at_brewster)
        draw_right_angle(s);
    if (s.values.total) {
        draw_depth_line(s.values.depth, ray_origin_x - band_half_width, ray_origin_x + band_half_width);
        use_colour(light_grey);
        draw(ray_origin_x + band_half_width + 20, ray_origin_y + 24,
             line("%s", english_captions ? "evanescent wave" : "エバネッセント波"));
    } else if (s.values.absorbed) {
        draw_depth_line(s.values.depth, ray_origin_x - 80, ray_origin_x + 60, true);
    }

    // The rays' names and shares.
    use_colour(light_grey);
    Line lines[3];
    const double label_at = 0.62 * ray_length;
    lines[0] = line("%s", english_captions ? "incident" : "入射光");
    draw_ray_label(s.origin, s.incident, {s.incident.y, -s.incident.x}, label_at, lines, 1);
    lines[0] = line("%s", english_captions ? "reflected" : "反射光");
    const int reflected_lines = 1 + share_lines(s, 'R', true, lines + 1);
    draw_ray_label(s.reflected_start, s.reflected, {-s.reflected.y, s.reflected.x}, label_at, lines, reflected_lines);
    if (!s.values.total && refracted_shown(s)) {
        lines[0] = line("%s", english_captions ? (s.values.absorbed ? "absorbed" : "refracted")
                                               : (s.values.absorbed ? "吸収される光" : "屈折光"));
        const int refracted_lines = 1 + share_lines(s, 'T', false, lines + 1);
        draw_ray_label(s.origin, s.refracted, {s.refracted.y, -s.refracted.x}, label_at, lines, refracted_lines);
    }
    draw_readout(s);
    glFlush();
}

std::vector<int> layer_band_rows(const std::vector<model::Film>& layers)
{
    const int count = static_cast<int>(layers.size());
    std::vector<int> rows(layers.size(), 0);
    if (count > layers_labelled_most) {
        std::fill(rows.begin(), rows.end(), std::max(1, layers_rows / count));
        return rows;
    }
    double total = 0;
    for (const model::Film& f : layers)
        total += f.thickness_nm;
    for (std::size_t j = 0; j < layers.size(); ++j) {
        const double share = total > 0 ? layers[j].thickness_nm / total : 1.0 / count;
        rows[j] = std::clamp(static_cast<int>(std::lround(layers_rows * share)), layer_rows_lowest, layer_rows_highest);
    }
    return rows;
}

namespace {

// Everything the stack's pass works out before it draws.
struct StackScene {
    model::Indices x;
    model::StackResult r;
    std::vector<model::MediumRay> media;  // the layers, the substrate, and beyond a back face
    std::vector<int> rows;                // the layers' bands
    Beam beams[2];
    int beam_count;
    double R, T, A;
};

StackScene stack_scene()
{
    StackScene s{};
    s.x = model::indices_at(*rays_stack, rays_nm);
    s.r = model::stack_at(s.x, rays_nm, rays_angle);
    s.media = model::stack_rays(s.x, rays_angle);
    s.rows = layer_band_rows(rays_stack->layers);
    model::RayValues v{};
    v.rs = s.r.Rs, v.rp = s.r.Rp, v.ts = s.r.Ts, v.tp = s.r.Tp;
    v.t = (v.ts + v.tp) / 2;
    s.beam_count = beams_of(v, false, s.beams);
    s.R = (s.r.Rs + s.r.Rp) / 2, s.T = (s.r.Ts + s.r.Tp) / 2;
    s.A = 1 - s.R - s.T;
    s.A = std::fabs(s.A) < 1e-12 ? 0.0 : s.A;
    return s;
}

// A medium of the stack: its name in the captions' language, or air, and its index.
Line stack_medium_text(const model::Medium& m, std::complex<double> n)
{
    const Line nt = index_text(n.real()), kt = index_text(n.imag());
    const Line index = n.imag() >= model::clear_k ? line("N = %s + %si", nt.text, kt.text) : line("n = %s", nt.text);
    const char* name = m.name;
    for (int k = 0; name != nullptr && !english_captions && k < model::film_medium_count; ++k)
        if (std::strcmp(model::film_media[k].name, m.name) == 0)
            name = model::film_media[k].japanese;
    if (name == nullptr && n == 1.0)
        name = english_captions ? "air" : "空気";
    return name == nullptr ? index : line("%s  %s", name, index.text);
}

// A medium's band in a grey that grows with its index, darker than any ray.
void shade_band(std::complex<double> n, int top, int bottom)
{
    const float g = static_cast<float>(std::clamp(0.12 * (n.real() - 1), 0.0, 0.3));
    use_colour({g, g, g});
    for (int y = std::max(top, 0); y <= std::min(bottom, drawing_height - 1); ++y)
        gline(0, y, drawing_width - 1, y);
}

// A layer of the group's repeated period: the same medium and thickness.
bool same_film(const model::Film& a, const model::Film& b)
{
    return a.medium.index == b.medium.index && a.medium.table == b.medium.table &&
           a.medium.factor == b.medium.factor && a.thickness_nm == b.thickness_nm;
}

// Many layers as one group: "(TiO2 60 nm, MgF2 110 nm) × 10", or their count.
Line group_text(const std::vector<model::Film>& layers, const model::Indices& x)
{
    const std::size_t count = layers.size();
    for (std::size_t period = 1; period <= 3; ++period) {
        if (count % period != 0)
            continue;
        bool repeats = true;
        for (std::size_t j = period; j < count && repeats; ++j)
            repeats = same_film(layers[j], layers[j % period]);
        if (!repeats)
            continue;
        std::string text = "(";
        for (std::size_t j = 0; j < period; ++j) {
            const Line m = stack_medium_text(layers[j].medium, x.layers[j]);
            text += (j > 0 ? ", " : "") + std::string(m.text) + " " + model::decimal_text(layers[j].thickness_nm) + " nm";
        }
        return line("%s) × %zu", text.c_str(), count / period);
    }
    return line(english_captions ? "%zu layers" : "%zu層", count);
}

// The evanescent wave from where a ray stopped: rows falling from half the incident light's
// level by `fall(row)`, s on the left and p on the right where both are shown.
template <class Fall>
void evanescent_band(const StackScene& s, int x, int top, int rows, Fall fall)
{
    for (int row = 0; row < rows; ++row) {
        const int level = static_cast<int>(std::lround(ray_brightness_steps / 2.0 * fall(row)));
        if (level == 0)
            break;
        for (int k = 0; k < s.beam_count; ++k) {
            const int lo = s.beam_count == 2 && k == 1 ? x + 1 : x - evanescent_half_width;
            const int hi = s.beam_count == 2 && k == 0 ? x : x + evanescent_half_width;
            use_level(*s.beams[k].colour, level);
            gline(lo, top + 1 + row, hi, top + 1 + row);
        }
    }
}

// A straight piece of a beam at `level`, from `a` along `direction` for `length` pixels.
void beam_piece(Vec a, Vec direction, double length, const Beam& beam, int level, bool marks = false)
{
    if (level <= 0)
        return;
    use_level(*beam.colour, level);
    thick_line(a, at(a, direction, length), direction, beam.lo, beam.hi);
    if (marks && rays_polarisation_marks)
        polarisation_marks(a, direction, length, beam);
}

// Down through the stack from the point of incidence: the rays in each layer, the evanescent
// bands, the substrate and beyond; returns where the light leaves and its direction, or false
// when none leaves.
bool draw_stack_light(const StackScene& s, Vec& leaves, Vec& way)
{
    const int half = ray_brightness_steps / 2;
    double x = stack_origin_x;
    int top = stack_top_y;
    bool tunnelled = false;
    const std::size_t layers = s.rows.size();
    for (std::size_t j = 0; j <= layers; ++j) {
        const model::MediumRay& m = s.media[j];
        const bool last = j == layers && !rays_stack->back;
        const int rows = j < layers ? s.rows[j] : rays_stack->back ? back_slab_height : evanescent_rows;
        if (m.evanescent) {
            const double nm = rays_nm, decay = m.decay;
            const double d = j < layers ? rays_stack->layers[j].thickness_nm : 0;
            // A layer fades through its real thickness, a substrate at the two media's scale.
            evanescent_band(s, round_px(x), top, rows, [&](int row) {
                const double z_nm = j < layers ? d * (row + 1) / rows : (row + 1) / pixels_per_wavelength * nm;
                return std::exp(-4 * model::nearest_pi * decay * z_nm / nm);
            });
            if (j == layers)
                return false;
            tunnelled = true;
            top += rows;
            continue;
        }
        const Vec dir = sine_cosine(m.angle);
        const double length = last ? stack_ray_length : rows / dir.y;
        for (int k = 0; k < s.beam_count; ++k) {
            const Beam& b = s.beams[k];
            const int level = last || tunnelled ? level_of(b.refracted) : half;
            beam_piece({x, static_cast<double>(top)}, dir, length, b, level, last);
        }
        if (last) {
            leaves = {x, static_cast<double>(top)}, way = dir;
            return true;
        }
        x += rows * dir.x / dir.y;
        top += rows;
    }
    // Beyond the back face.
    const model::MediumRay& m = s.media[layers + 1];
    if (m.evanescent)
        return false;
    const Vec dir = sine_cosine(m.angle);
    for (int k = 0; k < s.beam_count; ++k)
        beam_piece({x, static_cast<double>(top)}, dir, stack_ray_length, s.beams[k], level_of(s.beams[k].refracted),
                   true);
    leaves = {x, static_cast<double>(top)}, way = dir;
    return true;
}

// The bands' shades, boundaries and labels: the medium and thickness at the left, the light's
// angle at the right; many layers as one group.
void draw_stack_media(const StackScene& s)
{
    const std::vector<model::Film>& films = rays_stack->layers;
    int top = stack_top_y;
    shade_band(s.x.n1, 0, stack_top_y - 1);
    for (std::size_t j = 0; j < films.size(); ++j) {
        shade_band(s.x.layers[j], top + 1, top + s.rows[j] - 1);
        top += s.rows[j];
    }
    const int substrate_top = top;
    shade_band(s.x.substrate, top + 1, rays_stack->back ? top + back_slab_height - 1 : drawing_height - 1);
    if (rays_stack->back)
        shade_band(s.x.beyond, top + back_slab_height + 1, drawing_height - 1);

    use_colour(grey);
    top = stack_top_y;
    gline(0, top, drawing_width - 1, top);
    // Many thin layers show by their shades alone, the group's faces as lines.
    const bool labelled = static_cast<int>(films.size()) <= layers_labelled_most;
    for (std::size_t j = 0; j < films.size(); ++j) {
        top += s.rows[j];
        if (labelled || j + 1 == films.size())
            gline(0, top, drawing_width - 1, top);
    }
    if (rays_stack->back)
        gline(0, top + back_slab_height, drawing_width - 1, top + back_slab_height);
    for (int y = stack_top_y - stack_ray_length - 12; y <= stack_top_y + stack_ray_length + 12; y += 10)
        gline(stack_origin_x, y, stack_origin_x, y + 5);

    use_colour(light_grey);
    draw(12, stack_top_y - 8, stack_medium_text(rays_stack->light, s.x.n1));
    top = stack_top_y;
    for (std::size_t j = 0; labelled && j < films.size(); ++j) {
        const int baseline = top + s.rows[j] / 2 + line_height / 2 - 2;
        const Line m = stack_medium_text(films[j].medium, s.x.layers[j]);
        draw(12, baseline, line("%s  %s nm", m.text, model::decimal_text(films[j].thickness_nm).c_str()));
        const model::MediumRay& r = s.media[j];
        draw(600, baseline,
             r.evanescent ? line("%s", english_captions ? "evanescent" : "エバネッセント波") : line("θ = %.2f°", r.angle));
        top += s.rows[j];
    }
    // The group's label beneath it, clear of its stripes.
    const int below = labelled ? 0 : line_height;
    if (!labelled)
        draw(12, substrate_top + 24, group_text(films, s.x));
    const model::MediumRay& sub = s.media[films.size()];
    const Line substrate = stack_medium_text(rays_stack->substrate, s.x.substrate);
    draw(12, substrate_top + 24 + below, line("%s  (%s)", substrate.text, english_captions ? "substrate" : "基板"));
    draw(600, substrate_top + 24,
         sub.evanescent ? line("%s", english_captions ? "evanescent" : "エバネッセント波") : line("θ = %.2f°", sub.angle));
    if (rays_stack->back) {
        const int back = substrate_top + back_slab_height;
        const model::MediumRay& beyond = s.media[films.size() + 1];
        draw(12, back + 24, stack_medium_text(rays_stack->beyond, s.x.beyond));
        if (!beyond.evanescent)
            draw(600, back + 24, line("θ = %.2f°", beyond.angle));
    }
}

void draw_stack_header(const StackScene& s)
{
    static const Words title{"光線の図: 薄膜の積層での反射と透過", "Rays through a stack of thin films"};
    use_colour(light_grey);
    draw(9, 16, line("%s", title.in_use()));
    const Line nm = line("%s", model::decimal_text(rays_nm).c_str());
    draw(9, 32,
         line("λ = %s nm   %s θi = %.2f°   %s", nm.text, english_captions ? "angle of incidence" : "入射角", rays_angle,
              light[static_cast<int>(rays_polarisation)].in_use()));
    const std::size_t count = rays_stack->layers.size();
    draw(9, 48, english_captions ? line("%zu layer%s%s", count, count == 1 ? "" : "s",
                                        rays_stack->back ? ", with the back face" : "")
                                 : line("%zu層%s", count, rays_stack->back ? "、基板の裏面あり" : ""));
    use_colour(white);
    draw(9, 64,
         line("R = %.2f%%   T = %.2f%%   A = %.2f%% (%s)", 100 * s.R, 100 * s.T, 100 * s.A,
              english_captions ? "absorbed in the layers" : "層で吸収"));
}

// The colour of the white light the stack reflects, as a swatch at the top right.
void draw_swatch()
{
    model::Colour c{};
    std::string why;
    if (!model::film_colour(*rays_stack, rays_angle, false, c, why))
        return;
    const Line caption = line("%s", english_captions ? "reflected colour" : "反射光の色");
    use_colour(light_grey);
    draw(780 - width_of(caption), 80, caption);
    const auto channel = [&c](int k) { return static_cast<float>(c.rgb[k]) / 255.0f; };
    glColor4f(channel(0), channel(1), channel(2), 1.0f);
    for (int y = 86; y <= 116; ++y)
        gline(700, y, 780, y);
}

}  // namespace

void display_stack_rays()
{
    glClear(GL_COLOR_BUFFER_BIT);
    const StackScene s = stack_scene();
    draw_stack_media(s);
    draw_stack_header(s);

    const Vec origin{stack_origin_x, stack_top_y};
    const Vec i = sine_cosine(rays_angle);
    const Vec incident{-i.x, -i.y}, reflected{i.x, -i.y};
    Vec reflected_start = origin;
    const int width = s.beams[s.beam_count - 1].hi - s.beams[0].lo + 1;
    if (2 * stack_ray_length * i.x < 3 * ray_width)
        reflected_start.x += width + 2;
    Vec leaves{0, 0}, way{0, 1};
    const bool out = draw_stack_light(s, leaves, way);
    for (int k = 0; k < s.beam_count; ++k) {
        const Beam& b = s.beams[k];
        beam_piece(reflected_start, reflected, stack_ray_length, b, level_of(b.reflected), true);
        beam_piece(origin, incident, stack_ray_length, b, ray_brightness_steps, true);
    }

    use_colour(light_grey);
    Line lines[3];
    lines[0] = line("%s", english_captions ? "reflected" : "反射光");
    int count = 1 + beam_share_lines(s.beams, s.beam_count, 'R', true, lines + 1);
    draw_box(box_beside(at(reflected_start, reflected, stack_ray_length), {1, 0}, widest(lines, count), count), lines,
             count);
    if (out) {
        lines[0] = line("%s", english_captions ? "transmitted" : "透過光");
        count = 1 + beam_share_lines(s.beams, s.beam_count, 'T', false, lines + 1);
        // Below and left of a point on the ray, which runs on away from the box to the right.
        draw_box(box_beside(at(at(leaves, way, stack_ray_length * 0.5), {-1, 0}, 12), {-1, 1},
                            widest(lines, count), count),
                 lines, count);
    }
    draw_swatch();
    glFlush();
}
