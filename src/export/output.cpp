// Writing the export's bytes where the user points. Descriptors, devices and pipes are written
// into as they are; a regular file is replaced atomically, and keeps what made it that file.
#include "export/output.h"

#include "jtext/quoted.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace exporter {

using jtext::quoted;
namespace {

// A finished file waits under this hidden name for the moment between linking and renaming, or
// for its whole life where the file system has no unnamed files. The name says whose it is.
const char temp_prefix[] = ".reflectance-export-";

// The longest chain of symbolic links followed, as the kernel allows.
const int max_links = 40;

std::string cannot_write(const std::string& path, const std::string& why)
{
    std::string line = "cannot write ";
    line += quoted(path);
    line += ": ";
    line += why;
    return line;
}

std::string cannot_write(const std::string& path, int err)
{
    return cannot_write(path, std::string(std::strerror(err)));
}

// Writes every byte; returns 0 or the errno of the failure.
int write_all(int fd, const std::string& bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// The open descriptor that a name stands for, as a shell reads these names, or -1.
int descriptor_of(const std::string& path)
{
    if (path == "/dev/stdout")
        return 1;
    if (path == "/dev/stderr")
        return 2;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::size_t len = std::strlen(prefix);
        if (path.size() > len && path.size() <= len + 9 && path.compare(0, len, prefix) == 0 &&
            path.find_first_not_of("0123456789", len) == std::string::npos)
            return static_cast<int>(std::strtol(path.c_str() + len, nullptr, 10));
    }
    return -1;
}

// The folder part of a path with its slash, or "" for a bare name.
std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string openable_folder(const std::string& path)
{
    const std::string folder = folder_of(path);
    return folder.empty() ? "." : folder;
}

// Opens an existing file and writes into it from the start. `flags` adds O_TRUNC for a regular
// file; a device or pipe takes the bytes as a shell redirection gives them.
std::string write_into(const std::string& shown, const std::string& path, int flags, const std::string& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags);
    if (fd < 0)
        return cannot_write(shown, errno);
    int err = write_all(fd, bytes);
    if (err == 0 && (flags & O_TRUNC) != 0 && fsync(fd) != 0)
        err = errno;
    if (close(fd) != 0 && err == 0)
        err = errno;
    return err == 0 ? "" : cannot_write(shown, err);
}

// The signals that end a process from outside are held while a named temporary exists, so that
// it is always renamed or removed before one of them takes effect.
class HeldSignals {
public:
    HeldSignals()
    {
        sigset_t set;
        sigemptyset(&set);
        for (const int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ, SIGALRM, SIGUSR1, SIGUSR2})
            sigaddset(&set, sig);
        sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t old_{};
};

// What the new file takes over from the one it replaces, or from the umask for a new name.
struct Keep {
    bool existing = false;
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
};

// Gives the finished file its owner, group and mode and puts its data on disk. The owner is
// set first, since a change of owner clears the set-id bits; where the old owner cannot be
// kept, neither are those bits.
int finish(int fd, const Keep& keep)
{
    mode_t mode = keep.mode;
    if (keep.existing) {
        if (fchown(fd, keep.uid, keep.gid) != 0) {
            mode &= static_cast<mode_t>(~(S_ISUID | S_ISGID));
            if (fchown(fd, static_cast<uid_t>(-1), keep.gid) != 0)
                mode &= static_cast<mode_t>(~S_ISGID);
        }
    }
    if (fchmod(fd, mode) != 0 || fsync(fd) != 0)
        return errno;
    return 0;
}

// Six random letters for a temporary name; should the kernel's generator fail, the process id
// and the attempt still make the names of successive attempts differ.
void random_suffix(char* out, int attempt)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char raw[6] = {};
    if (getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw)) {
        const unsigned long mix = static_cast<unsigned long>(getpid()) * 100 + static_cast<unsigned long>(attempt);
        for (std::size_t k = 0; k < sizeof raw; ++k)
            raw[k] = static_cast<unsigned char>(mix >> (5 * k));
    }
    for (std::size_t k = 0; k < sizeof raw; ++k)
        out[k] = letters[raw[k] % (sizeof letters - 1)];
    out[6] = '\0';
}

