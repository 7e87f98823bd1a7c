// The continuous turn.
#include "game/core/tween_continuous_rotation.h"

#include "engine/core/scene_object.h"

namespace lk {

void TweenContinuousRotation::describe(TypeBuilder<TweenContinuousRotation>& type) {
    type.base<Component>()
        .field("rotate", &TweenContinuousRotation::rotate)
        .field("eulerAngles", &TweenContinuousRotation::eulerAngles)
        .method("play", &TweenContinuousRotation::play)
        .method("stop", &TweenContinuousRotation::stop);
}

void TweenContinuousRotation::play() {
    rotate = true;
}
void TweenContinuousRotation::stop() {
    rotate = false;
}

void TweenContinuousRotation::fixedUpdate() {
    if (!rotate) return;
    SceneObject& self = object();
    // Applied on the right: a turn about the object's own axes.
    self.setLocalRotation((self.localRotation() * Quat::euler(eulerAngles)).normalized());
}

}  // namespace lk
