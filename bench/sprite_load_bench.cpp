// A level's sprites on first sight: 30 distinct SVG pictures rasterised at the size they are
// drawn with an empty texture cache (cold), and the next frame with the cache full (warm).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "bench/bench_sprites.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/sdl_offscreen_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"

namespace {

constexpr double kColdGoalMs = 30.0;
constexpr std::size_t kPictures = 30;

// Picture sizes in viewBox units (hundredths of a world unit): the first is the room's
// background over the whole view, the rest props from a hand's width to a door's height.
std::pair<int, int> pictureSize(int index) {
    if (index == 0) return {600, 1000};
    return {60 + (index * 37) % 200, 60 + (index * 53) % 280};
}

struct Level {
    std::optional<lk::bench::SpriteFolder> sprites;
    std::unique_ptr<lk::SdlOffscreenRenderer> renderer;
    lk::DrawSystem* draw = nullptr;
    lk::Engine engine;
    std::string error;

    Level() {
        sprites = lk::bench::makeSpriteFolder(kPictures, pictureSize);
        if (!sprites) {
            error = "cannot make the sprites folder";
            return;
        }
        lk::World& world = engine.world();
        world.makeCurrent();
        lk::SceneObject& camera = world.createObject("Camera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<lk::Camera>()->isMain = true;
        for (std::size_t i = 0; i < kPictures; ++i) {
            lk::SceneObject& o = world.createObject("Prop" + std::to_string(i));
            float x = -2.2f + static_cast<float>(i % 5) * 1.1f;
            float y = -4 + static_cast<float>(i / 5) * 1.6f;
            o.setLocalPosition(i == 0 ? lk::Vec3{0, 0, 1} : lk::Vec3{x, y, 0});
            // Natural size, as scene data mostly leaves it: the picture's viewBox decides.
            o.addComponent<lk::SpriteRenderer>()->sprite = sprites->names[i];
        }
        freshCache();
    }

    // A new back end and drawing service: no rasters, no known image sizes.
    bool freshCache() {
        lk::RenderResult made;
        std::unique_ptr<lk::SdlOffscreenRenderer> next = lk::SdlOffscreenRenderer::create({}, made);
        if (!next) {
            error = made.error;
            return false;
        }
        // The old service refers to the old back end, so it goes first.
        draw = &engine.add(std::make_unique<lk::DrawSystem>(*next, sprites->dir.path()));
        renderer = std::move(next);
        return true;
    }

    void frame() { draw->draw(engine.world()); }
};

void spriteCounters(benchmark::State& state, const Level& level) {
    state.counters["pictures"] = static_cast<double>(kPictures);
    state.counters["generated"] = static_cast<double>(level.sprites->generated);
}

void loadALevelsSpritesCold(benchmark::State& state) {
    Level level;
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        state.PauseTiming();
        if (!level.freshCache()) {
            state.SkipWithError(level.error.c_str());
            break;
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        level.frame();
        spent += std::chrono::steady_clock::now() - start;
    }
    double ms = std::chrono::duration<double, std::milli>(spent).count() /
                static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    char label[64];
    std::snprintf(label, sizeof label, "goal %.0f ms: %s", kColdGoalMs,
                  ms <= kColdGoalMs ? "met" : "MISSED");
    state.SetLabel(label);
    spriteCounters(state, level);
}
BENCHMARK(loadALevelsSpritesCold)->Unit(benchmark::kMillisecond);

void drawALevelsSpritesWarm(benchmark::State& state) {
    Level level;
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.frame();
    for (auto _ : state) level.frame();
    spriteCounters(state, level);
}
BENCHMARK(drawALevelsSpritesWarm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
