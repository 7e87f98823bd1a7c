// Bilinear turning of an RGBA picture into its bounding box.
#include "engine/render/turned_image.h"

#include <algorithm>
#include <cmath>

namespace lk {

RgbaImage turnedImage(const std::uint8_t* pixels, int width, int height, std::size_t pitch,
                      double angleDegrees) {
    const double radians = angleDegrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    RgbaImage out;
    // Each side keeps the parity of the picture's own, so a turned copy centred where the
    // upright picture would stand lands on whole pixels whenever that one would.
    auto side = [](double extent, int parityOf) {
        int n = static_cast<int>(std::ceil(extent - 1e-6));
        return (n - parityOf) % 2 == 0 ? n : n + 1;
    };
    out.width = side(std::fabs(width * c) + std::fabs(height * s), width);
    out.height = side(std::fabs(width * s) + std::fabs(height * c), height);
    out.pixels.assign(
        static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    // A source pixel, or nothing outside the picture.
    auto at = [&](int x, int y) -> const std::uint8_t* {
        if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
        return pixels + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4;
    };
    for (int oy = 0; oy < out.height; ++oy) {
        for (int ox = 0; ox < out.width; ++ox) {
            // The output pixel's centre, turned back into the source around both centres.
            const double dx = ox + 0.5 - out.width / 2.0;
            const double dy = oy + 0.5 - out.height / 2.0;
            const double sx = c * dx + s * dy + width / 2.0 - 0.5;
            const double sy = -s * dx + c * dy + height / 2.0 - 0.5;
            const int x0 = static_cast<int>(std::floor(sx));
            const int y0 = static_cast<int>(std::floor(sy));
            if (x0 < -1 || y0 < -1 || x0 >= width || y0 >= height) continue;
            const double fx = sx - x0;
            const double fy = sy - y0;
            // Colours weighted by their alpha, so transparent neighbours add no colour.
            double sum[4] = {0, 0, 0, 0};
            const double weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            const std::uint8_t* taps[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1),
                                           at(x0 + 1, y0 + 1)};
            for (int k = 0; k < 4; ++k) {
                if (taps[k] == nullptr) continue;
                const double a = weights[k] * taps[k][3];
                sum[0] += a * taps[k][0];
                sum[1] += a * taps[k][1];
                sum[2] += a * taps[k][2];
                sum[3] += a;
            }
            if (sum[3] <= 0.0) continue;
            std::uint8_t* o = out.pixels.data() +
                              (static_cast<std::size_t>(oy) * static_cast<std::size_t>(out.width) +
                               static_cast<std::size_t>(ox)) *
                                  4;
            for (int k = 0; k < 3; ++k) {
                o[k] = static_cast<std::uint8_t>(std::clamp(sum[k] / sum[3] + 0.5, 0.0, 255.0));
            }
            o[3] = static_cast<std::uint8_t>(std::clamp(sum[3] + 0.5, 0.0, 255.0));
        }
    }
    return out;
}

}  // namespace lk
