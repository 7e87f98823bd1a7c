// A running engine whose drawing service uses the null back end and the test data folder as its
// sprites folder, with helpers to place a camera and sprites.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_components.h"
#include "engine/render/sdl_offscreen_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"

namespace lk::testing {

inline const std::string kRenderData = LATCHKEY_RENDER_TEST_DATA;

class RenderScene : public ::testing::Test {
protected:
    RenderScene() {
        log::clear();
        registerRenderComponents();
        engine.world().makeCurrent();
        draw = &engine.add(std::make_unique<DrawSystem>(renderer, kRenderData));
        // Screenshots through the software back end, as the game's are.
        draw->setScreenshotTarget(makeOffscreenScreenshots());
    }

    World& world() { return engine.world(); }
    void frame() { engine.frame(1.0 / 60.0); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // The level camera of the game: half-height 5, aspect 0.6, at z -10.
    Camera& addCamera(Vec3 position = {0, 0, -10}, bool isMain = true,
                      const char* name = "Camera") {
        SceneObject& o = world().createObject(name);
        o.setWorldPosition(position);
        Camera* camera = o.addComponent<Camera>();
        camera->isMain = isMain;
        return *camera;
    }

    SpriteRenderer& addSprite(const char* name, Vec3 position,
                              const char* file = "white_square.svg") {
        SceneObject& o = world().createObject(name);
        o.setWorldPosition(position);
        SpriteRenderer* sprite = o.addComponent<SpriteRenderer>();
        sprite->sprite = file;
        return *sprite;
    }

    // Declared before the engine, whose world's drawing service refers to it.
    NullRenderer renderer;
    Engine engine;
    DrawSystem* draw = nullptr;
};

}  // namespace lk::testing
