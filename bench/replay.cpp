// The display pass against its own floor: the exact GL call stream of one pass, recorded once
// and replayed with none of the program's work, both on OSMesa at 800 x 600 and timed in the same
// run. bench_replay [repetitions] [passes] (defaults 15 and 50).
//
// The GL entry points of the pass are wrapped at the link (-Wl,--wrap, see bench/CMakeLists.txt):
// each __wrap_ function appends the call to the record while recording and always forwards to
// OSMesa's own. The replay goes through the same wrappers, so the pass and the replay pay the
// same forwarding; what the pass takes beyond the replay is the program's own work (the model,
// the plotter, the text) and the driver's share that depends on how the calls arrive.
//
// Each repetition times `passes` display passes and `passes` replays, each ending with glFinish,
// in alternating order; it prints every repetition's ratio and then the median, minimum and
// maximum, for wall time and for process CPU time (llvmpipe rasterises on threads of its own).
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "model/state.h"
#include "chart/chart.h"
#include "osmesa_context.h"

// The linker's --wrap names, reserved identifiers by the language's rules.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {
void __real_glClear(GLbitfield mask);
void __real_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void __real_glPointSize(GLfloat size);
void __real_glBegin(GLenum mode);
void __real_glVertex2i(GLint x, GLint y);
void __real_glEnd();
void __real_glRasterPos2i(GLint x, GLint y);
void __real_glBitmap(GLsizei w, GLsizei h, GLfloat xorig, GLfloat yorig, GLfloat xmove,
                     GLfloat ymove, const GLubyte* bitmap);
void __real_glFlush();
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

enum Op { op_clear, op_color, op_point_size, op_begin, op_vertex, op_end, op_raster_pos,
          op_bitmap, op_flush };

struct Call {
    Op op;
    int i[2];     // mask, mode, vertex, raster position, bitmap size
    float f[4];   // colour, point size, bitmap origin and move
    int bitmap;   // index into bitmaps
};

const int max_calls = 20000;
const int max_bitmaps = 256;
const int bitmap_bytes = 64;  // what the text drawing hands to glBitmap: 16 rows of 4 bytes

Call calls[max_calls];
int call_count = 0;
unsigned char bitmaps[max_bitmaps][bitmap_bytes];
int bitmap_count = 0;
bool recording = false;

Call* add(Op op)
{
    if (call_count == max_calls) {
        std::fprintf(stderr, "bench_replay: more than %d GL calls in a pass\n", max_calls);
        std::exit(1);
    }
    Call* c = &calls[call_count++];
    *c = Call{op, {0, 0}, {0, 0, 0, 0}, -1};
    return c;
}

