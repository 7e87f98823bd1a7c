// The tenth room's neighbour detector: a trigger strip along a block's line of movement that
// keeps the objects lying on that line now.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

// On a child of a block. Objects whose name contains "Collider" (the other blocks' detectors,
// the exit sensors, the bumpers) never count as neighbours.
class Level010Collider : public Component {
public:
    static constexpr const char* kTypeName = "Level010Collider";
    static void describe(TypeBuilder<Level010Collider>& type);

    // The objects touching the strip now, each once, in the order their contacts began.
    std::vector<ObjectRef> colideObj;

protected:
    void start() override;
    void onTriggerBegin(SceneObject& other) override;
    void onTriggerEnd(SceneObject& other) override;
};

}  // namespace lk
