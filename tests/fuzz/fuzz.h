// Shared by the fuzz target bodies: a check that stops the run on the input that broke it, and
// the reading of fixed-width fields from the input bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>  // dprintf
#include <cstdlib>
#include <cstring>

#include <unistd.h>

// Aborts, so that libFuzzer saves the input and the corpus runner fails.
#define FUZZ_CHECK(cond) ((cond) ? static_cast<void>(0) : fuzz::fail(#cond, __FILE__, __LINE__))

namespace fuzz {

// Standard error as it was before main: libFuzzer's -close_fd_mask=2, which quiets the Base64
// decoder's length message, points fd 2 at /dev/null, and a failed check must still be seen.
inline const int report_fd = dup(2);

[[noreturn]] inline void fail(const char* what, const char* file, int line)
{
    dprintf(report_fd >= 0 ? report_fd : 2, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

// The little-endian 32-bit signed integer at byte k; bytes past the end count as zero.
inline std::int32_t int32_at(const std::uint8_t* data, std::size_t size, std::size_t k)
{
    std::uint32_t u = 0;
    for (std::size_t b = 0; b < 4; ++b)
        if (k + b < size)
            u |= std::uint32_t{data[k + b]} << (8 * b);
    std::int32_t v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// A NUL-terminated copy of the bytes up to the first NUL, in a heap block of exactly that
// length plus one, so that AddressSanitizer catches a read past the terminator.
inline char* exact_text(const std::uint8_t* data, std::size_t size, std::size_t* length)
{
    const void* nul = size ? std::memchr(data, 0, size) : nullptr;
    const std::size_t len = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data) : size;
    char* text = new char[len + 1];
    if (len)
        std::memcpy(text, data, len);
    text[len] = '\0';
    *length = len;
    return text;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
