// The items subsystem's component classes, registered for scene files.
#include "game/items/items_components.h"

#include "engine/core/type_info.h"
#include "game/items/entity.h"
#include "game/items/inventory.h"
#include "game/items/inventory_listener.h"
#include "game/items/inventory_slot.h"
#include "game/items/pick_up_inventory.h"

namespace lk {

// Adds each component class of the items subsystem to the type registry, including those that
// share a header with another class. A class left out here stays unknown to scene files by name.
void registerItemsComponents() {
    TypeRegistry::add<Entity>();
    TypeRegistry::add<Inventory>();
    TypeRegistry::add<InventorySlot>();
    TypeRegistry::add<InventoryListener>();
    TypeRegistry::add<ItemListener>();
    TypeRegistry::add<PickUpInventory>();
    TypeRegistry::add<EntityPutInPosition>();
}

}  // namespace lk