// Gives the unnamed file `fd` the name `to`, which must not exist; returns 0 or errno.
int link_unnamed(int fd, const std::string& to)
{
    char proc_path[64];
    std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", fd);
    if (linkat(AT_FDCWD, proc_path, AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    // Without /proc, only a process that may read any folder can link a descriptor.
    if (errno == ENOENT && linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    return errno;
}

// Names the finished unnamed file: straight at the target if it is new (failing rather than
// replacing a file that appeared meanwhile), else under a temporary name that is then renamed
// over the target.
int name_unnamed(int fd, const std::string& target, const Keep& keep)
{
    if (!keep.existing)
        return link_unnamed(fd, target);
    const std::string folder = folder_of(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[7];
        random_suffix(suffix, attempt);
        const std::string temp = folder + temp_prefix + suffix;
        const HeldSignals held;
        const int err = link_unnamed(fd, temp);
        if (err == EEXIST)
            continue;
        if (err != 0)
            return err;
        if (std::rename(temp.c_str(), target.c_str()) != 0) {
            const int rename_err = errno;
            unlink(temp.c_str());
            return rename_err;
        }
        return 0;
    }
    return EEXIST;
}

// Naming the new file failed for want of permission though the file itself may be written: in
// a sticky folder such as /tmp, a file that is neither the user's nor the folder owner's may not
// be renamed over, yet may be written into, as cp and a shell redirection do.
bool rewrite_instead(const Keep& keep, int err)
{
    return keep.existing && (err == EPERM || err == EACCES);
}

// Where the file system has no unnamed files: a temporary name from the start, removed on every
// path that does not rename it.
std::string replace_through_named(const std::string& shown, const std::string& target, const Keep& keep,
                                  const std::string& bytes)
{
    std::string temp = folder_of(target) + temp_prefix + "XXXXXX";
    const HeldSignals held;
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return cannot_write(shown, errno);
    int err = write_all(fd, bytes);
    if (err == 0)
        err = finish(fd, keep);
    if (close(fd) != 0 && err == 0)
        err = errno;
    const bool renaming = err == 0;
    if (renaming && std::rename(temp.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        unlink(temp.c_str());
        if (renaming && rewrite_instead(keep, err))
            return write_into(shown, target, O_TRUNC, bytes);
        return cannot_write(shown, err);
    }
    return "";
}

// A new or existing regular file at `target` gets the bytes in one step: readers see the old
// file or the whole new one, and a failure or a kill leaves the old one as it was.
std::string replace_regular(const std::string& shown, const std::string& target, const Keep& keep,
                            const std::string& bytes)
{
    const int fd = open(openable_folder(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        if (err == EOPNOTSUPP || err == EISDIR || err == EINVAL)
            return replace_through_named(shown, target, keep, bytes);
        // A writable file in a folder that is not: rewritten in place, as cp does.
        if (keep.existing && (err == EACCES || err == EPERM))
            return write_into(shown, target, O_TRUNC, bytes);
        return cannot_write(shown, err);
    }
    int err = write_all(fd, bytes);
    if (err == 0)
        err = finish(fd, keep);
    if (err == 0) {
        err = name_unnamed(fd, target, keep);
        if (rewrite_instead(keep, err)) {
            close(fd);
            return write_into(shown, target, O_TRUNC, bytes);
        }
    }
    close(fd);
    return err == 0 ? "" : cannot_write(shown, err);
}

Keep new_file_mode()
{
    const mode_t mask = umask(0);
    umask(mask);
    Keep keep;
    keep.mode = static_cast<mode_t>(0666) & ~mask;
    return keep;
}

// Where a path leads once its symbolic links are followed, one at a time, so that a link to a
// descriptor's name is seen as one and a dangling link is told apart from a missing file.
struct Destination {
    std::string target;    // the path the last link names, or the path itself
    struct stat st {};     // the target's, when it exists
    int fd = -1;           // the descriptor the target's name stands for, or -1
    bool missing = false;  // nothing there yet: a new file
    std::string problem;   // why it cannot be written, or ""
};

Destination follow_links(const std::string& path)
{
    Destination d;
    d.target = path;
    for (int links = 0;; ++links) {
        d.fd = descriptor_of(d.target);
        if (d.fd >= 0)
            return d;
        if (lstat(d.target.c_str(), &d.st) != 0) {
            const int err = errno;
            if (err != ENOENT) {
                d.problem = cannot_write(path, err);
            } else if (links > 0) {
                std::string why = "it is a symbolic link to ";
                why += quoted(d.target);
                why += ", which does not exist";
                d.problem = cannot_write(path, why);
            } else {
                d.missing = true;
            }
            return d;
        }
        if (!S_ISLNK(d.st.st_mode))
            return d;
        if (links == max_links) {
            d.problem = cannot_write(path, ELOOP);
            return d;
        }
        char link[PATH_MAX];
        const ssize_t len = readlink(d.target.c_str(), link, sizeof link);
        if (len < 0 || static_cast<std::size_t>(len) == sizeof link) {
            d.problem = cannot_write(path, len < 0 ? errno : ENAMETOOLONG);
            return d;
        }
        const std::string to(link, static_cast<std::size_t>(len));
        if (to[0] == '/') {
            d.target = to;
        } else {
            std::string next = folder_of(d.target);
            next += to;
            d.target = next;
        }
    }
}

// An existing file that is no link: written into or replaced, by what it is.
std::string write_existing(const std::string& path, const std::string& target, const struct stat& st,
                           const std::string& bytes)
{
    if (S_ISDIR(st.st_mode))
        return cannot_write(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        return write_into(path, target, 0, bytes);

    // As cp does: a file that the user may not write is refused, not replaced behind its back.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return cannot_write(path, errno);
    // Replacing would split a hard-linked file from its other names.
    if (st.st_nlink > 1)
        return write_into(path, target, O_TRUNC, bytes);
    Keep keep;
    keep.existing = true;
    keep.uid = st.st_uid;
    keep.gid = st.st_gid;
    keep.mode = st.st_mode & 07777;
    return replace_regular(path, target, keep, bytes);
}

}  // namespace

std::string write_output(const std::string& path, const std::string& bytes)
{
    if (path == "-") {
        const int err = write_all(1, bytes);
        return err == 0 ? "" : std::string("cannot write to standard output: ") + std::strerror(err);
    }
    const Destination d = follow_links(path);
    if (!d.problem.empty())
        return d.problem;
    if (d.fd >= 0) {
        const int err = write_all(d.fd, bytes);
        return err == 0 ? "" : cannot_write(path, err);
    }
    if (d.missing)
        return replace_regular(path, d.target, new_file_mode(), bytes);
    return write_existing(path, d.target, d.st, bytes);
}

}  // namespace exporter
