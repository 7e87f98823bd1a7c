// One frame of a full room drawn by the software back end through the drawing service: 300
// sprites and 50 world labels in Latin and Cyrillic, at the game view's 540 x 900.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_sprites.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/sdl_offscreen_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/runtime/engine.h"

namespace {

constexpr double kGoalMs = 4.0;
constexpr int kSprites = 300;
constexpr int kLabels = 50;

const char* const kLabelTexts[] = {
    "Level 12",   "Уровень 12", "Door code", "Код двери", "Find the key",
    "Найди ключ", "Exit",       "Выход",     "0 4 7 1",   "Ящик №3",
};

// A small fixed generator, so every run lays the room out the same way.
struct Lcg {
    unsigned state = 12345;
    float next() {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
    }
};

struct DrawnRoom {
    std::unique_ptr<lk::SdlOffscreenRenderer> renderer;
    lk::Engine engine;
    lk::DrawSystem* draw = nullptr;
    std::vector<lk::TextLabel*> labels;
    std::string error;

    // Every `turnEvery`-th sprite is turned about z (0: none are).
    explicit DrawnRoom(int sprites = kSprites, int labelCount = kLabels, int turnEvery = 7) {
        lk::RenderResult made;
        renderer = lk::SdlOffscreenRenderer::create({}, made);
        if (!renderer) {
            error = made.error;
            return;
        }
        std::vector<std::filesystem::path> files = lk::bench::realSprites();
        if (files.empty()) {
            error = "no sprite pictures found";
            return;
        }
        lk::World& world = engine.world();
        world.makeCurrent();
        draw =
            &engine.add(std::make_unique<lk::DrawSystem>(*renderer, files.front().parent_path()));

        lk::SceneObject& camera = world.createObject("Camera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<lk::Camera>()->isMain = true;

        Lcg random;
        for (int i = 0; i < sprites; ++i) {
            lk::SceneObject& o = world.createObject("Sprite" + std::to_string(i));
            o.setLocalPosition({-3 + 6 * random.next(), -5 + 10 * random.next(), 0});
            if (turnEvery > 0 && i % turnEvery == 0)
                o.setLocalRotation(lk::Quat::eulerZ(360 * random.next()));
            auto* sprite = o.addComponent<lk::SpriteRenderer>();
            sprite->sprite = files[static_cast<std::size_t>(i) % files.size()].filename().string();
            float side = 0.4f + 0.8f * random.next();
            sprite->size = {side, side};
            sprite->sortingOrder = i % 5;
        }
        for (int i = 0; i < labelCount; ++i) {
            lk::SceneObject& o = world.createObject("Label" + std::to_string(i));
            o.setLocalPosition({-2.5f + 5 * random.next(), -4.5f + 9 * random.next(), 0});
            auto* label = o.addComponent<lk::TextLabel>();
            label->text = kLabelTexts[i % 10];
            label->fontSize = 0.25f + 0.25f * random.next();
            label->color = {1, 1, 0.9f, 1};
            label->sortingOrder = 10;
            labels.push_back(label);
        }
        // Rasters and text lines made, as in any frame once a room has been shown for two
        // (the second gives a picture drawn at several sizes a raster for each).
        draw->draw(world);
        draw->draw(world);
    }
};

void report(benchmark::State& state, std::chrono::steady_clock::duration spent,
            int sprites = kSprites, int labels = kLabels) {
    double ms = std::chrono::duration<double, std::milli>(spent).count() /
                static_cast<double>(state.iterations());
    char label[64];
    std::snprintf(label, sizeof label, "goal %.0f ms: %s", kGoalMs,
                  ms <= kGoalMs ? "met" : "MISSED");
    state.SetLabel(label);
    state.counters["sprites"] = sprites;
    state.counters["labels"] = labels;
}

void drawARoomFrame(benchmark::State& state) {
    DrawnRoom room;
    if (!room.error.empty()) {
        state.SkipWithError(room.error.c_str());
        return;
    }
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) room.draw->draw(room.engine.world());
    report(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(drawARoomFrame)->Unit(benchmark::kMillisecond);

// The same frame with five labels showing a new number every frame (a timer, a keypad's
// display), so their lines are laid out and drawn afresh each time.
void drawARoomFrameWithChangingLabels(benchmark::State& state) {
    DrawnRoom room;
    if (!room.error.empty()) {
        state.SkipWithError(room.error.c_str());
        return;
    }
    int tick = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++tick;
        for (int i = 0; i < 5; ++i)
            room.labels[static_cast<std::size_t>(i)]->text =
                "Время " + std::to_string(tick * 5 + i);
        room.draw->draw(room.engine.world());
    }
    report(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(drawARoomFrameWithChangingLabels)->Unit(benchmark::kMillisecond);

// The parts of the frame on their own, to show where its time goes: (sprites, labels, every
// how many sprites one is turned).
void drawPartOfARoom(benchmark::State& state) {
    int sprites = static_cast<int>(state.range(0));
    int labels = static_cast<int>(state.range(1));
    DrawnRoom room(sprites, labels, static_cast<int>(state.range(2)));
    if (!room.error.empty()) {
        state.SkipWithError(room.error.c_str());
        return;
    }
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) room.draw->draw(room.engine.world());
    report(state, std::chrono::steady_clock::now() - start, sprites, labels);
}
BENCHMARK(drawPartOfARoom)
    ->ArgNames({"sprites", "labels", "turnEvery"})
    ->Args({0, 0, 0})
    ->Args({300, 0, 0})
    ->Args({300, 0, 1})
    ->Args({0, 50, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
