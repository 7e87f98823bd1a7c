// Hand-over into the bar on a touch, and placing a used item in the room.
#include "game/items/pick_up_inventory.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/items/entity.h"
#include "game/items/inventory.h"

namespace lk {

// Moves items between the room and the bar in both directions. PickUpInventory reacts to the touch
// chosen in `touchMethod`, places and activates its item, then has it picked up.
// EntityPutInPosition does the reverse during a drop: it asks the bar for the item in use, takes
// it out and shows it at a fixed place.
void PickUpInventory::describe(TypeBuilder<PickUpInventory>& type) {
    type.base<Component>()
        .field("entity", &PickUpInventory::entity)
        .field("entityPosition", &PickUpInventory::entityPosition)
        .field("hideAfterPickUp", &PickUpInventory::hideAfterPickUp)
        .field("touchMethod", &PickUpInventory::touchMethod,
               {{"OnTouchClick", TouchMethod::OnTouchClick},
                {"OnTouchDown", TouchMethod::OnTouchDown},
                {"OnTouchUp", TouchMethod::OnTouchUp},
                {"OnTouchDrag", TouchMethod::OnTouchDrag}})
        .field("isLocked", &PickUpInventory::isLocked)
        .method("OnTouchClick", &PickUpInventory::OnTouchClick)
        .method("OnTouchDown", &PickUpInventory::OnTouchDown);
}

void PickUpInventory::OnTouchClick() {
    if (touchMethod == TouchMethod::OnTouchClick) pickUpEntity();
}

void PickUpInventory::OnTouchDown() {
    if (touchMethod == TouchMethod::OnTouchDown) pickUpEntity();
}

// The unset item is reported before the lock is looked at, so a locked holder logs it too. A
// locked holder, or an item that cannot be picked up now, does nothing and stays visible.
void PickUpInventory::pickUpEntity() {
    Entity* item = entity.get();
    if (!item) {
        log::error("PickUpInventory on \"" + object().name() + "\": no item set");
        return;
    }
    if (isLocked || !item->isPossiblePickUp()) return;
    // One non-zero component is enough: (0, 0.5, 0) moves the item, while (0, 0, 0) leaves it
    // where it is.
    if (entityPosition.x != 0 || entityPosition.y != 0 || entityPosition.z != 0) {
        item->object().setLocalPosition(entityPosition);
    }
    if (hideAfterPickUp) object().setActive(false);
    // The item may have been inactive until now, so it is switched on before PickUp() runs.
    item->object().setActive(true);
    item->PickUp();
}

void EntityPutInPosition::describe(TypeBuilder<EntityPutInPosition>& type) {
    type.base<Component>()
        .field("position", &EntityPutInPosition::position)
        .method("removeFromInventoryInPossition",
                &EntityPutInPosition::removeFromInventoryInPossition)
        .method("execute", &EntityPutInPosition::execute);
}

void EntityPutInPosition::removeFromInventoryInPossition() {
    // Looked up by object name on every call, so the bar's object must be called exactly
    // "Inventory".
    SceneObject* holder = world().findByName("Inventory");
    Inventory* bar = holder ? holder->getComponent<Inventory>() : nullptr;
    if (!bar) {
        log::error("EntityPutInPosition on \"" + object().name() +
                   "\": the scene has no object \"Inventory\" with an Inventory");
        return;
    }
    SceneObject* held = bar->getActiveEntity();
    entity = held;
    Entity* item = held ? held->getComponent<Entity>() : nullptr;
    // With no item held there is nothing to place, and the call ends without a log line.
    if (!item) return;
    // Removal goes first because leaving a slot can detach and deactivate the item, as
    // InventorySlot::remove() does. The position and the activation must therefore follow it.
    item->removeFromInventory();
    item->putTooPosition(position);
    held->setActive(true);
}

}  // namespace lk
