// Preloaded into reflectance-export by the tests, to see what it leaves behind when the file
// system lacks unnamed files or the process is killed between writing its data and naming it.
//   SHIM_NO_TMPFILE=1       open() with O_TMPFILE fails with EOPNOTSUPP, as on such file systems
//   SHIM_SIGNAL_AT_FSYNC=N  fsync() first sends the process signal N
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

namespace {

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool refuse(int flags)
{
    return (flags & O_TMPFILE) == O_TMPFILE && std::getenv("SHIM_NO_TMPFILE") != nullptr;
}

}  // namespace

extern "C" {

int fsync(int fd)
{
    if (const char* sig = std::getenv("SHIM_SIGNAL_AT_FSYNC"))
        kill(getpid(), std::atoi(sig));
    return next<int (*)(int)>("fsync")(fd);
}

// The mode argument is there whenever the flags create a file.
#define SHIM_OPEN(name)                                                    \
    int name(const char* path, int flags, ...)                             \
    {                                                                      \
        va_list args;                                                      \
        va_start(args, flags);                                             \
        const mode_t mode = va_arg(args, mode_t);                          \
        va_end(args);                                                      \
        if (refuse(flags)) {                                               \
            errno = EOPNOTSUPP;                                            \
            return -1;                                                     \
        }                                                                  \
        return next<int (*)(const char*, int, ...)>(#name)(path, flags, mode); \
    }

SHIM_OPEN(open)
SHIM_OPEN(open64)

}  // extern "C"
