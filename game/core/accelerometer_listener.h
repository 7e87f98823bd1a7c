// Pushes its object's 2D rigid body with the tilt of the phone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lk {

// Needs a 2D rigid body on its own object.
class AccelerometerListener : public Component {
public:
    static constexpr const char* kTypeName = "AccelerometerListener";
    static void describe(TypeBuilder<AccelerometerListener>& type);

    bool isX = true;
    bool isY = true;
    // Force per unit of acceleration (units of gravity).
    float power = 1;

protected:
    void onCreate() override;
    // Once a frame, not per physics step: forces add up until the next step.
    void update() override;

private:
    Vec2 force;
    // Arrow keys instead of the accelerometer.
    bool isDesktop = false;
    bool reportedNoBody_ = false;
};

}  // namespace lk
