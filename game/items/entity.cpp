// The item's two states, in the room and in the inventory, and the moves between them.
#include "game/items/entity.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/items/inventory.h"
#include "game/items/inventory_slot.h"

namespace lk {

void Entity::describe(TypeBuilder<Entity>& type) {
    type.base<Component>()
        .field("clickToPickUp", &Entity::clickToPickUp)
        .field("soundOnAction", &Entity::soundOnAction)
        .field("originalSizeInInventory", &Entity::originalSizeInInventory)
        .field("useCustomSound", &Entity::useCustomSound)
        .field("scaleOnTouchDown", &Entity::scaleOnTouchDown)
        .field("isDragged", &Entity::isDragged)
        .field("dragOffset", &Entity::dragOffset)
        .method("OnTouchUp", &Entity::OnTouchUp)
        .method("PickUp", &Entity::PickUp)
        .method("pickUp", &Entity::pickUp)
        .method("removeFromInventory", &Entity::removeFromInventory)
        .method("remove", &Entity::remove)
        .method("clickToPickUpTurnOn", &Entity::clickToPickUpTurnOn)
        .method("clickToPickUpTurnOff", &Entity::clickToPickUpTurnOff)
        .method("merge", &Entity::merge);
}

// A zero size tells touchable that the box's real size has not been saved yet.
void Entity::onCreate() {
    isInInventory = false;
    size = Vec2();
    // Compares the squared length, so offsets shorter than 0.00001 count as none: (0.001, 0) gives
    // 1e-6 and is true, (0.000001, 0) gives 1e-12 and is false.
    isDragPosItem = dragOffset.x * dragOffset.x + dragOffset.y * dragOffset.y >= 1e-10f;
    spriteRenderer = object().getComponent<SpriteRenderer>();
}

Inventory* Entity::inventory() {
    // The handle is looked up again while it is empty, so a scene without the bar logs the error
    // on every call that needs it.
    if (!inv) {
        SceneObject* holder = world().findByName("Inventory");
        inv = holder ? holder->getComponent<Inventory>() : nullptr;
        if (!inv) {
            log::error("Entity \"" + object().name() +
                       "\": the scene has no object \"Inventory\" with an Inventory");
        }
    }
    return inv.get();
}

bool Entity::isPossiblePickUp() {
    if (isInInventory) return false;
    Inventory* bar = inventory();
    return bar && bar->isPossiblePickUp();
}

// Switches touch by resizing the box rather than disabling it. An item without a collider is
// skipped silently.
void Entity::touchable(bool value) {
    Collider2D* first = object().getComponent<Collider2D>();
    if (!first) return;
    if (!first->type().isA(TypeRegistry::of<BoxCollider2D>())) {
        log::error("Entity \"" + object().name() +
                   "\": its first 2D collider is not a box, so it cannot be made untouchable");
        return;
    }
    auto* box = static_cast<BoxCollider2D*>(first);
    if (value) {
        // Restores what an earlier touchable(false) saved; until such a call the saved size is (0,
        // 0).
        box->setSize(size);
        return;
    }
    // Saves the size only once, or a second touchable(false) would store the shrunken box. A 2 by
    // 1 box is saved as (2, 1) on the first call, and the second call sees 2 and leaves it alone.
    if (size.x == 0) size = box->size;
    box->setSize(Vec2(0, 0));
}

void Entity::OnTouchUp() {
    if (clickToPickUp) PickUp();
}

bool Entity::PickUp() {
    if (isInInventory) return false;
    SceneObject& self = object();
    // An item may wait inactive in the room until something hands it over.
    bool wasActive = self.activeSelf();
    // Activation comes before the push, so the earlier flag is kept to undo it when there is no
    // bar or no empty slot.
    self.setActive(true);
    Inventory* bar = inventory();
    if (!bar || !bar->push(*this)) {
        self.setActive(wasActive);
        return false;
    }
    // The carried state is set only after the push has succeeded, so a refused item keeps its box,
    // sorting order and body as they were.
    isInInventory = true;
    touchable(false);
    if (SpriteRenderer* sprite = spriteRenderer.get()) {
        // An order of 0 or less is raised to 1, while a higher one is kept. leftInventory later
        // sets 0 in either case and does not bring back the original value.
        if (sprite->sortingOrder <= 0) sprite->sortingOrder = 1;
    }
    if (auto* body = self.getComponent<RigidBody2D>()) body->setKinematic(true);
    // Called last, so whatever reacts to it finds the item already in its slot and marked as
    // carried.
    self.callNamed("OnInventoryPickUp");
    return true;
}

// The collider box is not restored here; that takes a separate touchable(true).
void Entity::leftInventory() {
    isInInventory = false;
    if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->sortingOrder = 0;
    if (auto* body = object().getComponent<RigidBody2D>()) body->setKinematic(false);
}

bool Entity::removeFromInventory() {
    if (!isInInventory) return false;
    Inventory* bar = inventory();
    // The held slot must be this item's own: removing another item's slot would leave that
    // item stranded in the room while this one stayed in the bar marked as gone.
    if (!bar || bar->getActiveEntity() != &object()) return false;
    // The slot gives up the item before the item's own state changes, and the notification comes
    // after both.
    bar->removeActiveEntity();
    leftInventory();
    object().callNamed("OnInventoryRemove");
    return true;
}

// The position is applied in every case. An item that is carried but not in the held slot is moved
// and still stays in the inventory.
void Entity::putTooPosition(Vec3 vec) {
    object().setLocalPosition(vec);
    if (!isInInventory) return;
    Inventory* bar = inventory();
    if (!bar || bar->getActiveEntity() != &object()) return;
    bar->removeActiveEntity();
    leftInventory();
}

bool Entity::merge(Entity* entity) {
    if (!entity || entity == this || !isInInventory || !entity->isInInventory) return false;
    Inventory* bar = inventory();
    // Both slots are confirmed before either is emptied, so a refusal leaves neither item half
    // removed.
    if (!bar || !bar->slotOf(*this) || !bar->slotOf(*entity)) return false;
    bar->slotOf(*this)->remove();
    bar->slotOf(*entity)->remove();
    // Both items are marked as out before either is notified, so a handler for the first never
    // sees the second still counted as carried.
    leftInventory();
    entity->leftInventory();
    object().callNamed("OnInventoryRemove");
    entity->object().callNamed("OnInventoryRemove");
    return true;
}

}  // namespace lk
