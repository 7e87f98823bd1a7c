// Keeps its object turning by a fixed amount every physics step while switched on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lk {

class TweenContinuousRotation : public Component {
public:
    static constexpr const char* kTypeName = "TweenContinuousRotation";
    static void describe(TypeBuilder<TweenContinuousRotation>& type);

    bool rotate = false;
    // Degrees per physics step about the object's own x, y and z axes.
    Vec3 eulerAngles;

    void play();
    void stop();

protected:
    // At the physics rate, so the speed does not depend on the frame rate.
    void fixedUpdate() override;
};

}  // namespace lk
