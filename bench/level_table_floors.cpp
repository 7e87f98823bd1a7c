// Reading a scene's file and rasterising its sprites alone, timed.
#include "bench/level_table_floors.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>

#include "bench/level_table_timing.h"
#include "engine/render/draw_list.h"
#include "engine/render/sdl_offscreen_renderer.h"
#include "engine/scene/scene_library.h"

namespace lk::bench {
namespace {

// Times how long one scene takes to prepare and its named pictures to draw, and returns medians
// over the runs. Each run clears the library's cache, makes a new renderer, prepares the scene,
// gathers its distinct image strings in order of first appearance and submits them as one draw
// list. Both figures count from the same start, so the total includes the parse. If the renderer
// or the scene can't be had, the measurement ends there with `ok` still false and the error text
// set aside for the caller.
bool isImagePath(const std::string& text) {
    auto endsWith = [&](const char* suffix) {
        std::string s = suffix;
        // The strict size test keeps the subtraction from wrapping on short text, and turns down a
        // bare ".svg", since 4 > 4 is false.
        return text.size() > s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".svg") || endsWith(".png");
}

// Every string field that names an image: sprite renderers, UI sprites, and the lists of
// pictures some components swap between.
std::vector<std::string> imagesNamedBy(const PreparedScene& scene) {
    std::vector<std::string> found;
    std::set<std::string> seen;
    for (const PreparedObject& object : scene.objects) {
        for (const PreparedComponent& component : object.components) {
            for (const FieldSetting& setting : component.fields) {
                for (const FieldValue& value : setting.values) {
                    const auto* text = std::get_if<std::string>(&value);
                    // The path test comes first, so only image paths enter `seen`; `second` is
                    // true just the first time a string is inserted.
                    if (text && isImagePath(*text) && seen.insert(*text).second) {
                        found.push_back(*text);
                    }
                }
            }
        }
    }
    return found;
}

// Each picture at its natural size, so each is rasterised once at the size a room shows it.
void rasterise(SdlOffscreenRenderer& renderer, const std::filesystem::path& spritesRoot,
               const std::vector<std::string>& sprites) {
    DrawList list;
    for (const std::string& sprite : sprites) {
        std::string file = (spritesRoot / sprite).string();
        ImageSize size = renderer.imageSize(file);
        // A picture without a usable size is not drawn, though the caller's sprite count still
        // includes it.
        if (!size.ok) continue;
        SpriteItem item;
        item.image = file;
        item.corners = cornersOf({0, 0, size.width, size.height});
        list.addSprite(std::move(item));
    }
    renderer.beginFrame({0, 0, 0, 1});
    renderer.submit(list);
    renderer.endFrame();
}

}  // namespace

LoadFloor measureLoadFloor(const std::filesystem::path& assetDir, const std::string& scene,
                           int runs) {
    LoadFloor floor;
    SceneLibrary library(assetDir);
    const std::filesystem::path spritesRoot = assetDir / "sprites";
    std::vector<double> times, parses;
    for (int run = 0; run < runs; ++run) {
        library.clearCache();
        RenderResult made;
        std::unique_ptr<SdlOffscreenRenderer> renderer = SdlOffscreenRenderer::create({}, made);
        if (!renderer) {
            floor.error = "no offscreen renderer: " + made.error;
            return floor;
        }
        auto start = std::chrono::steady_clock::now();
        std::shared_ptr<const PreparedScene> prepared = library.prepare(scene, &floor.error);
        if (!prepared) return floor;
        parses.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        std::vector<std::string> sprites = imagesNamedBy(*prepared);
        rasterise(*renderer, spritesRoot, sprites);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        floor.sprites = static_cast<int>(sprites.size());
    }
    floor.ok = true;
    // Each median is picked on its own, so the two may come from different runs. With four runs
    // the rank is ceil(0.5 * 4) = 2, the second smallest time, not an average.
    floor.milliseconds = median(times);
    floor.parseMilliseconds = median(parses);
    return floor;
}

}  // namespace lk::bench