void add_point(Op op, GLint x, GLint y)
{
    Call* c = add(op);
    c->i[0] = x;
    c->i[1] = y;
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {

void __wrap_glClear(GLbitfield mask)
{
    if (recording)
        add(op_clear)->i[0] = static_cast<int>(mask);
    __real_glClear(mask);
}

void __wrap_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    if (recording) {
        Call* c = add(op_color);
        c->f[0] = r;
        c->f[1] = g;
        c->f[2] = b;
        c->f[3] = a;
    }
    __real_glColor4f(r, g, b, a);
}

void __wrap_glPointSize(GLfloat size)
{
    if (recording)
        add(op_point_size)->f[0] = size;
    __real_glPointSize(size);
}

void __wrap_glBegin(GLenum mode)
{
    if (recording)
        add(op_begin)->i[0] = static_cast<int>(mode);
    __real_glBegin(mode);
}

void __wrap_glVertex2i(GLint x, GLint y)
{
    if (recording)
        add_point(op_vertex, x, y);
    __real_glVertex2i(x, y);
}

void __wrap_glEnd()
{
    if (recording)
        add(op_end);
    __real_glEnd();
}

void __wrap_glRasterPos2i(GLint x, GLint y)
{
    if (recording)
        add_point(op_raster_pos, x, y);
    __real_glRasterPos2i(x, y);
}

void __wrap_glBitmap(GLsizei w, GLsizei h, GLfloat xorig, GLfloat yorig, GLfloat xmove,
                     GLfloat ymove, const GLubyte* bitmap)
{
    if (recording) {
        if (bitmap_count == max_bitmaps || (w + 31) / 32 * 4 * h > bitmap_bytes) {
            std::fprintf(stderr, "bench_replay: bitmap beyond the record's room\n");
            std::exit(1);
        }
        Call* c = add(op_bitmap);
        c->i[0] = w;
        c->i[1] = h;
        c->f[0] = xorig;
        c->f[1] = yorig;
        c->f[2] = xmove;
        c->f[3] = ymove;
        c->bitmap = bitmap_count;
        std::memcpy(bitmaps[bitmap_count++], bitmap, bitmap_bytes);
    }
    __real_glBitmap(w, h, xorig, yorig, xmove, ymove, bitmap);
}

void __wrap_glFlush()
{
    if (recording)
        add(op_flush);
    __real_glFlush();
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

// The recorded stream, call for call, through the same wrappers as the pass.
void replay()
{
    for (int k = 0; k < call_count; ++k) {
        const Call& c = calls[k];
        switch (c.op) {
        case op_clear:
            __wrap_glClear(static_cast<GLbitfield>(c.i[0]));
            break;
        case op_color:
            __wrap_glColor4f(c.f[0], c.f[1], c.f[2], c.f[3]);
            break;
        case op_point_size:
            __wrap_glPointSize(c.f[0]);
            break;
        case op_begin:
            __wrap_glBegin(static_cast<GLenum>(c.i[0]));
            break;
        case op_vertex:
            __wrap_glVertex2i(c.i[0], c.i[1]);
            break;
        case op_end:
            __wrap_glEnd();
            break;
        case op_raster_pos:
            __wrap_glRasterPos2i(c.i[0], c.i[1]);
            break;
        case op_bitmap:
            __wrap_glBitmap(c.i[0], c.i[1], c.f[0], c.f[1], c.f[2], c.f[3], bitmaps[c.bitmap]);
            break;
        case op_flush:
            __wrap_glFlush();
            break;
        }
    }
}

struct Times {
    double wall;
    double cpu;
};

double seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Milliseconds per pass of `passes` runs of what.
Times per_pass(void (*what)(), int passes)
{
    const double w0 = seconds(CLOCK_MONOTONIC);
    const double c0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int k = 0; k < passes; ++k) {
        what();
        glFinish();
    }
    const double c1 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double w1 = seconds(CLOCK_MONOTONIC);
    return Times{(w1 - w0) * 1e3 / passes, (c1 - c0) * 1e3 / passes};
}

void summary(const char* what, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    std::printf("%-24s median %8.3f  min %8.3f  max %8.3f  (%zu repetitions)\n", what, median,
                v.front(), v.back(), n);
}

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? static_cast<int>(std::strtol(argv[1], nullptr, 10)) : 15;
    const int passes = argc > 2 ? static_cast<int>(std::strtol(argv[2], nullptr, 10)) : 50;
    if (repetitions < 1 || passes < 1) {
        std::fprintf(stderr, "usage: bench_replay [repetitions] [passes]\n");
        return 2;
    }
    bench::open_osmesa();
    set_start_state();

    // Warm up: llvmpipe compiles its shaders on first use. Then record one pass.
    for (int k = 0; k < 3; ++k) {
        display();
        glFinish();
    }
    recording = true;
    display();
    recording = false;
    glFinish();
    std::printf("recorded one pass: %d GL calls, %d bitmaps\n", call_count, bitmap_count);

    // The replay must draw what the pass draws: the corner where every curve ends is red.
    bench::wipe_image();
    replay();
    if (bench::pixel_at(675, 70) != 0xFF0000) {
        std::fprintf(stderr, "bench_replay: the replay did not draw the chart\n");
        return 1;
    }

    std::vector<double> pass_wall, replay_wall, ratio_wall, pass_cpu, replay_cpu, ratio_cpu;
    for (int r = 0; r < repetitions; ++r) {
        Times p{};
        Times q{};
        if (r % 2 == 0) {
            p = per_pass(display, passes);
            q = per_pass(replay, passes);
        } else {
            q = per_pass(replay, passes);
            p = per_pass(display, passes);
        }
        pass_wall.push_back(p.wall);
        replay_wall.push_back(q.wall);
        ratio_wall.push_back(p.wall / q.wall);
        pass_cpu.push_back(p.cpu);
        replay_cpu.push_back(q.cpu);
        ratio_cpu.push_back(p.cpu / q.cpu);
        std::printf("repetition %2d: pass %.3f ms, replay %.3f ms, pass/replay %.3f (wall); "
                    "%.3f / %.3f ms, %.3f (CPU)\n",
                    r + 1, p.wall, q.wall, p.wall / q.wall, p.cpu, q.cpu, p.cpu / q.cpu);
    }
    std::printf("\nms per pass, %d passes a repetition:\n", passes);
    summary("pass, wall", pass_wall);
    summary("replay, wall", replay_wall);
    summary("pass / replay, wall", ratio_wall);
    summary("pass, CPU", pass_cpu);
    summary("replay, CPU", replay_cpu);
    summary("pass / replay, CPU", ratio_cpu);
    return 0;
}
