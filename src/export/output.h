// Writing the export's bytes where the user points, the way a shell redirection or cp would.
#pragma once

#include <string>

namespace exporter {

// Puts `bytes` at `path` and returns "", or returns one line naming the path and the reason.
// - "-", /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N write into that descriptor.
// - A symbolic link is followed; the link stays. A dangling one is refused.
// - A device, named pipe or other non-regular file is opened and written into, never replaced.
// - A new or existing regular file is replaced atomically: the bytes go into an unnamed file
//   beside it, which then takes the name. An existing file keeps its permission bits, and its
//   owner and group where the process may set them; one that the user may not write is refused.
//   A file with several hard links, one in a folder that the user may not write, or one that
//   may be written but not renamed over (another's file in a sticky folder such as /tmp) is
//   rewritten in place instead, so that it stays the same file.
// - On failure nothing is left beside the target, even if the process is killed part way.
std::string write_output(const std::string& path, const std::string& bytes);

}  // namespace exporter
