// How frame, load and unload grow with the size of a room: plain objects, sprites, labels and
// colliders, 100 to 10,000 of each, in a headless runtime that still collects every draw item.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/input/scripted_input_source.h"
#include "engine/platform/data_dir.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/runtime_assembly.h"
#include "engine/scene/scene_library.h"

namespace {

namespace fs = std::filesystem;

// Unloading 10,000 objects must fit in a frame with room to spare.
constexpr double kUnloadGoalMs = 10.0;
constexpr int kUnloadGoalObjects = 10000;
constexpr int kFramesBeforeUnload = 3;

enum class Family : int { Objects, Sprites, Labels, Colliders };

const char* nameOf(Family family) {
    switch (family) {
        case Family::Objects:
            return "objects";
        case Family::Sprites:
            return "sprites";
        case Family::Labels:
            return "labels";
        case Family::Colliders:
            return "colliders";
    }
    return "?";
}

const char* const kSprites[] = {"common/box_crate.svg", "common/cabinet.svg", "common/coin.svg",
                                "common/dial.svg"};

// One object of the family at grid place `i`: a square of `side` objects filling the view, so
// neighbouring colliders overlap and every sprite and label is on screen.
std::string objectJson(Family family, int i, int side) {
    float step = 5.0f / static_cast<float>(side);
    float x = -2.5f + step * static_cast<float>(i % side);
    float y = -4.0f + 1.6f * step * static_cast<float>(i / side);
    std::string text = "{\"name\": \"Thing" + std::to_string(i) + "\", \"position\": [" +
                       std::to_string(x) + ", " + std::to_string(y) + ", 0], \"components\": [";
    switch (family) {
        case Family::Objects:
            break;
        case Family::Sprites:
            text += R"({"type": "SpriteRenderer", "sprite": ")" + std::string(kSprites[i % 4]) +
                    R"(", "size": [0.3, 0.3], "sortingOrder": )" + std::to_string(i % 3) + "}";
            break;
        case Family::Labels:
            text += R"({"type": "TextLabel", "text": "Label )" + std::to_string(i) +
                    R"(", "fontSize": 0.2})";
            break;
        case Family::Colliders: {
            std::string size = std::to_string(step * 1.2f);
            text += R"({"type": "BoxCollider2D", "size": [)" + size + ", " + size +
                    R"(], "isTrigger": )" + (i % 4 == 0 ? "true" : "false") + "}";
            if (i % 10 == 0) text += R"(, {"type": "RigidBody2D", "isKinematic": true})";
            break;
        }
    }
    return text + "]}";
}

std::string sceneJson(Family family, int count) {
    int side = 1;
    while (side * side < count) ++side;
    std::string text = "{\"objects\": [\n";
    text +=
        R"({"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "isMain": true}]})";
    for (int i = 0; i < count; ++i) text += ",\n" + objectJson(family, i, side);
    return text + "\n]}\n";
}

// A headless runtime over a folder holding one scene of the family, drawing into the null back
// end every frame so the per-item collecting is counted.
struct ScaledRoom {
    std::optional<lk::TemporaryDataDir> assets;
    lk::ScriptedInputSource input;
    lk::NullRenderer renderer;
    lk::Engine engine;
    lk::SceneLibrary* library = nullptr;

    ScaledRoom(Family family, int count) {
        assets = lk::TemporaryDataDir::create();
        fs::create_directories(assets->path() / "scenes");
        std::ofstream(assets->path() / "scenes" / "Scaled.json") << sceneJson(family, count);
        std::ofstream(assets->path() / "scenes" / "Empty.json") << "{\"objects\": []}\n";
        lk::RuntimeParts parts;
        parts.input = &input;
        parts.ui = false;
        parts.assetDir = assets->path();
        parts.renderer = &renderer;
        parts.spritesRoot = fs::path(LATCHKEY_BENCH_SOURCE_DIR) / "assets" / "sprites";
        lk::assembleRuntime(engine, std::move(parts));
        engine.world().makeCurrent();
        library = &engine.world().service<lk::SceneService>()->library();
    }

    bool load(const char* scene) {
        if (!library->requestLoad(engine.world(), scene)) return false;
        return engine.world().applySceneChange();
    }
};

void setCounters(benchmark::State& state, Family family, int count) {
    state.SetLabel(nameOf(family));
    state.counters["count"] = count;
}

void frame(benchmark::State& state) {
    auto family = static_cast<Family>(state.range(0));
    int count = static_cast<int>(state.range(1));
    ScaledRoom room(family, count);
    if (!room.load("Scaled")) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (int i = 0; i < 5; ++i) room.engine.frame(1.0 / 60.0);
    for (auto _ : state) room.engine.frame(1.0 / 60.0);
    setCounters(state, family, count);
}

// Reading the scene file, checking it and building it, from a cleared cache each time.
void load(benchmark::State& state) {
    auto family = static_cast<Family>(state.range(0));
    int count = static_cast<int>(state.range(1));
    ScaledRoom room(family, count);
    for (auto _ : state) {
        state.PauseTiming();
        room.load("Empty");
        room.library->clearCache();
        state.ResumeTiming();
        if (!room.load("Scaled")) state.SkipWithError("the scene did not load");
    }
    setCounters(state, family, count);
}

// A scene change to an empty room: every object of the room destroyed and freed.
void unload(benchmark::State& state) {
    auto family = static_cast<Family>(state.range(0));
    int count = static_cast<int>(state.range(1));
    ScaledRoom room(family, count);
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!room.load("Scaled")) state.SkipWithError("the scene did not load");
        // A room is shown for a few frames, physics steps included, before it is left.
        for (int i = 0; i < kFramesBeforeUnload; ++i) room.engine.frame(1.0 / 60.0);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        room.load("Empty");
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    setCounters(state, family, count);
    if (count == kUnloadGoalObjects && state.iterations() > 0) {
        double ms = totalMs / static_cast<double>(state.iterations());
        char label[96];
        std::snprintf(label, sizeof label, "%s; goal %.0f ms at %d: %s", nameOf(family),
                      kUnloadGoalMs, kUnloadGoalObjects, ms <= kUnloadGoalMs ? "met" : "MISSED");
        state.SetLabel(label);
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"family", "count"});
    for (int family = 0; family < 4; ++family) {
        for (int count : {100, 1000, 3000, 10000}) b->Args({family, count});
    }
}

BENCHMARK(frame)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(load)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(unload)->Apply(sizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
