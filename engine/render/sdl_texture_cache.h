// Image files as textures of one SDL renderer, vector images rasterised at the size drawn.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image_info.h"
#include "engine/render/raster_disk_cache.h"
#include "engine/render/raster_policy.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lk {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The texture to draw `path` with when it covers `drawnPx` output pixels (the whole
    // image's size, not the uv part's). Null for a file that cannot be loaded: that logs one
    // error line naming the file, the first time only.
    //
    // A vector image drawn at rest at another whole-pixel size than its raster's, in two frames
    // running, gets a raster of that size too (a few per file, within a budget), so each of
    // several copies drawn at different sizes is copied 1:1 instead of scaled.
    SDL_Texture* texture(const std::string& path, Vec2 drawnPx, bool allowRerasterise);
    // A picture already drawn through texture() and resting turned by `angleDegrees`
    // (clockwise on the output) at `exact` pixels, two frames running: a texture of it turned
    // so, its bounding box `size` large, to be copied upright. Null until then, during a tween,
    // and past the same limits as further sizes.
    struct Turned {
        SDL_Texture* texture = nullptr;
        RasterSize size;
    };
    Turned turned(const std::string& path, RasterSize exact, double angleDegrees, bool atRest);
    // Starts a frame: the count that tells a size at rest from one passed through.
    void newFrame() { ++frame_; }

    RasterInfo info(const std::string& path) const;
    // Keeps vector rasters in `folder` between runs and takes them from there; without a call
    // nothing is read or written.
    void useDiskCache(const std::filesystem::path& folder);
    ImageSize naturalSize(const std::string& path) { return sizes_.get(path); }

private:
    struct SizedRaster {
        RasterSize size;
        SDL_Texture* texture = nullptr;  // owned
    };
    struct TurnedRaster {
        RasterSize size;
        int centidegrees = 0;
        Turned turned;  // its texture owned
    };
    struct SizeAtRest {
        RasterSize size;
        int centidegrees = 0;
        long long lastFrame = 0;
        int frames = 0;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;  // owned
        RasterInfo info;
        bool vector = false;
        // Made while the image was tweened: redone once at the size it comes to rest at.
        bool provisional = false;
        // Rasters at further sizes it rests at, and the sizes that may come to rest.
        std::vector<SizedRaster> sizes;
        std::vector<TurnedRaster> turned;
        std::vector<SizeAtRest> candidates;
    };

    bool load(const std::string& path, Entry& entry, Vec2 drawnPx, bool atRest);
    SDL_Texture* atItsOwnSize(const std::string& path, Entry& entry, RasterSize exact, bool atRest);
    // Takes ownership of `surface`.
    SDL_Texture* textureOf(SDL_Surface* surface);
    SDL_Texture* inDrawingFormat(SDL_Surface* surface);
    bool restsNow(Entry& entry, RasterSize exact, int centidegrees);
    static SDL_Surface* turnedSurface(SDL_Surface* upright, double angleDegrees);
    SDL_Surface* rasterise(const std::string& path, Vec2 natural, RasterSize target,
                           std::string& problem);
    void fail(const std::string& path, Entry& entry, const std::string& problem,
              bool problemNamesFile = false);

    SDL_Renderer* renderer_;  // not owned; outlives the cache
    std::unordered_map<std::string, Entry> entries_;
    ImageSizeCache sizes_;
    std::unique_ptr<RasterDiskCache> disk_;
    long long frame_ = 0;
    std::size_t sizedBytes_ = 0;
};

}  // namespace lk
