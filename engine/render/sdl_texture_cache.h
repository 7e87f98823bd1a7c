// Image files as textures of one SDL renderer, vector images rasterised at the size drawn.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/image_info.h"
#include "engine/render/raster_policy.h"

struct SDL_Renderer;
struct SDL_Texture;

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
    SDL_Texture* texture(const std::string& path, Vec2 drawnPx, bool allowRerasterise);

    RasterInfo info(const std::string& path) const;
    ImageSize naturalSize(const std::string& path) { return sizes_.get(path); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // owned
        RasterInfo info;
        bool vector = false;
        // Made while the image was tweened: redone once at the size it comes to rest at.
        bool provisional = false;
    };

    bool load(const std::string& path, Entry& entry, Vec2 drawnPx, bool atRest);
    void fail(const std::string& path, Entry& entry, const std::string& problem,
              bool problemNamesFile = false);

    SDL_Renderer* renderer_;  // not owned; outlives the cache
    std::unordered_map<std::string, Entry> entries_;
    ImageSizeCache sizes_;
};

}  // namespace lk
