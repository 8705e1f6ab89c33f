// The PNG form's output: libpng's simplified writer into a temporary file, then one rename.
#include "export/png_file.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace exporter {
namespace {

std::string cannot_write(const std::string& path, const std::string& why)
{
    return "cannot write '" + path + "': " + why;
}

// Writes and closes the open temporary; returns "" or why it failed.
std::string fill(int fd, int width, int height, const std::vector<unsigned char>& rgb)
{
    // mkstemp makes the file private to its owner; give it the mode a newly created file gets.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, static_cast<mode_t>(0666) & ~mask) != 0) {
        const int err = errno;
        close(fd);
        return std::strerror(err);
    }
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        const int err = errno;
        close(fd);
        return std::strerror(err);
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    errno = 0;
    if (png_image_write_to_stdio(&image, f, 0, rgb.data(), 0, nullptr) == 0) {
        std::string why = errno != 0 ? std::strerror(errno) : image.message;
        std::fclose(f);
        return why;
    }
    // Data on disk before the rename, so the name never points at a partial image.
    if (std::fflush(f) != 0 || fsync(fileno(f)) != 0) {
        const int err = errno;
        std::fclose(f);
        return std::strerror(err);
    }
    if (std::fclose(f) != 0)
        return std::strerror(errno);
    return "";
}

}  // namespace

std::string write_png(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb)
{
    std::string name = path + ".tmpXXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return cannot_write(path, std::strerror(errno));

    std::string why = fill(fd, width, height, rgb);
    if (why.empty() && std::rename(name.c_str(), path.c_str()) != 0)
        why = std::strerror(errno);
    if (!why.empty()) {
        unlink(name.c_str());
        return cannot_write(path, why);
    }
    return "";
}

}  // namespace exporter
