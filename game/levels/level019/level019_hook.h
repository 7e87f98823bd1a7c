// The crane's hook in the nineteenth room.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class Level019Controller;

// On the hook, with a kinematic 2D rigid body, a trigger collider at its tip that catches
// boxes by their handles (objects named with "handle", whose parent is the box) and a solid
// collider that stops the crane on anything named with "Border", the floor among them.
class Level019Hook : public Component {
public:
    static constexpr const char* kTypeName = "Level019Hook";
    static void describe(TypeBuilder<Level019Hook>& type);

protected:
    void start() override;
    void onTriggerBegin(SceneObject& other) override;
    void onCollisionBegin(SceneObject& other) override;

private:
    Ref<Level019Controller> controller;
};

}  // namespace lk
