// The fade from black after a scene load: the veil clears over 0.25 s of real time whatever the
// time scale, pointers wait until it has, and the load and game time go on as before.
#include "engine/runtime/scene_fade_in.h"

#include <gtest/gtest.h>

#include <variant>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/runtime_assembly.h"

namespace lk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class SceneFade : public testing::Test {
protected:
    SceneFade() {
        RuntimeParts parts;
        parts.input = &source;
        parts.renderer = &renderer;
        assembleRuntime(engine, std::move(parts));
        fade = engine.world().service<SceneFadeIn>();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }

    // Requests an empty scene; it loads at the end of the next frame.
    void loadScene() {
        engine.world().requestSceneChange("Empty", [](World&) {});
        engine.frame(kFrame);
    }

    // The alpha of the black veil drawn over everything in the last frame; -1 when none was.
    float drawnVeil() const {
        const auto& items = renderer.frameItems();
        if (items.empty()) return -1;
        const auto* solid = std::get_if<SolidItem>(&items.back().content);
        if (!solid || solid->color.r != 0 || solid->color.g != 0 || solid->color.b != 0) return -1;
        return solid->color.a;
    }

    ScriptedInputSource source;
    NullRenderer renderer;
    Engine engine;
    SceneFadeIn* fade = nullptr;
};

TEST_F(SceneFade, ClearsOverAQuarterSecondOfRealTimeEvenWhenGameTimeStands) {
    ASSERT_NE(fade, nullptr);
    engine.frame(kFrame);
    EXPECT_EQ(drawnVeil(), -1) << "no veil before the first load";
    engine.world().time().setTimeScale(0);
    loadScene();
    EXPECT_FLOAT_EQ(drawnVeil(), 1);
    double gameTimeAtLoad = engine.world().time().gameTime();
    for (int frame = 1; frame < 15; ++frame) {
        engine.frame(kFrame);
        EXPECT_NEAR(drawnVeil(), 1 - frame / 15.0, 1e-4) << "frame " << frame;
        EXPECT_TRUE(fade->holdsPointers()) << "frame " << frame;
    }
    engine.frame(kFrame);
    EXPECT_EQ(drawnVeil(), -1);
    EXPECT_FALSE(fade->holdsPointers());
    EXPECT_EQ(engine.world().time().gameTime(), gameTimeAtLoad) << "the fade moves no game time";
}

TEST_F(SceneFade, SwallowsEveryTouchThatBeginsBeforeItClearsAndStartsAgainOnTheNextLoad) {
    Input& input = engine.world().service<InputSystem>()->input();
    loadScene();
    frames(13);
    source.fingerDown(0, {10, 10});
    engine.frame(kFrame);
    EXPECT_TRUE(input.touches().empty()) << "the last frame of the fade";
    source.fingerUp(0);
    engine.frame(kFrame);
    EXPECT_TRUE(input.touches().empty()) << "the swallowed touch does not end either";
    source.fingerDown(0, {10, 10});
    engine.frame(kFrame);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    // A finger held across the next load is gone for the rest of its touch.
    loadScene();
    EXPECT_FLOAT_EQ(drawnVeil(), 1);
    frames(20);
    EXPECT_TRUE(input.touches().empty());
    source.keyDown(Key::Back);
    loadScene();
    EXPECT_TRUE(input.keyWentDown(Key::Back)) << "keys act during the fade";
}

}  // namespace
}  // namespace lk
