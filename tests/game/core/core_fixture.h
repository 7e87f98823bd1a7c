// The interaction core's tests: the headless game with its camera and touch engine made at once,
// input given at world points, and a recorder of the touch, item and gesture messages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/core/constants.h"
#include "game/core/core_components.h"
#include "tests/support/headless_game.h"

namespace lk::testing {

// Writes every touch, item and gesture message its object receives, in order.
class MessageRecorder : public Component {
public:
    static constexpr const char* kTypeName = "TestMessageRecorder";
    static void describe(TypeBuilder<MessageRecorder>& type) {
        type.base<Component>()
            .method("OnTouchDown", &MessageRecorder::OnTouchDown)
            .method("OnTouchDrag", &MessageRecorder::OnTouchDrag)
            .method("OnTouch", &MessageRecorder::OnTouch)
            .method("OnTouchUp", &MessageRecorder::OnTouchUp)
            .method("OnTouchClick", &MessageRecorder::OnTouchClick)
            .method("OnTouchDownForced", &MessageRecorder::OnTouchDownForced)
            .method("OnTouchDragForced", &MessageRecorder::OnTouchDragForced)
            .method("OnTouchForced", &MessageRecorder::OnTouchForced)
            .method("OnTouchUpForced", &MessageRecorder::OnTouchUpForced)
            .method("OnItemTouch", &MessageRecorder::OnItemTouch)
            .method("OnTouchListener", &MessageRecorder::OnTouchListener)
            .method("OnShake", &MessageRecorder::OnShake);
    }

    std::vector<std::string> messages;
    std::vector<Vec2> positions;
    std::vector<ObjectRef> arguments;

private:
    void note(const char* name, Vec2 pos) {
        messages.emplace_back(name);
        positions.push_back(pos);
    }
    void OnTouchDown(Vec2 p) { note("OnTouchDown", p); }
    void OnTouchDrag(Vec2 p) { note("OnTouchDrag", p); }
    void OnTouch(Vec2 p) { note("OnTouch", p); }
    void OnTouchUp(Vec2 p) { note("OnTouchUp", p); }
    void OnTouchClick(Vec2 p) { note("OnTouchClick", p); }
    void OnTouchDownForced(Vec2 p) { note("OnTouchDownForced", p); }
    void OnTouchDragForced(Vec2 p) { note("OnTouchDragForced", p); }
    void OnTouchForced(Vec2 p) { note("OnTouchForced", p); }
    void OnTouchUpForced(Vec2 p) { note("OnTouchUpForced", p); }
    void OnItemTouch(SceneObject* item) {
        messages.emplace_back("OnItemTouch");
        arguments.emplace_back(item);
    }
    void OnTouchListener(SceneObject* item) {
        messages.emplace_back("OnTouchListener");
        arguments.emplace_back(item);
    }
    void OnShake() { messages.emplace_back("OnShake"); }
};

enum class PointerMode { Touch, Mouse };

class CoreTest : public ::testing::Test, protected HeadlessGame {
protected:
    // The tests of the UI's share of the pointers attach the UI kit themselves.
    explicit CoreTest(PointerMode mode = PointerMode::Touch)
        : HeadlessGame(
              {.ui = false, .touchCamera = true, .desktopPointer = mode == PointerMode::Mouse}) {
        frame();
    }

    // Screen pixels over a world point.
    Vec2 screen(Vec2 worldPoint) { return screenOf(Vec3(worldPoint, 0)); }
    // Input at world points, each followed by one frame.
    void press(Vec2 at, int finger = 0) { HeadlessGame::press(screen(at), finger); }
    void moveTo(Vec2 at, int finger = 0) { HeadlessGame::moveTo(screen(at), finger); }
    void tap(Vec2 at) {
        press(at);
        release();
    }

    // An active object at `position` with a box collider, made whole before it wakes.
    SceneObject& box(const std::string& name, Vec3 position, Vec2 size = {1, 1}) {
        world.beginActivationBatch();
        SceneObject& o = world.createObject(name);
        o.setWorldPosition(position);
        o.addComponent<BoxCollider2D>()->size = size;
        world.endActivationBatch();
        return o;
    }
    CallCounter& wire(EventList& events) { return counterFor(events); }

    World& world = HeadlessGame::world();
};

}  // namespace lk::testing
