// The inventory bar: its slots in filling order, and the level number on the door.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class Entity;
class InventorySlot;

// On the object named "Inventory", with an audio source (the pick-up sound) and slot objects
// below it.
class Inventory : public Component {
public:
    static constexpr const char* kTypeName = "Inventory";
    static void describe(TypeBuilder<Inventory>& type);

    bool isPossiblePickUp() { return getEmptySlot() != nullptr; }
    // The slots in filling order, fixed on creation.
    std::vector<InventorySlot*> getEntity() const;

    // Into the first empty slot, with the pick-up sound; false when every slot is taken.
    bool push(Entity& entity);
    InventorySlot* getEmptySlot();
    // The item of the slot the player holds, or null.
    SceneObject* getActiveEntity();
    // Gives up the item of the held slot; its object, or null when no slot is held or the
    // held slot is already empty.
    SceneObject* removeActiveEntity();
    // The slot that holds `entity`, or null.
    InventorySlot* slotOf(const Entity& entity);

protected:
    void onCreate() override;
    void start() override;

private:
    InventorySlot* getActiveSlot();

    std::vector<Ref<InventorySlot>> slots;
    ObjectRef doorNumber;
};

}  // namespace lk
