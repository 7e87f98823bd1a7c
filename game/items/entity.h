// A collectable item: picked up into the inventory bar, carried, and dropped on objects.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Inventory;
class SpriteRenderer;

// The item's object has a sprite renderer and, to be touchable, a 2D box collider as its first
// 2D collider; a 2D rigid body is optional. While in a slot the box is shrunk to nothing, so
// touches on the carried item reach the slot.
class Entity : public Component {
public:
    static constexpr const char* kTypeName = "Entity";
    static void describe(TypeBuilder<Entity>& type);

    bool clickToPickUp = true;
    bool soundOnAction = true;
    bool originalSizeInInventory = false;
    bool useCustomSound = false;
    bool scaleOnTouchDown = false;
    bool isDragged = false;
    // World offset from the item's position to the point tested beneath it while dragged.
    Vec2 dragOffset;
    // Set on creation: dragOffset is not (0, 0).
    bool isDragPosItem = false;

    bool isPossiblePickUp();
    void touchable(bool value);
    bool IsInInventory() const { return isInInventory; }

    // Into the first empty slot; false when the item is carried already or no slot is empty.
    bool PickUp();
    void pickUp() { PickUp(); }
    // Out of the inventory through the slot the player holds, which must be this item's: it
    // is meant to run while this item is being dropped. False, with nothing changed, otherwise.
    bool removeFromInventory();
    void remove() { removeFromInventory(); }
    // Places the item (relative to its slot while it is still in one) and takes it out of the
    // inventory without "OnInventoryRemove".
    void putTooPosition(Vec3 vec);
    void clickToPickUpTurnOn() { clickToPickUp = true; }
    void clickToPickUpTurnOff() { clickToPickUp = false; }
    // Takes this item and `entity`, both carried, out of the inventory, each from the slot
    // that holds it, whichever slot the player holds; false, with nothing changed, unless both
    // are carried and distinct.
    bool merge(Entity* entity);

protected:
    void onCreate() override;

private:
    void OnTouchUp();
    Inventory* inventory();
    // The state changes of leaving the slot, after the slot has given the item up.
    void leftInventory();

    Ref<Inventory> inv;
    bool isInInventory = false;
    Vec2 size;
    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace lk
