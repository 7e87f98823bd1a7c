// Puts its own object at a fixed local place, turn and size, optionally under a new parent.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class TargetTransform : public Component {
public:
    static constexpr const char* kTypeName = "TargetTransform";
    static void describe(TypeBuilder<TargetTransform>& type);

    bool isPosition = true;
    Vec3 position;
    bool isRotation = false;
    // Euler angles in degrees.
    Vec3 rotation;
    bool isScale = false;
    Vec3 scale;
    // The new parent when set; the object keeps its world place, turn and size as it moves.
    ObjectRef parentTransform;

    void execute();
};

}  // namespace lk
