// Loading, rasterising and keeping image textures for one SDL renderer.
#include "engine/render/sdl_texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/render/raster_policy.h"

namespace lk {
namespace {

bool isSvg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

// The image at exactly `target` pixels (its aspect may change by a pixel or a stretched draw);
// takes ownership of `surface`.
SDL_Surface* resampledTo(SDL_Surface* surface, RasterSize target) {
    if (surface == nullptr || (surface->w == target.width && surface->h == target.height)) {
        return surface;
    }
    SDL_Surface* exact =
        SDL_CreateRGBSurfaceWithFormat(0, target.width, target.height, 32, surface->format->format);
    if (exact != nullptr && SDL_SoftStretchLinear(surface, nullptr, exact, nullptr) == 0) {
        SDL_FreeSurface(surface);
        return exact;
    }
    // Drawn scaled, as before, when the copy cannot be made.
    if (exact != nullptr) SDL_FreeSurface(exact);
    return surface;
}

}  // namespace

SdlTextureCache::~SdlTextureCache() {
    for (auto& [path, entry] : entries_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* SdlTextureCache::texture(const std::string& path, Vec2 drawnPx,
                                      bool allowRerasterise) {
    auto [it, inserted] = entries_.try_emplace(path);
    Entry& entry = it->second;
    if (entry.info.broken) return nullptr;
    if (inserted) {
        load(path, entry, drawnPx, allowRerasterise);
        return entry.texture;
    }
    if (entry.vector) {
        RasterSize cached{entry.info.width, entry.info.height};
        bool settled = entry.provisional && allowRerasterise && exactRasterFor(drawnPx) != cached;
        if (settled || shouldRerasterise(cached, drawnPx, allowRerasterise)) {
            load(path, entry, drawnPx, allowRerasterise);
        }
    }
    return entry.texture;
}

bool SdlTextureCache::load(const std::string& path, Entry& entry, Vec2 drawnPx, bool atRest) {
    SDL_Surface* surface = nullptr;
    if (isSvg(path)) {
        entry.vector = true;
        entry.provisional = !atRest;
        const ImageSize& natural = sizes_.get(path);
        if (!natural.ok) {
            fail(path, entry, natural.error, true);
            return false;
        }
        std::string problem;
        surface =
            rasterise(path, {natural.width, natural.height}, exactRasterFor(drawnPx), problem);
        if (surface == nullptr) {
            fail(path, entry, problem);
            return false;
        }
    } else {
        // The header's size is checked before decoding, so a huge picture never takes the
        // memory its pixels would.
        const ImageSize& natural = sizes_.get(path);
        if (!natural.ok) {
            fail(path, entry, natural.error, true);
            return false;
        }
        if (natural.width > kMaxRasterSide || natural.height > kMaxRasterSide) {
            fail(path, entry,
                 "picture of " + std::to_string(static_cast<int>(natural.width)) + " x " +
                     std::to_string(static_cast<int>(natural.height)) +
                     " pixels is larger than the " + std::to_string(kMaxRasterSide) +
                     "-pixel limit");
            return false;
        }
        surface = IMG_Load(path.c_str());
    }
    if (surface == nullptr) {
        fail(path, entry, IMG_GetError());
        return false;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        fail(path, entry, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    entry.texture = texture;
    entry.info.loaded = true;
    entry.info.width = w;
    entry.info.height = h;
    ++entry.info.rasterisations;
    return true;
}

void SdlTextureCache::useDiskCache(const std::filesystem::path& folder) {
    // The library's version stands for the rasteriser inside it.
    constexpr std::uint32_t kRasteriser =
        SDL_IMAGE_MAJOR_VERSION * 10000 + SDL_IMAGE_MINOR_VERSION * 100 + SDL_IMAGE_PATCHLEVEL;
    disk_ = folder.empty() ? nullptr : std::make_unique<RasterDiskCache>(folder, kRasteriser);
}

// The SVG at `path` as exactly `target` pixels: from the disk cache when it holds them, else
// rasterised (and then stored there).
SDL_Surface* SdlTextureCache::rasterise(const std::string& path, Vec2 natural, RasterSize target,
                                        std::string& problem) {
    std::size_t length = 0;
    void* data = SDL_LoadFile(path.c_str(), &length);
    if (data == nullptr) {
        problem = SDL_GetError();
        return nullptr;
    }
    std::string content(static_cast<const char*>(data), length);
    SDL_free(data);
    if (disk_) {
        if (auto pixels = disk_->load(content, target)) {
            SDL_Surface* stored = SDL_CreateRGBSurfaceWithFormat(0, target.width, target.height, 32,
                                                                 SDL_PIXELFORMAT_RGBA32);
            if (stored != nullptr) {
                std::size_t row = static_cast<std::size_t>(target.width) * 4;
                for (int y = 0; y < target.height; ++y) {
                    std::memcpy(static_cast<std::uint8_t*>(stored->pixels) + stored->pitch * y,
                                pixels->data() + row * static_cast<std::size_t>(y), row);
                }
                return stored;
            }
        }
    }
    RasterSize size =
        rasterFor(natural, {static_cast<float>(target.width), static_cast<float>(target.height)});
    SDL_RWops* file = SDL_RWFromConstMem(content.data(), static_cast<int>(content.size()));
    SDL_Surface* surface =
        file != nullptr ? IMG_LoadSizedSVG_RW(file, size.width, size.height) : nullptr;
    if (file != nullptr) SDL_RWclose(file);
    if (surface == nullptr) {
        problem = IMG_GetError();
        return nullptr;
    }
    surface = resampledTo(surface, target);
    if (disk_ && surface->w == target.width && surface->h == target.height) {
        SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba != nullptr) {
            disk_->store(content, target, static_cast<const std::uint8_t*>(rgba->pixels),
                         static_cast<std::size_t>(rgba->pitch));
            if (rgba != surface) SDL_FreeSurface(rgba);
        }
    }
    return surface;
}

void SdlTextureCache::fail(const std::string& path, Entry& entry, const std::string& problem,
                           bool problemNamesFile) {
    // A failure after a good load (a re-rasterisation) keeps the texture it already has.
    if (entry.texture != nullptr) {
        log::error("render: cannot re-rasterise image '" + path + "': " + problem);
        entry.vector = false;
        return;
    }
    entry.info.broken = true;
    if (problemNamesFile) {
        log::error("render: cannot load " + problem);
    } else {
        log::error("render: cannot load image '" + path + "': " + problem);
    }
}

RasterInfo SdlTextureCache::info(const std::string& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? RasterInfo{} : it->second.info;
}

}  // namespace lk
