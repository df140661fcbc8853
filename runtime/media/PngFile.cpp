#include "runtime/media/PngFile.h"

#include <png.h>

std::optional<BitmapData> readPngFile(const std::filesystem::path& file, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    BitmapData data;
    data.width = static_cast<int>(image.width);
    data.height = static_cast<int>(image.height);
    data.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, data.pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return data;
}
