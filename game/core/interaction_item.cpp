// Sends "OnItemTouch" to the object beneath the released item.
#include "game/core/interaction_item.h"

#include "engine/core/scene_object.h"
#include "game/core/extra_manager.h"

namespace lk {

// On release, looks past its own collider for the object beneath, then calls "OnTouchListener" on
// its own object and "OnItemTouch" on the one found, in that order, passing its own object to
// both. A release over nothing calls neither.
void InteractionItem::describe(TypeBuilder<InteractionItem>& type) {
    type.base<Component>()
        .field("isActive", &InteractionItem::isActive)
        .method("OnTouchUp", &InteractionItem::OnTouchUp);
}

void InteractionItem::OnTouchUp(Vec2 pos) {
    if (!isActive) return;
    ExtraManager* extra = ExtraManager::Instance();
    SceneObject* target = extra ? extra->hitThroughObject(pos, &object()) : nullptr;
    if (!target) return;
    SceneObject& self = object();
    self.callNamed("OnTouchListener", MessageArg(&self));
    target->callNamed("OnItemTouch", MessageArg(&self));
}

}  // namespace lk
