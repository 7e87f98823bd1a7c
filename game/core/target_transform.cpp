// Applies the target place, turn and size.
#include "game/core/target_transform.h"

#include "engine/core/scene_object.h"

namespace lk {

// Writes the chosen parts of a stored local transform onto the component's own object each time
// `execute` runs; a part whose switch is off is left untouched.
void TargetTransform::describe(TypeBuilder<TargetTransform>& type) {
    type.base<Component>()
        .field("isPosition", &TargetTransform::isPosition)
        .field("position", &TargetTransform::position)
        .field("isRotation", &TargetTransform::isRotation)
        .field("rotation", &TargetTransform::rotation)
        .field("isScale", &TargetTransform::isScale)
        .field("scale", &TargetTransform::scale)
        .field("parentTransform", &TargetTransform::parentTransform)
        .method("execute", &TargetTransform::execute);
}

void TargetTransform::execute() {
    SceneObject& self = object();
    // Reparenting comes before the values below, which are local to the parent: done last, it
    // would recalculate them to keep the world place.
    if (SceneObject* parent = parentTransform.get()) self.setParent(parent, true);
    if (isPosition) self.setLocalPosition(position);
    if (isRotation) self.setLocalEulerAngles(rotation);
    if (isScale) self.setLocalScale(scale);
}

}  // namespace lk
