// A display pass allocates nothing: every heap allocation on the calling thread is counted
// around one pass, after a warm-up pass that lets lazily grown buffers (the recorder's log, a
// driver's caches) reach their size.
//
// Counting: in a plain build this file replaces malloc, calloc, realloc, the aligned forms and
// the global operator new, forwarding to glibc; in a sanitizer build, whose runtime owns those
// symbols, the sanitizer's allocation hook counts instead. A check that the counter sees a
// malloc and a new keeps either way from passing by counting nothing.
//
// Built twice: against the recording GL stand-in, where no driver runs and every allocation of
// the pass is the project's own; and, in plain builds, with NO_ALLOC_OSMESA against a real GL.
// Mesa allocates on its own behalf in every pass (about a hundred blocks), so there only the
// allocations whose immediate caller lies in this executable count: the project's code is
// linked into it, the driver is a shared library.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <new>

#include "model/state.h"
#include "chart/chart.h"
#include "chart/layers.h"
#include "chart/rays.h"
#ifdef NO_ALLOC_OSMESA
#include "support/offscreen.h"
#else
#include "support/glrecord.h"
#endif

namespace {

thread_local bool counting = false;
std::atomic<long> allocations{0};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define NO_ALLOC_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NO_ALLOC_SANITIZER 1
#endif
#endif

#ifdef NO_ALLOC_SANITIZER

#ifdef NO_ALLOC_OSMESA
#error "counting by caller replaces malloc, which the sanitizer runtime owns: build this variant without sanitizers"
#endif

extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, std::size_t), void (*free_hook)(const volatile void*));

namespace {

// The hook sees no caller, so every allocation on this thread counts, the driver's too.
void on_malloc(const volatile void*, std::size_t)
{
    if (counting)
        ++allocations;
}

void on_free(const volatile void*) {}

const bool hooked = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;

}  // namespace

#else

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
// Bounds of this executable's code, from the linker.
extern char __executable_start[];
extern char etext[];
}

namespace {

const bool hooked = true;
#ifdef NO_ALLOC_OSMESA
const bool by_caller = true;
#else
const bool by_caller = false;
#endif

void note(const void* caller)
{
    if (!counting)
        return;
    const auto* c = static_cast<const char*>(caller);
    if (!by_caller || (c >= __executable_start && c < etext))
        ++allocations;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept
{
    note(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    note(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept
{
    note(__builtin_return_address(0));
    return __libc_realloc(p, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    note(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    note(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** p, std::size_t alignment, std::size_t size) noexcept
{
    note(__builtin_return_address(0));
    *p = __libc_memalign(alignment, size);
    return *p ? 0 : ENOMEM;
}

void free(void* p) noexcept
{
    __libc_free(p);
}

}  // extern "C"

// Replaced so that the caller seen is the code that asked for the object, not the C++ library.
void* operator new(std::size_t size)
{
    note(__builtin_return_address(0));
    if (void* p = __libc_malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    note(__builtin_return_address(0));
    if (void* p = __libc_malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    __libc_free(p);
}

void operator delete[](void* p) noexcept
{
    __libc_free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    __libc_free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    __libc_free(p);
}

#endif

#ifdef NO_ALLOC_OSMESA
#define NO_ALLOC_SUITE NoAllocOSMesa
#else
#define NO_ALLOC_SUITE NoAllocRecorder
#endif

namespace {

// Allocations made by `work` on this thread (by the project's code, when counted by caller).
// The fences keep the compiler from treating the flag's stores as dead: it knows malloc and
// operator new as builtins that read no user variable.
template <typename F>
long allocations_in(F work)
{
    allocations = 0;
    counting = true;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    work();
    std::atomic_signal_fence(std::memory_order_seq_cst);
    counting = false;
    return allocations.load();
}

void open_gl()
{
#ifdef NO_ALLOC_OSMESA
    offscreen::open(800, 600);
#else
    glrecord::clear();
#endif
}

// Keeps the compiler from dropping an allocation whose result is unused.
void* volatile sink = nullptr;

TEST(NO_ALLOC_SUITE, TheCounterSeesAllocations)
{
    ASSERT_TRUE(hooked) << "the sanitizer's allocation hook could not be installed";
    EXPECT_GE(allocations_in([] {
                  sink = std::malloc(24);
                  std::free(sink);
              }),
              1);
    EXPECT_GE(allocations_in([] {
                  int* p = new int(7);
                  sink = p;
                  delete p;
              }),
              1);
}

TEST(NO_ALLOC_SUITE, OneDisplayPass)
{
    struct State {
        double n;
        int mode;
    };
    // The start; total reflection from the medium; both ends of the range of n.
    const State states[] = {{1.33, 1}, {1.33, 2}, {5.00, 1}, {1.01, 2}};
    for (const State& s : states) {
        SCOPED_TRACE(testing::Message() << "n " << s.n << " mode " << s.mode);
        set_start_state();
        en = s.n;
        mn = s.mode;
        open_gl();
        display();
#ifndef NO_ALLOC_OSMESA
        // Clearing keeps the recorder's capacity, so the counted pass records without growing.
        ASSERT_FALSE(glrecord::calls().empty());
        glrecord::clear();
#endif
        EXPECT_EQ(allocations_in(display), 0);
    }
}

// The optional layers and the English captions, all at once: still nothing allocated.
TEST(NO_ALLOC_SUITE, OnePassWithEveryLayer)
{
    const PointRow rows[] = {{10, 0.05, 0.04, 0.045}, {56.3, 0.15, 0.0, 0.075}};
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        set_start_state();
        en = 1.50;
        mn = mode;
        marks_shown = english_captions = probe_shown = true;
        probe_angle = 30;
        point_rows = rows;
        point_count = 2;
        open_gl();
        display();
#ifndef NO_ALLOC_OSMESA
        glrecord::clear();
#endif
        EXPECT_EQ(allocations_in(display), 0);
        marks_shown = english_captions = probe_shown = false;
        point_rows = nullptr;
        point_count = 0;
    }
}

// The ray picture in each of its states: each light, total reflection with its band, a metal,
// Brewster's angle, both ends, the marks and the English captions.
TEST(NO_ALLOC_SUITE, OneRayPicture)
{
    struct State {
        model::Media media;
        double angle;
        RayPolarisation light;
        bool marks;
    };
    const State states[] = {
        {{1.0, 1.5, 0.0}, 45, RayPolarisation::unpolarised, false},
        {{1.5, 1.0, 0.0}, 60, RayPolarisation::both, true},
        {{1.0, 0.056, 4.276}, 30, RayPolarisation::s, true},
        {{1.0, 1.5, 0.0}, 56.31, RayPolarisation::p, false},
        {{1.0, 1.3317, 0.0}, 0, RayPolarisation::both, true},
        {{1.0, 1.5, 0.0}, 90, RayPolarisation::unpolarised, true},
    };
    for (const bool english : {false, true})
        for (const State& s : states) {
            SCOPED_TRACE(testing::Message() << "n1 " << s.media.n1 << " n2 " << s.media.n2 << " at " << s.angle);
            set_start_state();
            rays_media = s.media;
            rays_angle = s.angle;
            rays_polarisation = s.light;
            rays_polarisation_marks = s.marks;
            english_captions = english;
            open_gl();
            display_rays();
#ifndef NO_ALLOC_OSMESA
            glrecord::clear();
#endif
            EXPECT_EQ(allocations_in(display_rays), 0);
            rays_polarisation_marks = english_captions = false;
        }
}

}  // namespace
