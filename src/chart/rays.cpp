// The ray picture's pass: the boundary and the normal, the rays as bright as their shares of the
// power, the evanescent wave or a metal's absorption, the arcs of the angles, the numbers beside
// the rays, and the notes of the special angles. Fixed buffers only, as the chart's pass.
#include "chart/rays.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "chart/chart.h"
#include "chart/palette.h"
#include "chart/plotter.h"
#include "jtext/jtext.h"
#include "model/physics.h"
#include "model/rays.h"
#include "model/state.h"

model::Media rays_media = {1.0, 1.5, 0.0};
double rays_angle = 45;
RayPolarisation rays_polarisation = RayPolarisation::unpolarised;
bool rays_polarisation_marks = false;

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
int share_lines(const Scene& s, char letter, bool reflected, Line* out)
{
    int count = 0;
    for (int k = 0; k < s.beam_count; ++k) {
        const Beam& b = s.beams[k];
        const char* which = rays_polarisation == RayPolarisation::unpolarised ? ""
                            : b.colour == &ray_colours[curve_s]                ? "s"
                                                                               : "p";
        out[count++] = line("%c%s = %.2f%%", letter, which, 100 * (reflected ? b.reflected : b.refracted));
    }
    return count;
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

void draw_header(const Scene& s)
{
    static const Words title{"光線の図: 境界面での反射と屈折", "Rays at a boundary: reflection and refraction"};
    static const Words light[] = {{"自然光 (偏光していない光)", "unpolarised light"},
                                  {"s偏光 (⊥)", "s-polarised light (⊥)"},
                                  {"p偏光 (∥)", "p-polarised light (∥)"},
                                  {"s偏光 (青) と p偏光 (赤)", "s-polarised (blue) and p-polarised (red)"}};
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
