// Reading, checking and building a busy room from its scene file: 500 objects, 200 colliders,
// 50 bodies.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/physics/physics_system.h"
#include "engine/platform/data_dir.h"
#include "engine/render/render_components.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_library.h"

namespace {

// Builds a scene file as JSON text, writes it once into a temporary data folder and then times
// loading it into the same world over and over. Component types are registered and the physics
// system is added before the first load, so the setup stays outside the timed loop.
std::string busyRoomJson() {
    std::string text = "{\"objects\": [\n";
    text +=
        R"({"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "isMain": true}]})";
    for (int i = 0; i < 499; ++i) {
        // Pieces fill a grid of 20 columns: i = 45 is column 5, row 2, so x = -2.8 + 1.5 = -1.3
        // and y = -3.5 + 0.7 = -2.8.
        float x = -2.8f + static_cast<float>(i % 20) * 0.3f;
        float y = -3.5f + static_cast<float>(i / 20) * 0.35f;
        // The camera is written first without a comma, so each piece starts with one and the array
        // ends without a trailing comma.
        text += ",\n{\"name\": \"Piece" + std::to_string(i) + "\", \"position\": [" +
                std::to_string(x) + ", " + std::to_string(y) + ", 0], \"components\": [";
        if (i < 50) {
            text += R"({"type": "BoxCollider2D", "size": [0.2, 0.2]}, {"type": "RigidBody2D"})";
        } else if (i < 200) {
            text += R"({"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true})";
        } else {
            text +=
                R"({"type": "SpriteRenderer", "sprite": "common/piece.svg", "sortingOrder": 1})";
        }
        text += "]}";
    }
    text += "\n]}\n";
    return text;
}

void loadABusyRoom(benchmark::State& state) {
    lk::registerPhysicsComponents();
    lk::registerRenderComponents();
    std::optional<lk::TemporaryDataDir> assets = lk::TemporaryDataDir::create();
    std::filesystem::create_directories(assets->path() / "scenes");
    // The stream is a temporary destroyed at the end of this statement, so the file is flushed and
    // closed before the loop starts.
    std::ofstream(assets->path() / "scenes" / "Busy.json") << busyRoomJson();

    lk::Engine engine;
    lk::World& world = engine.world();
    engine.add(std::make_unique<lk::PhysicsSystem>(world));
    lk::SceneLibrary library(assets->path());
    for (auto _ : state) {
        library.clearCache();
        if (!library.requestLoad(world, "Busy")) state.SkipWithError("the scene did not load");
        world.applySceneChange();
    }
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(loadABusyRoom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
