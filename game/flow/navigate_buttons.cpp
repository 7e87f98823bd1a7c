// Pans, the return to the centre and zooms of the room content, all as real-time tweens.
#include "game/flow/navigate_buttons.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"

namespace lk {

namespace {

// Moves the room content between screens and zooms it by tweening one tagged object, while this
// helper shows and hides the buttons and skips a reference that holds no object. Arrow clicks meet
// in pan, which works out the next target from the last one it asked for. Pans and the return to
// the centre lock panning until a delayed call of activateNavigation. ShowScaleButton and
// HideScaleButton form a pair: the first remembers the button to bring back, the second ends in
// GoTooCenter, which resets the position that pan counts from.
void setActive(const ObjectRef& ref, bool active) {
    if (SceneObject* o = ref.get()) o->setActive(active);
}

}  // namespace

// activateNavigation is registered although it is private, because lockFor names it in a string;
// the two spellings must agree.
void NavigateButtons::describe(TypeBuilder<NavigateButtons>& type) {
    type.base<Component>()
        .field("rightButton", &NavigateButtons::rightButton)
        .field("leftButton", &NavigateButtons::leftButton)
        .field("scaleExitButton", &NavigateButtons::scaleExitButton)
        .method("LeftButtonClick", &NavigateButtons::LeftButtonClick)
        .method("RightButtonClick", &NavigateButtons::RightButtonClick)
        .method("GoTooCenter", &NavigateButtons::GoTooCenter)
        .method("HideScaleButton", &NavigateButtons::HideScaleButton)
        .method("HideAllButton", &NavigateButtons::HideAllButton)
        .method("activateNavigation", &NavigateButtons::activateNavigation);
}

void NavigateButtons::start() {
    draggaableContent = world().findWithTag("DraggableContent");
    navigationButtonsDefaultsActiveSelf = object().activeSelf();
    exit = world().findFirst<Exit>();
}

void NavigateButtons::LeftButtonClick() {
    pan(+1.0f);
}
void NavigateButtons::RightButtonClick() {
    pan(-1.0f);
}

// direction +1 shows the screen to the left (content moves right), -1 the one to the right.
void NavigateButtons::pan(float direction) {
    SceneObject* content = draggaableContent.get();
    if (!content) return;
    float x = content->worldPosition().x;
    // Refuses a pan past the outer screen: on the left one x is 2.4, so direction +1 gives 2.4 > 0
    // and stops, while -1 gives -2.4 and goes on to the centre.
    if (x * direction > 0 || isNavigationLocked) return;
    const ObjectRef& towards = direction > 0 ? leftButton : rightButton;
    const ObjectRef& back = direction > 0 ? rightButton : leftButton;
    setActive(back, true);
    // Leaving the centre ends on an outer screen, where the arrow for the same direction has
    // nowhere to lead. From an outer screen the pan ends in the centre, so both arrows stay.
    if (x == 0) setActive(towards, false);
    lastDraggableContentPosition = Vec3(lastDraggableContentPosition.x + direction * kPanStep, 0,
                                        lastDraggableContentPosition.z);
    Tween::position(*content, lastDraggableContentPosition, moveTime);
    // The lock lasts as long as the tween, since x read halfway would match none of the three
    // screens.
    lockFor(moveTime);
}

void NavigateButtons::GoTooCenter() {
    setActive(leftButton, navigationButtonsDefaultsActiveSelf);
    setActive(rightButton, navigationButtonsDefaultsActiveSelf);
    SceneObject* content = draggaableContent.get();
    if (!content) return;
    float z = content->worldPosition().z;
    lastDraggableContentPosition = Vec3(0, 0, z);
    Tween::position(*content, lastDraggableContentPosition, moveTime);
    lockFor(moveTime);
}

void NavigateButtons::ShowScaleButton(float cameraScale, Vec3 dragableContenePosition,
                                      SceneObject* scaleButton) {
    // Kept so that HideScaleButton can show this button again; null is accepted.
    currentScaleButton = scaleButton;
    if (scaleButton) scaleButton->setActive(false);
    object().setActive(true);
    setActive(leftButton, false);
    setActive(rightButton, false);
    setActive(scaleExitButton, true);
    SceneObject* content = draggaableContent.get();
    if (!content) return;
    Tween::scale(*content, Vec3(cameraScale, cameraScale, 1), moveTime);
    Tween::position(*content, dragableContenePosition, moveTime);
}

void NavigateButtons::HideScaleButton() {
    Exit* door = exit.get();
    // Once the door is open the zoom button stays hidden; with no door in the scene it comes back.
    if (!door || !door->getIsOpened()) setActive(currentScaleButton, true);
    setActive(scaleExitButton, false);
    if (SceneObject* content = draggaableContent.get()) {
        Tween::scale(*content, Vec3(1, 1, 1), moveTime);
    }
    // The zoom moved the content without updating lastDraggableContentPosition, so the return must
    // also reset it before the next pan.
    GoTooCenter();
}

void NavigateButtons::HideAllButton() {
    setActive(rightButton, false);
    setActive(leftButton, false);
    setActive(scaleExitButton, false);
}

void NavigateButtons::lockFor(float seconds) {
    isNavigationLocked = true;
    invoke("activateNavigation", seconds);
}

void NavigateButtons::activateNavigation() {
    isNavigationLocked = false;
}

}  // namespace lk
