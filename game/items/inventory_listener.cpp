// Accepting the one required item, and what acceptance does.
#include "game/items/inventory_listener.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "game/items/entity.h"

namespace lk {

// Two kinds of target that accept one particular item. InventoryListener answers a drop from the
// bar, which arrives by name from InventorySlot::OnTouchUp. ItemListener answers an item of the
// room released over it. Both compare the incoming object with their configured one, ignore a
// mismatch, call an action method by name on their own object and run the events from
// TouchListener.
void InventoryListener::describe(TypeBuilder<InventoryListener>& type) {
    type.base<TouchListener>()
        .field("requiredItem", &InventoryListener::requiredItem)
        .field("removeAfterUsage", &InventoryListener::removeAfterUsage)
        .field("playInventorySound", &InventoryListener::playInventorySound)
        .method("OnInventoryClick", &InventoryListener::OnInventoryClick)
        .method("OnTouchClick", &InventoryListener::OnTouchClick)
        .method("OnTouchDown", &InventoryListener::OnTouchDown);
}

void InventoryListener::OnInventoryClick(Entity* entity) {
    // The null test on `entity` also covers an unset `requiredItem`: without it, null would equal
    // null and count as a match.
    if (!isTouch || !entity || entity != requiredItem.get()) return;
    // Removal comes before the action and the events, so both run with the item already told to
    // leave.
    if (removeAfterUsage) entity->removeFromInventory();
    object().callNamed("OnInventoryAction");
    executeEvents();
    if (playInventorySound) {
        if (AudioSource* sound = entity->object().getComponent<AudioSource>()) {
            sound->play();
        } else {
            log::error("InventoryListener on \"" + object().name() + "\": the item \"" +
                       entity->object().name() + "\" has no audio source");
        }
    }
}

void ItemListener::describe(TypeBuilder<ItemListener>& type) {
    type.base<TouchListener>()
        .field("requirementItem", &ItemListener::requirementItem)
        .field("hideItem", &ItemListener::hideItem)
        .field("disableCollider", &ItemListener::disableCollider)
        .field("playItemSound", &ItemListener::playItemSound)
        .field("playListenerSound", &ItemListener::playListenerSound)
        .method("OnItemTouch", &ItemListener::OnItemTouch)
        .method("OnTouchClick", &ItemListener::OnTouchClick)
        .method("OnTouchDown", &ItemListener::OnTouchDown);
}

void ItemListener::OnItemTouch(SceneObject* item) {
    if (!isTouch || !item || item != requirementItem.get()) return;
    object().callNamed("OnItemAction");
    // On by default, so that an accepted item turns the target off for later touches.
    if (disableCollider) {
        if (Collider2D* collider = object().getComponent<Collider2D>()) collider->setEnabled(false);
    }
    if (hideItem) item->setActive(false);
    // A missing audio source is passed over without a log line here, unlike in InventoryListener.
    if (playItemSound) {
        if (AudioSource* sound = item->getComponent<AudioSource>()) sound->play();
    }
    if (playListenerSound) {
        if (AudioSource* sound = object().getComponent<AudioSource>()) sound->play();
    }
    executeEvents();
}

}  // namespace lk
