/*
 * Writes a solid-colour PNG with libpng's simplified API for tests that need a picture file on
 * disk. It makes the parent folders first and throws with libpng's message on failure.
 */
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

// Writes a width x height RGBA picture whose every pixel has the bytes r, g, b, a.
inline void writeTinyPng(const std::filesystem::path& file, int width, int height, std::uint8_t r = 255,
                         std::uint8_t g = 200, std::uint8_t b = 0, std::uint8_t a = 255) {
    // Four bytes per pixel, widened to size_t before multiplying so that large sizes do not
    // overflow int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::filesystem::create_directories(file.parent_path());
    // A row stride of 0 lets libpng work out packed rows of width × 4 bytes; the flag 0 says the
    // data is already 8 bits.
    if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(std::string("cannot write the test picture: ") + image.message);
}
