// When and at what size a vector image is rasterised: the rule the texture cache follows.
#pragma once

#include "engine/core/math.h"

namespace lk {

inline constexpr int kMaxRasterSide = 2048;
// A raster is redone only when the image is drawn this many times larger than it.
inline constexpr float kRerasteriseFactor = 1.5f;

struct RasterSize {
    int width = 0, height = 0;
    bool operator==(const RasterSize&) const = default;
};

// The raster for an image drawn `drawn` pixels large: that size in whole pixels, so an upright
// draw copies it 1:1; scaled down evenly where a side would pass kMaxRasterSide.
RasterSize exactRasterFor(Vec2 drawn);

// What a vector image of `natural` size is rendered at before it is resampled to `target`:
// the image's own aspect, scaled so both sides cover the target, rounded up, at most
// kMaxRasterSide a side.
RasterSize rasterFor(Vec2 natural, Vec2 target);

// Whether a cached raster must be redone for this draw: only when allowed (never during a
// tween), when either side is drawn more than kRerasteriseFactor times the raster's, and when
// the raster is not already as large as it may be. A raster made during a tween is redone
// once at the size the image comes to rest at (see SdlTextureCache).
bool shouldRerasterise(RasterSize cached, Vec2 drawn, bool allowed);

}  // namespace lk

namespace lk {

// What the texture cache holds for one image file, for diagnostics and tests.
struct RasterInfo {
    bool loaded = false;        // a texture exists
    bool broken = false;        // the file could not be read or decoded (drawn as a placeholder)
    int width = 0, height = 0;  // of the current raster, in pixels
    int rasterisations = 0;     // how often the file was decoded so far
};

}  // namespace lk
