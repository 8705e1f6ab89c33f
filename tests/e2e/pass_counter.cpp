// Preloaded into the real program by the stress test: counts its display passes exactly, one for
// every glFlush (the call that ends a pass), and after each records the bytes the heap has in use
// (every arena), in the 16-byte file named by PASS_COUNTER, which the test creates and reads. The
// file is mapped once, so neither allocates anything.
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

std::uint64_t* counter = nullptr;

__attribute__((constructor)) void map_counter()
{
    const char* path = std::getenv("PASS_COUNTER");
    if (!path)
        return;
    const int fd = open(path, O_RDWR);
    if (fd < 0)
        return;
    void* p = mmap(nullptr, 2 * sizeof *counter, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p != MAP_FAILED)
        counter = static_cast<std::uint64_t*>(p);
}

}  // namespace

extern "C" void glFlush()
{
    static const auto next = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glFlush"));
    if (counter)
        __atomic_add_fetch(counter, 1, __ATOMIC_SEQ_CST);
    next();
    if (counter)
        __atomic_store_n(counter + 1, static_cast<std::uint64_t>(mallinfo2().uordblks), __ATOMIC_SEQ_CST);
}
