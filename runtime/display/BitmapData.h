#pragma once

#include <cstdint>
#include <vector>

// Pixels of a picture.
struct BitmapData {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; /* RGBA8888, row-major */
};
