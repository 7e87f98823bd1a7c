// The shake gesture.
#include "game/core/shake_listener.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace lk {

// Detects a shake by keeping a slowly following average of the acceleration and comparing the rest
// of each reading with the threshold. Every physics step updates the average first, then the
// difference, then tests the axes. A shake calls "OnShake" on the object before running the
// events.
void ShakeListener::describe(TypeBuilder<ShakeListener>& type) {
    type.base<EventListener>()
        .field("requiredShake", &ShakeListener::requiredShake)
        .field("lowPassKernelWidthInSeconds", &ShakeListener::lowPassKernelWidthInSeconds)
        .field("removeAfterShake", &ShakeListener::removeAfterShake);
}

void ShakeListener::onCreate() {
    // The defaults give 1/60, so the average moves about 1.7 percent towards each sample. Computed
    // once, so later changes to the width have no effect.
    LowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
}

void ShakeListener::fixedUpdate() {
    const Input* input = InputSystem::current();
    if (!input) return;
    // The keyboard stands in for a shake on desktops.
    if (input->keyHeld(Key::LeftControl) && input->keyPressedThisPhysicsStep(Key::T)) shake();
    acc = input->acceleration();
    lowPassValue = lowPassFilter(acc);
    // The average already includes this sample: with the defaults, a jump from 0 to 2 leaves about
    // 1.97, just under the threshold.
    deltaAcc = acc - lowPassValue;
    // Each axis on its own: one step may shake up to three times.
    if (std::fabs(deltaAcc.x) >= requiredShake) shake();
    if (std::fabs(deltaAcc.y) >= requiredShake) shake();
    if (std::fabs(deltaAcc.z) >= requiredShake) shake();
}

Vec3 ShakeListener::lowPassFilter(Vec3 sample) {
    lowPassValue = lerp(lowPassValue, sample, clamp01(LowPassFilterFactor));
    return lowPassValue;
}

void ShakeListener::shake() {
    log::info("Shake");
    object().callNamed("OnShake");
    executeEvents();
    // The events, or another axis in the same step, may already have destroyed this component.
    if (removeAfterShake && !destroyed()) world().destroy(*this);
}

}  // namespace lk
