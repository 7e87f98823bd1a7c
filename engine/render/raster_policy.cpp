// Raster sizes for vector images.
#include "engine/render/raster_policy.h"

#include <algorithm>
#include <cmath>

namespace lk {

RasterSize exactRasterFor(Vec2 drawn) {
    float w = std::isfinite(drawn.x) ? std::max(drawn.x, 1.0f) : 1.0f;
    float h = std::isfinite(drawn.y) ? std::max(drawn.y, 1.0f) : 1.0f;
    float fit = std::min(1.0f, static_cast<float>(kMaxRasterSide) / std::max(w, h));
    auto side = [fit](float n) {
        return std::clamp(static_cast<int>(std::lround(n * fit)), 1, kMaxRasterSide);
    };
    return {side(w), side(h)};
}

RasterSize rasterFor(Vec2 natural, Vec2 drawn) {
    if (!(natural.x > 0) || !(natural.y > 0)) return {1, 1};
    if (!std::isfinite(natural.x) || !std::isfinite(natural.y)) return {1, 1};
    float scale = std::max(drawn.x / natural.x, drawn.y / natural.y);
    // A view of no extent draws at an endless size: capped below like any large size.
    if (std::isnan(scale)) scale = 0.0f;
    if (!(scale > 0)) scale = 1.0f / std::max(natural.x, natural.y);
    float limit = static_cast<float>(kMaxRasterSide) / std::max(natural.x, natural.y);
    scale = std::min(scale, limit);
    // Rounding up is done after a small tolerance so 100.00001 does not become 101.
    auto side = [scale](float n) {
        int v = static_cast<int>(std::ceil(n * scale - 1e-3f));
        return std::clamp(v, 1, kMaxRasterSide);
    };
    return {side(natural.x), side(natural.y)};
}

bool shouldRerasterise(RasterSize cached, Vec2 drawn, bool allowed) {
    if (!allowed) return false;
    if (std::max(cached.width, cached.height) >= kMaxRasterSide) return false;
    bool grown = drawn.x > kRerasteriseFactor * static_cast<float>(cached.width) ||
                 drawn.y > kRerasteriseFactor * static_cast<float>(cached.height);
    if (!grown) return false;
    RasterSize next = exactRasterFor(drawn);
    return next.width > cached.width || next.height > cached.height;
}

}  // namespace lk
