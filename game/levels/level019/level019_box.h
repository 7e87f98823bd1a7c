// A box of the nineteenth room, carried by the crane.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class Level019Controller;

// On each box, with a dynamic 2D rigid body and a solid collider; its child named with
// "handle" carries the trigger collider that the hook catches. A box lands on anything named
// with "bottom" (the floor, the pallet) or "box".
class Level019Box : public Component {
public:
    static constexpr const char* kTypeName = "Level019Box";
    static void describe(TypeBuilder<Level019Box>& type);

    // The box rests on the floor or on another box: it touches at least one of them.
    bool colideWithBottom = false;

    // Draws the box at the depth its height gives it once it has settled.
    void SetZposition();

protected:
    void start() override;
    void onCollisionBegin(SceneObject& other) override;
    void onCollisionEnd(SceneObject& other) override;

private:
    Ref<Level019Controller> controller;
    // How many of the things a box lands on it touches now: a crate lifted off a box on the
    // floor leaves that box still resting.
    int restingContacts = 0;
};

}  // namespace lk
