// The UI kit's part in the frame: which pointers belong to the UI, clicks, the UI's draw items,
// and the step that runs tweens.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/renderer_component.h"
#include "engine/runtime/frame_system.h"

namespace lk {

class Input;

// A world service and frame system, given to the engine with Engine::add.
//
// A touch that goes down over an active object with an enabled box collider (a widget) is the
// UI's for its whole life, the frame it ends included: the room's touch handling asks
// isClaimed and skips it. A touch that went down elsewhere stays with the room even when it
// slides over a widget.
class UiSystem final : public FrameSystem, public WorldService {
public:
    explicit UiSystem(World& world) : world_(&world) {}

    // The current world's UI system; null in a world without one.
    static UiSystem* current();

    bool isClaimed(int fingerId) const;
    // The widget that takes a pointer at a screen point: any widget under the UI root before
    // any in the room; among each, the one drawn last (children after parents, later siblings
    // after earlier ones). Null when none is there.
    SceneObject* widgetAt(Vec2 screenPx) const;

    // For play scripts: where to tap an object (the centre of its enabled box collider, else
    // its position), projected by what draws it; nothing when it cannot be projected.
    std::optional<Vec2> screenPointOf(const SceneObject& object) const;
    // The object's position in UI units: its place in the UI root's space, or for a room
    // object the UI point over its projected position.
    Vec2 uiPositionOf(const SceneObject& object) const;

    FrameSlot slot() const override { return FrameSlot::Ui; }
    void readInput(World& world) override;
    void deliverClicks(World& world) override;
    void runTweens(World& world) override;
    void draw(World& world) override;

    // Draw hooks, registered with the world's drawing system as soon as there is one: widgets
    // in the room join the main camera's list; the UI root's widgets follow in a list of
    // their own over the world, in hierarchy order.
    void collectRoom(DrawContext& context);
    void collectOverlay(DrawContext& context);

private:
    struct Press {
        int fingerId = 0;
        ObjectRef widget;
        Vec2 start;
        Vec2 last;
        ComponentRef scrollView;
        bool dragging = false;
        // The touch ended or was cancelled this frame; the claim lasts to the next input step.
        bool ended = false;
    };

    void connectDrawing();
    void followTouches(const Input& input);
    void releasePress(Press& press, Vec2 at, bool cancelled);
    Press* findPress(int fingerId);

    World* world_;
    std::vector<Press> presses_;
    std::vector<ObjectRef> clicks_;
    bool drawingConnected_ = false;
};

}  // namespace lk
