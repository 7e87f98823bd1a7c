// Loading, rasterising and keeping image textures for one SDL renderer.
#include "engine/render/sdl_texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/render/raster_policy.h"
#include "engine/render/turned_image.h"

namespace lk {
namespace {

// Keeps a base texture for each image path and, for SVG files, further rasters at exact sizes and
// turned angles. A first request to texture() loads the base; later requests for a vector image
// either redo it, find or make a copy at its own size, or return the base to be drawn scaled.
// Turned copies are served by turned(), which relies on an entry texture() has already made. Both
// kinds of copy are made only once restsNow() sees the size hold still, and they share one byte
// budget. SVG pixels come from rasterise(), which asks the disk cache first when there is one.
bool isSvg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

// The image at exactly `target` pixels (its aspect may change by a pixel or a stretched draw);
// takes ownership of `surface`.
SDL_Surface* resampledTo(SDL_Surface* surface, RasterSize target) {
    if (surface == nullptr || (surface->w == target.width && surface->h == target.height)) {
        return surface;
    }
    // The copy takes the source's format because SDL's soft stretch needs both surfaces to match.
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

// Further sizes of one file kept at once, and the pixels all of them may hold together: enough
// for a room's copies of a picture at a few sizes, little beside the rasters themselves.
constexpr std::size_t kMaxSizesPerFile = 8;
// Upright copies count 4 bytes per pixel, so one of 1024 x 1024 takes 4 MiB; eight of those fill
// the budget exactly and a further one is refused.
constexpr std::size_t kSizedBudgetBytes = std::size_t{32} << 20;
// Frames running that a size must be drawn in to count as one the image rests at.
constexpr int kFramesAtRest = 2;

}  // namespace

// Runs while the renderer is still alive, since destroying a renderer also frees its textures.
// Null entries are expected: they record sizes or angles that could not be made.
SdlTextureCache::~SdlTextureCache() {
    for (auto& [path, entry] : entries_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        for (const SizedRaster& sized : entry.sizes) {
            if (sized.texture != nullptr) SDL_DestroyTexture(sized.texture);
        }
        for (const TurnedRaster& raster : entry.turned) {
            if (raster.turned.texture != nullptr) SDL_DestroyTexture(raster.turned.texture);
        }
    }
}

SDL_Texture* SdlTextureCache::texture(const std::string& path, Vec2 drawnPx,
                                      bool allowRerasterise) {
    auto [it, inserted] = entries_.try_emplace(path);
    Entry& entry = it->second;
    // A path whose first load failed stays failed, so the file is not read again and the error is
    // not logged on every draw.
    if (entry.info.broken) return nullptr;
    if (inserted) {
        load(path, entry, drawnPx, allowRerasterise);
        return entry.texture;
    }
    if (entry.vector) {
        RasterSize cached{entry.info.width, entry.info.height};
        RasterSize exact = exactRasterFor(drawnPx);
        // A base made while the image was not at rest is replaced once the caller allows it and
        // the size differs, however small the difference. With a 100 x 80 base and an exact size
        // of 104 x 83, this reloads without consulting shouldRerasterise.
        bool settled = entry.provisional && allowRerasterise && exact != cached;
        if (settled || shouldRerasterise(cached, drawnPx, allowRerasterise)) {
            load(path, entry, drawnPx, allowRerasterise);
        } else if (exact != cached) {
            // Null means there is no copy at this size, or none yet, and the base below is drawn
            // scaled instead.
            if (SDL_Texture* sized = atItsOwnSize(path, entry, exact, allowRerasterise)) {
                return sized;
            }
        }
    }
    return entry.texture;
}

SDL_Texture* SdlTextureCache::atItsOwnSize(const std::string& path, Entry& entry, RasterSize exact,
                                           bool atRest) {
    // The search comes before the rest check, so a copy made earlier is used even when this draw
    // may not make a new one. A null texture found here marks a size that failed before.
    for (const SizedRaster& sized : entry.sizes) {
        if (sized.size == exact) return sized.texture;
    }
    if (!atRest || entry.provisional) return nullptr;
    const std::size_t bytes =
        static_cast<std::size_t>(exact.width) * static_cast<std::size_t>(exact.height) * 4;
    // Nothing is evicted to make room. Once the file has eight sizes, failed ones included, or the
    // shared budget would be passed, the caller keeps using the base.
    if (entry.sizes.size() >= kMaxSizesPerFile || sizedBytes_ + bytes > kSizedBudgetBytes) {
        return nullptr;
    }
    // Asked after the limits because a true answer also removes the candidate, so the raster
    // should be made right away.
    if (!restsNow(entry, exact, 0)) return nullptr;
    const ImageSize& natural = sizes_.get(path);
    std::string problem;
    SDL_Texture* texture =
        textureOf(rasterise(path, {natural.width, natural.height}, exact, problem));
    // The raster it has still draws, scaled, if this one cannot be made; it is not tried again.
    entry.sizes.push_back({exact, texture});
    if (texture == nullptr) return nullptr;
    // Only a raster that was really made is charged to the budget.
    sizedBytes_ += bytes;
    ++entry.info.rasterisations;
    return texture;
}

// Tells whether this size and angle has been asked for in enough frames running. Asked first in
// frame 10, it is recorded with a count of 1 and the answer is false; frame 11 raises the count to
// 2, which is enough, and the candidate is removed. If frame 11 is skipped, the call in frame 12
// drops the old record, as 10 < 11, and counting starts again.
bool SdlTextureCache::restsNow(Entry& entry, RasterSize exact, int centidegrees) {
    std::erase_if(entry.candidates, [&](const SizeAtRest& c) { return c.lastFrame < frame_ - 1; });
    auto candidate = std::find_if(
        entry.candidates.begin(), entry.candidates.end(),
        [&](const SizeAtRest& c) { return c.size == exact && c.centidegrees == centidegrees; });
    if (candidate == entry.candidates.end()) {
        entry.candidates.push_back({exact, centidegrees, frame_, 1});
        return false;
    }
    // Several draws of the same picture within one frame count once.
    if (candidate->lastFrame != frame_) {
        candidate->lastFrame = frame_;
        ++candidate->frames;
    }
    if (candidate->frames < kFramesAtRest) return false;
    entry.candidates.erase(candidate);
    return true;
}

SdlTextureCache::Turned SdlTextureCache::turned(const std::string& path, RasterSize exact,
                                                double angleDegrees, bool atRest) {
    auto it = entries_.find(path);
    // Looks the entry up without creating it, so the image must have gone through texture()
    // before. Pictures that are not vector have no turned copies.
    if (it == entries_.end() || !it->second.vector || it->second.info.broken) return {};
    Entry& entry = it->second;
    // Angles are compared as whole hundredths of a degree, which avoids matching on floating-point
    // equality: 45.0 and 45.004 both become 4500 and share a copy, while 45.01 becomes 4501 and
    // gets its own.
    const int centidegrees = static_cast<int>(std::lround(angleDegrees * 100.0));
    for (const TurnedRaster& raster : entry.turned) {
        if (raster.size == exact && raster.centidegrees == centidegrees) return raster.turned;
    }
    if (!atRest || entry.provisional || entry.turned.size() >= kMaxSizesPerFile) return {};
    // Its bounding box holds at most twice the picture's pixels.
    const std::size_t bytes =
        static_cast<std::size_t>(exact.width) * static_cast<std::size_t>(exact.height) * 8;
    if (sizedBytes_ + bytes > kSizedBudgetBytes) return {};
    if (!restsNow(entry, exact, centidegrees)) return {};
    const ImageSize& natural = sizes_.get(path);
    std::string problem;
    SDL_Surface* upright = rasterise(path, {natural.width, natural.height}, exact, problem);
    SDL_Surface* turnedPicture =
        upright != nullptr ? turnedSurface(upright, angleDegrees) : nullptr;
    if (upright != nullptr) SDL_FreeSurface(upright);
    Turned made;
    // The size has to be read now, because textureOf frees the surface.
    if (turnedPicture != nullptr) made.size = {turnedPicture->w, turnedPicture->h};
    made.texture = textureOf(turnedPicture);
    // Drawn as geometry, as before, if it cannot be made; it is not tried again.
    entry.turned.push_back({exact, centidegrees, made});
    if (made.texture == nullptr) return {};
    sizedBytes_ += bytes;
    ++entry.info.rasterisations;
    return made;
}

// Borrows `upright`, which the caller still frees, and returns a new surface that the caller owns,
// or null. The pixels are brought to RGBA byte order first because turnedImage works on raw bytes.
SDL_Surface* SdlTextureCache::turnedSurface(SDL_Surface* upright, double angleDegrees) {
    SDL_Surface* rgba = upright->format->format == SDL_PIXELFORMAT_RGBA32
                            ? upright
                            : SDL_ConvertSurfaceFormat(upright, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return nullptr;
    RgbaImage image = turnedImage(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h,
                                  static_cast<std::size_t>(rgba->pitch), angleDegrees);
    // Frees only the converted copy; when no conversion was needed, `rgba` is the caller's own
    // surface.
    if (rgba != upright) SDL_FreeSurface(rgba);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) return nullptr;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // Copied row by row because the image's rows are tightly packed while the surface's pitch may
    // be wider.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(out->pixels) + out->pitch * y,
                    image.pixels.data() + row * static_cast<std::size_t>(y), row);
    }
    return out;
}

