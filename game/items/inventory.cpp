// The bar's slots, filling and emptying through them, and the door-number label.
#include "game/items/inventory.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_widget.h"
#include "game/core/level_table.h"
#include "game/items/entity.h"
#include "game/items/inventory_slot.h"

namespace lk {

void Inventory::describe(TypeBuilder<Inventory>& type) {
    type.base<Component>();
}

void Inventory::onCreate() {
    // Starting from an empty list keeps a repeated creation call from listing slots twice. The
    // order found here is the order in which items fill the bar.
    slots.clear();
    for (InventorySlot* slot : object().getComponentsInChildren<InventorySlot>(false)) {
        slots.emplace_back(slot);
    }
}

void Inventory::start() {
    // The tag search lists objects whatever their activity; the last one whose own flag is
    // set carries the label.
    doorNumber = nullptr;
    for (SceneObject* tagged : world().findAllWithTag("doorNumber", true)) {
        // There is no early exit, so the last match wins. Only the object's own flag counts, even
        // if a parent is inactive.
        if (tagged->activeSelf()) doorNumber = tagged;
    }
    SceneObject* label = doorNumber.get();
    if (!label) return;
    UiLabel* text = label->getComponent<UiLabel>();
    if (!text) {
        log::error("Inventory: the door-number object \"" + label->name() + "\" has no UiLabel");
        return;
    }
    // The number is appended to the label's existing text: "No " with level 12 becomes "No 12".
    // Running this twice on one label would add the number twice.
    text->setText(text->getText() + std::to_string(levelIdOfScene(world().sceneName())));
}

// Slots whose handle no longer resolves are left out, so the result can be shorter than the stored
// list and its indexes need not match it.
std::vector<InventorySlot*> Inventory::getEntity() const {
    std::vector<InventorySlot*> live;
    for (const Ref<InventorySlot>& slot : slots) {
        if (InventorySlot* s = slot.get()) live.push_back(s);
    }
    return live;
}

// Scans from the front each time, so a slot freed near the start is refilled before later ones.
InventorySlot* Inventory::getEmptySlot() {
    for (const Ref<InventorySlot>& slot : slots) {
        InventorySlot* s = slot.get();
        if (s && s->isEmpty()) return s;
    }
    return nullptr;
}

InventorySlot* Inventory::getActiveSlot() {
    for (const Ref<InventorySlot>& slot : slots) {
        InventorySlot* s = slot.get();
        if (s && s->IsActive()) return s;
    }
    return nullptr;
}

// Matches by address, so two items of the same kind are told apart. The empty check comes before
// the slot's item is read.
InventorySlot* Inventory::slotOf(const Entity& entity) {
    for (const Ref<InventorySlot>& slot : slots) {
        InventorySlot* s = slot.get();
        if (s && !s->isEmpty() && s->get() == &entity) return s;
    }
    return nullptr;
}

// Fills the slot only; the item's carried flag, box and body are updated by Entity::PickUp after
// this returns true.
bool Inventory::push(Entity& entity) {
    InventorySlot* slot = getEmptySlot();
    if (!slot) return false;
    slot->push(entity);
    if (AudioSource* sound = object().getComponent<AudioSource>()) {
        sound->playFromStart();
    } else {
        // A missing sound is logged but does not undo the push, so the result is still true.
        log::error("Inventory: no audio source for the pick-up sound");
    }
    return true;
}

SceneObject* Inventory::getActiveEntity() {
    InventorySlot* slot = getActiveSlot();
    // No held slot and a held but empty slot both end as null, which callers compare with their
    // own object.
    Entity* held = slot && !slot->isEmpty() ? slot->get() : nullptr;
    return held ? &held->object() : nullptr;
}

// Empties the slot without touching the item's carried flag. Entity's methods follow it with
// leftInventory, and a direct caller would leave the item still marked as carried.
SceneObject* Inventory::removeActiveEntity() {
    InventorySlot* slot = getActiveSlot();
    Entity* removed = slot ? slot->remove() : nullptr;
    return removed ? &removed->object() : nullptr;
}

}  // namespace lk
