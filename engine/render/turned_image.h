// Turning a picture about its centre, so one that rests turned can be drawn as an upright copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lk {

// Four bytes a pixel, red, green, blue, alpha, rows packed.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// The picture turned by `angleDegrees`, clockwise as seen on an output whose y runs down: the
// whole of its bounding box, transparent outside the picture, sampled bilinearly with alpha
// weighting so its edges fade as a filtered draw would. `pitch` is the source's row length in
// bytes.
RgbaImage turnedImage(const std::uint8_t* pixels, int width, int height, std::size_t pitch,
                      double angleDegrees);

}  // namespace lk
