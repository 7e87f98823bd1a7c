// Rasters of vector images kept on disk between runs, so a room's pictures are decoded once per
// machine rather than once per start; keyed by the file's content, the raster's size and the
// rasteriser's version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/raster_policy.h"

namespace lk {

class RasterDiskCache {
public:
    // `rasteriserVersion` changes whenever the same file may rasterise differently.
    RasterDiskCache(std::filesystem::path folder, std::uint32_t rasteriserVersion);

    // The pixels stored for an image of this content at this size: width * height * 4 bytes
    // of R, G, B, A, rows from the top. Nothing when none is stored or the entry is damaged
    // (cut short, wrong header or checksum), which the next store replaces.
    std::optional<std::vector<std::uint8_t>> load(std::string_view content, RasterSize size) const;
    // Writes an entry whole or not at all (a temporary file renamed into place); a failure only
    // means the next run rasterises again. `pitch` is the byte length of one row in `pixels`.
    void store(std::string_view content, RasterSize size, const std::uint8_t* pixels,
               std::size_t pitch) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path entryPath(std::uint64_t contentHash, RasterSize size) const;

    std::filesystem::path folder_;
    std::uint32_t version_;
};

// The user's cache folder for the game: $XDG_CACHE_HOME/latchkey, else ~/.cache/latchkey;
// empty when neither variable is set.
std::filesystem::path defaultRasterCacheFolder();

}  // namespace lk
