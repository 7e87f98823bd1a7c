// Objects that accept one particular item: dropped from the inventory, or released over them
// from the room.
#pragma once

#include "engine/core/handle.h"
#include "game/core/event_listener.h"

namespace lk {

class Entity;
class SceneObject;

// Runs its events when `requiredItem` is dropped on it ("OnInventoryClick"). A plain tap runs
// nothing, unless `trigger` is OnTouchUp, which still runs the events at every release.
class InventoryListener : public TouchListener {
public:
    static constexpr const char* kTypeName = "InventoryListener";
    static void describe(TypeBuilder<InventoryListener>& type);

    Ref<Entity> requiredItem;
    bool removeAfterUsage = false;
    bool playInventorySound = false;

private:
    void OnInventoryClick(Entity* entity);
    void OnTouchClick() {}
    void OnTouchDown() {}
};

// Runs its events when `requirementItem`, an item that lives in the room, is released over it
// ("OnItemTouch").
class ItemListener : public TouchListener {
public:
    static constexpr const char* kTypeName = "ItemListener";
    static void describe(TypeBuilder<ItemListener>& type);

    ObjectRef requirementItem;
    bool hideItem = false;
    bool disableCollider = true;
    bool playItemSound = false;
    bool playListenerSound = false;

private:
    void OnItemTouch(SceneObject* item);
    void OnTouchClick() {}
    void OnTouchDown() {}
};

}  // namespace lk
