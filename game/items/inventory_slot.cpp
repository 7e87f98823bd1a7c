// Taking an item into a slot, holding and dragging it, dropping it on what lies beneath.
#include "game/items/inventory_slot.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/keyframe_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/extra_manager.h"
#include "game/core/hit_testing.h"
#include "game/items/entity.h"

namespace lk {

namespace {

// Carries an item through its stay in a slot. push() parents it to the slot, works out its two
// scales and plays the fly-in clip; the touch handlers then enlarge it, move it with the pointer
// and send messages to what lies beneath; the two remove methods empty the slot. `entity` and
// `isActive` are the state they share: a press on a filled slot sets `isActive`, and the release
// clears it only after the target has handled the drop.
const Name kInventoryDrag("OnInventoryDrag");
// Must match the name InventoryListener registers for its handler, since the drop reaches it by
// name alone.
const Name kInventoryClick("OnInventoryClick");

AnimationBinding binding(const char* property, Curve curve) {
    AnimationBinding b;
    b.property = property;
    b.curve = std::move(curve);
    return b;
}

// Accepts null, so a release without an audio source stays silent, while OnTouchDown logs the same
// lack.
void playSound(AudioSource* sound) {
    if (sound) sound->play();
}

}  // namespace

void InventorySlot::describe(TypeBuilder<InventorySlot>& type) {
    type.base<Component>()
        .method("OnTouchDown", &InventorySlot::OnTouchDown)
        .method("OnTouchDrag", &InventorySlot::OnTouchDrag)
        .method("OnTouchUp", &InventorySlot::OnTouchUp)
        .method("OnTouchClick", &InventorySlot::OnTouchClick)
        .method("disableEntity", &InventorySlot::disableEntity);
}

bool InventorySlot::isEmpty() const {
    return entity.get() == nullptr;
}

// Builds the clip in the slot's local space, where (0, 0, 0) is the slot itself. Depth settles
// between 0 and 0.3 s, x and y travel from 0.2 to 0.6 s, and the scale reaches `fit` at 0.7 s.
// With `fit` 0.5 the item goes from 1 to 2, holds until 0.3 s, then shrinks to 0.5.
AnimationClip InventorySlot::pushClip(Vec3 from, float fit) {
    AnimationClip clip;
    clip.name = "pushToInventory";
    clip.bindings.push_back(binding("localPosition.x", Curve::easeInOut(0.2f, from.x, 0.6f, 0)));
    clip.bindings.push_back(binding("localPosition.y", Curve::easeInOut(0.2f, from.y, 0.6f, 0)));
    clip.bindings.push_back(binding("localPosition.z", Curve::easeInOut(0, from.z, 0.3f, 0)));
    // Flat tangents throughout: grow to twice the size, hold, shrink to the fitted size.
    const std::vector<Keyframe> grow = {
        {0, 1, 0, 0}, {0.2f, 2, 0, 0}, {0.3f, 2, 0, 0}, {0.7f, fit, 0, 0}};
    clip.bindings.push_back(binding("localScale.x", Curve(grow)));
    clip.bindings.push_back(binding("localScale.y", Curve(grow)));
    clip.bindings.push_back(binding("localScale.z", Curve({{0, 1, 0, 0}})));
    return clip;
}

// The order matters: the scale is reset to 1 first, then the item is parented, and only then are
// its local scale and position read, so both are in the slot's terms.
void InventorySlot::push(Entity& item) {
    SceneObject& itemObject = item.object();
    itemObject.setLocalScale(Vec3(1, 1, 1));
    itemObject.setLayer(LAYER_GUI);
    itemObject.setParent(&object(), true);
    entity = &item;
    // The room scale as seen from inside the slot. It is used to enlarge the item during a press
    // and to restore it in remove().
    entitySceneScale = itemObject.localScale();

    float fit = 1;
    // An item that asks for its original size skips the measurement and keeps factor 1.
    if (!item.originalSizeInInventory) {
        SpriteRenderer* sprite = itemObject.getComponent<SpriteRenderer>();
        Vec3 drawn = sprite ? sprite->bounds().size() : Vec3();
        float w = 100 * drawn.x;
        float h = 100 * drawn.y;
        // The larger side decides, so the whole item fits and keeps its proportions. Bounds of 1.4
        // by 0.7 give 140 and 70, and 70 / 140 makes `fit` 0.5.
        float larger = w > h ? w : h;
        // An item that draws nothing keeps its size rather than growing without bound.
        if (larger > 0) fit = size / larger;
    }
    entityInvScale = Vec3(fit, fit, 1);

    // Starts from where the item is now, relative to the slot, so that it flies in from its place
    // in the room.
    AnimationClip clip = pushClip(itemObject.localPosition(), fit);
    KeyframePlayer& player = KeyframePlayer::getOrAdd(itemObject);
    player.playAutomatically = false;
    player.setDefaultClip(clip);
    player.addClip(clip, "pushToInventory");
    player.play("pushToInventory");
}

// Undoes push(). The scale is set while the item is still a child, because `entitySceneScale` is
// relative to the slot; detaching first would give it the wrong meaning.
Entity* InventorySlot::remove() {
    Entity* item = entity.get();
    if (!item) return nullptr;
    SceneObject& itemObject = item->object();
    itemObject.setLayer(LAYER_DEFAULT);
    itemObject.setLocalScale(entitySceneScale);
    itemObject.setParent(nullptr, true);
    item->touchable(true);
    itemObject.setActive(false);
    entity = nullptr;
    return item;
}

// The object is kept in `tempObjects` because `entity` is cleared at once, which lets the slot
// take another item while the old one stays visible for 0.6 s. Parent, layer and scale are left as
// they are.
Entity* InventorySlot::removeWithoutDeleteSprite() {
    Entity* item = entity.get();
    if (!item) return nullptr;
    tempObjects.emplace_back(&item->object());
    entity = nullptr;
    invoke("disableEntity", 0.6);
    return item;
}

void InventorySlot::disableEntity() {
    for (const ObjectRef& ref : tempObjects) {
        // The object may be gone by the time the delay ends, hence the test.
        if (SceneObject* o = ref.get()) o->setActive(false);
    }
}

// Gives the zero vector when there is no input or no main camera.
Vec3 InventorySlot::pointerWorldPoint() {
    Input* input = InputSystem::current();
    Camera* camera = Camera::main();
    if (!input || !camera) return Vec3();
    return worldPointUnder(*camera, input->currentPointerPosition());
}

void InventorySlot::OnTouchDown() {
    Entity* item = entity.get();
    if (!item) return;
    isActive = true;
    if (AudioSource* sound = object().getComponent<AudioSource>()) {
        sound->play();
    } else {
        log::error("InventorySlot \"" + object().name() + "\": no audio source");
    }
    // The offset from the pointer to the slot's centre, not a position. With the slot at x 5 and
    // the pointer at 5.2 it is -0.2, and OnTouchDrag adds it back, so the item does not jump to
    // the pointer.
    touchDragStartPos = object().worldPosition() - pointerWorldPoint();
    if (item->scaleOnTouchDown) item->object().setLocalScale(entitySceneScale);
}

void InventorySlot::OnTouchDrag(Vec2 pos) {
    Entity* item = entity.get();
    if (!item) return;
    SceneObject& itemObject = item->object();
    itemObject.setWorldPosition(pointerWorldPoint() + touchDragStartPos);
    // The item follows the pointer in any case; this flag decides only whether objects beneath
    // hear about it.
    if (!item->isDragged) return;
    ExtraManager* extra = ExtraManager::Instance();
    if (!extra) return;
    SceneObject* beneath = nullptr;
    // Such an item is probed at its own world position plus `dragOffset`, so a chosen point of its
    // picture does the touching. Others are probed at the touch position.
    if (item->isDragPosItem) {
        Vec3 at = itemObject.worldPosition();
        beneath = extra->hitThroughObject(
            Vec2(at.x + item->dragOffset.x, at.y + item->dragOffset.y), &itemObject, false);
    } else {
        beneath = extra->hitThroughObject(pos, &itemObject);
    }
    if (beneath) beneath->callNamed(kInventoryDrag, MessageArg(static_cast<Component*>(item)));
}

void InventorySlot::OnTouchUp(Vec2 pos) {
    // A handle of its own, because the target's handler may empty `entity` while the drop is being
    // delivered.
    Ref<Entity> held = entity;
    Entity* item = held.get();
    if (!item) {
        // The item left the slot during the press: the slot is no longer held.
        isActive = false;
        return;
    }
    if (item->scaleOnTouchDown) item->object().setLocalScale(entityInvScale);
    ExtraManager* extra = ExtraManager::Instance();
    SceneObject* target = extra ? extra->hit(pos) : nullptr;
    // Back to the slot before the message goes out: a handler that places the item elsewhere would
    // otherwise have its position overwritten.
    item->object().setLocalPosition(Vec3());
    if (target) {
        // Plays for whatever object was hit, whether or not it accepts the item.
        if (item->soundOnAction) {
            playSound(item->useCustomSound ? item->object().getComponent<AudioSource>()
                                           : object().getComponent<AudioSource>());
        }
        log::info("Inventory: Hit - " + target->name());
        target->callNamed(kInventoryClick, MessageArg(static_cast<Component*>(item)));
    }
    // Cleared last, since handlers find the dropped item through the slot that is still held.
    isActive = false;
}

void InventorySlot::OnTouchClick() {
    if (Entity* item = entity.get())
        log::info("Inventory: click on slot - " + item->object().name());
}

}  // namespace lk