SDL_Texture* SdlTextureCache::inDrawingFormat(SDL_Surface* surface) {
    // In the renderer's own first format, the software back end blends each pixel straight
    // into its target instead of converting it on every draw.
    SDL_RendererInfo info;
    // Conversion is limited to a first format with alpha, as one without it would lose the
    // picture's transparency. If the query or the conversion fails, the surface is uploaded as it
    // is.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0 &&
        surface->format->format != info.texture_formats[0] &&
        SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0])) {
        if (SDL_Surface* converted =
                SDL_ConvertSurfaceFormat(surface, info.texture_formats[0], 0)) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, converted);
            SDL_FreeSurface(converted);
            return texture;
        }
    }
    return SDL_CreateTextureFromSurface(renderer_, surface);
}

// Takes ownership of `surface` and frees it on success and failure alike. Null in gives null out,
// so the result of a failed rasterise can be passed straight in.
SDL_Texture* SdlTextureCache::textureOf(SDL_Surface* surface) {
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = inDrawingFormat(surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Fills or refreshes the base texture. The old one is replaced only after the new one exists, so a
// failure at any earlier step leaves the entry drawable if it was before.
bool SdlTextureCache::load(const std::string& path, Entry& entry, Vec2 drawnPx, bool atRest) {
    SDL_Surface* surface = nullptr;
    if (isSvg(path)) {
        entry.vector = true;
        // Remembers that this raster was made while the image was not at rest, so texture() can
        // redo it later and no extra copies are made from it meanwhile.
        entry.provisional = !atRest;
        const ImageSize& natural = sizes_.get(path);
        if (!natural.ok) {
            // The size lookup's error already names the file, which the last argument tells
            // fail().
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
    // The size is taken before the surface is freed, and it describes the raster really made,
    // which may differ from the one requested.
    int w = surface->w, h = surface->h;
    SDL_Texture* texture = inDrawingFormat(surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        fail(path, entry, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // A texture pointer handed out earlier for this path is invalid from here on, so callers
    // should ask again for each draw rather than keep one.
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
    // An empty folder turns the disk cache off, and rasterise() then draws the SVG each time it is
    // called.
    disk_ = folder.empty() ? nullptr : std::make_unique<RasterDiskCache>(folder, kRasteriser);
}

// The SVG at `path` as exactly `target` pixels: from the disk cache when it holds them, else
// rasterised (and then stored there).
SDL_Surface* SdlTextureCache::rasterise(const std::string& path, Vec2 natural, RasterSize target,
                                        std::string& problem) {
    // The file is read even when the cache will hit, because the cache is asked by content and
    // size, not by path.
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
            // If this surface cannot be made, the code falls through and rasterises as though the
            // cache had missed.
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
    // rasterFor may settle on a size other than `target`, which is why resampledTo follows.
    RasterSize size =
        rasterFor(natural, {static_cast<float>(target.width), static_cast<float>(target.height)});
    // SDL reads `content` in place without copying it, so the string must outlive `file`. The SVG
    // loader does not close the stream, so that is done here.
    SDL_RWops* file = SDL_RWFromConstMem(content.data(), static_cast<int>(content.size()));
    SDL_Surface* surface =
        file != nullptr ? IMG_LoadSizedSVG_RW(file, size.width, size.height) : nullptr;
    if (file != nullptr) SDL_RWclose(file);
    if (surface == nullptr) {
        problem = IMG_GetError();
        return nullptr;
    }
    surface = resampledTo(surface, target);
    // resampledTo returns the surface at its old size when it cannot stretch it. Such a raster can
    // still be drawn, but storing it under `target` would give later loads the wrong number of
    // pixels.
    if (disk_ && surface->w == target.width && surface->h == target.height) {
        // Stored as RGBA32 because the cache-hit path above copies the bytes back into a surface
        // of that format. A failed conversion only skips the storing.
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
        // With this cleared, texture() returns the kept raster directly and turned() answers with
        // nothing, so the failing file is not tried again on every draw.
        entry.vector = false;
        return;
    }
    // Makes later calls to texture() return null at once, so this error is logged once per path.
    entry.info.broken = true;
    if (problemNamesFile) {
        log::error("render: cannot load " + problem);
    } else {
        log::error("render: cannot load image '" + path + "': " + problem);
    }
}

RasterInfo SdlTextureCache::info(const std::string& path) const {
    // A path that was never requested gives a default RasterInfo; asking does not load the image
    // or create an entry.
    auto it = entries_.find(path);
    return it == entries_.end() ? RasterInfo{} : it->second.info;
}

}  // namespace lk
