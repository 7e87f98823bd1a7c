// One slot of the inventory bar: takes an item in with a short animation, and lets the player
// hold it, drag it over the room and drop it on an object.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Entity;
struct AnimationClip;

// The slot's own 2D collider takes the touches meant for the item it holds. A slot is held
// from an "OnTouchDown" that found an item to the next "OnTouchUp"; the held slot is how the
// item being dropped is found.
class InventorySlot : public Component {
public:
    static constexpr const char* kTypeName = "InventorySlot";
    static void describe(TypeBuilder<InventorySlot>& type);

    void push(Entity& entity);
    Entity* get() const { return entity.get(); }
    bool isEmpty() const;
    // Gives the item back to the room: a root object again, at its room scale, touchable,
    // deactivated. Null when the slot is empty.
    Entity* remove();
    // Empties the slot at once and deactivates the item 0.6 s later, where it is.
    Entity* removeWithoutDeleteSprite();
    bool IsActive() const { return isActive; }

    // The clip that flies an item into a slot and fits it there with factor `fit`.
    static AnimationClip pushClip(Vec3 from, float fit);

private:
    void disableEntity();
    void OnTouchDown();
    void OnTouchDrag(Vec2 pos);
    void OnTouchUp(Vec2 pos);
    void OnTouchClick();
    static Vec3 pointerWorldPoint();

    static constexpr int LAYER_DEFAULT = 0;
    static constexpr int LAYER_GUI = 30;
    float size = 70;
    Ref<Entity> entity;
    bool isActive = false;
    Vec3 touchDragStartPos;
    Vec3 entitySceneScale;
    Vec3 entityInvScale;
    std::vector<ObjectRef> tempObjects;
};

}  // namespace lk
