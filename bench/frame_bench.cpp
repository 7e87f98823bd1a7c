// One whole frame of a busy room: 500 objects, 200 colliders, 50 moving bodies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/input/scripted_input_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/runtime_assembly.h"

namespace {

// Turns a little every frame, as the game's own every-frame handlers do.
class Spinner : public lk::Component {
public:
    static constexpr const char* kTypeName = "BenchSpinner";
    static void describe(lk::TypeBuilder<Spinner>& type) { type.base<lk::Component>(); }

protected:
    // Each update multiplies the object's own rotation by the same small step, so the turn
    // accumulates and the transform differs from one frame to the next.
    void update() override {
        lk::SceneObject& o = object();
        o.setLocalRotation(o.localRotation() * lk::Quat::eulerZ(0.5f));
    }
};

// The engine is handed the addresses of the input source and the renderer, so both are declared
// before it: members are destroyed in reverse order, and the engine goes first.
struct BusyRoom {
    lk::ScriptedInputSource source;
    lk::NullRenderer renderer;
    lk::Engine engine;

    BusyRoom() {
        lk::RuntimeParts parts;
        parts.input = &source;
        parts.ui = false;
        parts.renderer = &renderer;
        lk::assembleRuntime(engine, std::move(parts));
        lk::World& world = engine.world();

        lk::SceneObject& camera = world.createObject("Camera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<lk::Camera>()->isMain = true;

        lk::SceneObject& floor = world.createObject("Floor");
        floor.setLocalPosition({0, -4.5f, 0});
        floor.addComponent<lk::BoxCollider2D>()->size = {6, 0.5f};

        // 50 falling boxes, 150 static or trigger colliders, the rest plain decoration.
        for (int i = 0; i < 499; ++i) {
            lk::SceneObject& o = world.createObject("Piece" + std::to_string(i));
            // Twenty columns 0.3 apart, with integer division giving the row: piece 45 is column 5
            // of row 2, at x -1.3 and y -2.8. The boxes with bodies take the lowest two and a half
            // rows.
            float x = -2.8f + static_cast<float>(i % 20) * 0.3f;
            float y = -3.5f + static_cast<float>(i / 20) * 0.35f;
            o.setLocalPosition({x, y, 0});
            if (i < 50) {
                o.addComponent<lk::BoxCollider2D>()->size = {0.2f, 0.2f};
                o.addComponent<lk::RigidBody2D>();
            } else if (i < 199) {
                // Pieces 50 to 198 make 149 circles, which with the floor are the 150 colliders
                // without a body; the even-numbered ones are triggers.
                auto* c = o.addComponent<lk::CircleCollider2D>();
                c->radius = 0.1f;
                c->isTrigger = (i % 2) == 0;
            } else if (i % 10 == 0) {
                o.addComponent<Spinner>();
            }
        }
        // Half a second of game time passes before any timing, so the first frames stay out of the
        // figure.
        for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);
    }
};

// A busy room's whole frame must leave nearly all of a 60 Hz frame to drawing.
constexpr double kGoalUs = 50;

// The clock starts after the room is built; the total over the iterations gives a mean, which
// decides the label.
void frameOfABusyRoom(benchmark::State& state) {
    BusyRoom room;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) room.engine.frame(1.0 / 60.0);
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count() /
                static_cast<double>(state.iterations());
    char label[48];
    std::snprintf(label, sizeof label, "goal %.0f us: %s", kGoalUs,
                  us <= kGoalUs ? "met" : "MISSED");
    state.SetLabel(label);
    state.counters["objects"] = static_cast<double>(room.engine.world().objectCount());
}
BENCHMARK(frameOfABusyRoom)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
