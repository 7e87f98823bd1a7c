// Recognises a shake of the phone (or Left Control + T) and runs its events.
#pragma once

#include "engine/core/math.h"
#include "game/core/event_listener.h"

namespace lk {

class ShakeListener : public EventListener {
public:
    static constexpr const char* kTypeName = "ShakeListener";
    static void describe(TypeBuilder<ShakeListener>& type);

    // Threshold on one axis of the change of acceleration, in units of gravity.
    float requiredShake = 2;
    // Seconds.
    float lowPassKernelWidthInSeconds = 1;
    // Destroy this component after a shake.
    bool removeAfterShake = false;

protected:
    void onCreate() override;
    // Runs in the physics step, where a key press is seen exactly once.
    void fixedUpdate() override;

private:
    Vec3 lowPassFilter(Vec3 sample);
    void shake();

    // The sample interval the filter assumes, in seconds.
    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float LowPassFilterFactor = 0;
    Vec3 lowPassValue;
    Vec3 acc;
    Vec3 deltaAcc;
};

}  // namespace lk
