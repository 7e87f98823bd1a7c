// Handing an item over into the bar from another object, and putting the item in use back
// into the room at a fixed place.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/core/event_listener.h"

namespace lk {

class Entity;

// A drawer that yields a key: touched, it hands `entity` to the inventory and hides itself.
class PickUpInventory : public Component {
public:
    static constexpr const char* kTypeName = "PickUpInventory";
    static void describe(TypeBuilder<PickUpInventory>& type);

    Ref<Entity> entity;
    // Local position given to the item before it flies to the bar, unless exactly (0, 0, 0).
    Vec3 entityPosition;
    bool hideAfterPickUp = true;
    TouchMethod touchMethod = TouchMethod::OnTouchClick;
    bool isLocked = false;

private:
    void OnTouchClick();
    void OnTouchDown();
    void pickUpEntity();
};

// Run from the events of an InventoryListener during a drop: the dropped item leaves the bar
// and stays visible at `position` (world).
class EntityPutInPosition : public Component {
public:
    static constexpr const char* kTypeName = "EntityPutInPosition";
    static void describe(TypeBuilder<EntityPutInPosition>& type);

    Vec3 position;

    void removeFromInventoryInPossition();
    void execute() { removeFromInventoryInPossition(); }

private:
    ObjectRef entity;
};

}  // namespace lk
