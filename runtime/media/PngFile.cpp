/*
 * Reads a PNG file within a byte limit and decodes it with libpng's simplified API into one RGBA
 * value per pixel. Any picture with a side over maxPictureSide is refused before its pixels are
 * allocated. Each failure leaves a reason in error and returns nullopt.
 */
#include "runtime/media/PngFile.h"

#include "runtime/io/FileBytes.h"

#include <png.h>

std::optional<BitmapData> readPngFile(const std::filesystem::path& file, std::string& error) {
    const FileBytes contents = readFileBytes(file, maxPngFileBytes);
    if (contents.problem) {
        error = "it " + *contents.problem;
        return std::nullopt;
    }
    // The simplified API needs a zeroed struct with its version set before begin_read.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, contents.bytes.data(), contents.bytes.size())) {
        error = image.message;
        return std::nullopt;
    }
    // The header alone decides the allocation, so a damaged or hostile one must not ask for gigabytes.
    if (image.width > maxPictureSide || image.height > maxPictureSide) {
        error = "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels; at most " + std::to_string(maxPictureSide) + " a side is read";
        png_image_free(&image);
        return std::nullopt;
    }
    // Asks libpng to convert any colour type to RGBA when the read finishes.
    image.format = PNG_FORMAT_RGBA;
    BitmapData data;
    data.width = static_cast<int>(image.width);
    data.height = static_cast<int>(image.height);
    // One element per pixel: the largest accepted picture, 8192 x 8192, is 67,108,864 elements.
    data.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    // Stride 0 means the rows are packed with no padding between them.
    if (!png_image_finish_read(&image, nullptr, data.pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return data;
}
