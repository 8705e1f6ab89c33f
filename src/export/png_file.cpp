// The PNG form's output: the image encoded in memory by libpng's simplified writer, then put
// where the user points.
#include "export/png_file.h"

#include <png.h>

#include <cstring>

#include "export/output.h"

namespace exporter {

std::string write_png(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;

    std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(image), '\0');
    png_alloc_size_t size = bytes.size();
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr) == 0)
        return "cannot encode the PNG: " + std::string(image.message);
    bytes.resize(size);
    return write_output(path, bytes);
}

}  // namespace exporter
