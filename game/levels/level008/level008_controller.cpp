// The eighth room's script.
#include "game/levels/level008/level008_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/flow/exit.h"
#include "game/flow/navigate_buttons.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// The zoom onto the box: the content's scale and the position that brings the box to the
// middle of the screen.
constexpr float kBoxZoom = 2.8f;
const Vec3 kBoxZoomPosition(0, -2.3f, 0);
// How far the knocked-out latch drops, and in what time.
constexpr float kLatchDrop = 0.8f;
constexpr float kLatchDropSeconds = 0.2f;

}  // namespace

void Level008Controller::describe(TypeBuilder<Level008Controller>& type) {
    type.base<Component>()
        .field("cameraScaleButton", &Level008Controller::cameraScaleButton)
        .require()
        .field("latch1", &Level008Controller::latch1)
        .require()
        .field("latch2", &Level008Controller::latch2)
        .require()
        .field("movingAudio", &Level008Controller::movingAudio)
        .require()
        .field("breakAudio", &Level008Controller::breakAudio)
        .require()
        .field("clickAudio", &Level008Controller::clickAudio)
        .require()
        .field("swipeAudio", &Level008Controller::swipeAudio)
        .require()
        .field("finishAudio", &Level008Controller::finishAudio)
        .require()
        .method("CameraScale", &Level008Controller::CameraScale)
        .method("LatchDelete", &Level008Controller::LatchDelete)
        .method("latch2GoToStartRotation", &Level008Controller::latch2GoToStartRotation)
        .method("EnableLatch2BoxColider2D", &Level008Controller::EnableLatch2BoxColider2D)
        .method("Finish", &Level008Controller::Finish)
        .method("PlayAudioBreak", &Level008Controller::PlayAudioBreak)
        .method("PlayAudioSkrip", &Level008Controller::PlayAudioSkrip);
}

void Level008Controller::start() {
    navigateButtons = world().findFirst<NavigateButtons>();
    if (!navigateButtons) levels::reportMissing(*this, "a NavigateButtons");
    startRotationLatch2 = latch2->localRotation();
}

void Level008Controller::CameraScale() {
    if (NavigateButtons* navigation = navigateButtons.get()) {
        navigation->ShowScaleButton(kBoxZoom, kBoxZoomPosition, cameraScaleButton.get());
    }
    swipeAudio->play();
}

void Level008Controller::LatchDelete() {
    SceneObject& first = *latch1;
    levels::setBoxCollider(*this, first, false, "latch1");
    Tween::position(first, first.localPosition() - Vec3(0, kLatchDrop, 0), kLatchDropSeconds);
    levels::setBoxCollider(*this, *latch2, true, "latch2");
    invoke(&Level008Controller::PlayAudioBreak, kLatchDropSeconds);
}

void Level008Controller::latch2GoToStartRotation() {
    clickAudio->play();
    latch2->setWorldRotation(startRotationLatch2);
    levels::setBoxCollider(*this, *latch2, false, "latch2");
}

void Level008Controller::EnableLatch2BoxColider2D() {
    levels::setBoxCollider(*this, *latch2, true, "latch2");
}

void Level008Controller::Finish() {
    finishAudio->play();
    if (Exit* door = levels::firstDoor(*this)) door->openDelayed(0.5f);
    levels::setBoxCollider(*this, *latch2, false, "latch2");
    // Zooming out shows the zoom button again while the door is still shut; it is hidden for
    // good right after, in the same call, so it is never drawn.
    if (NavigateButtons* navigation = navigateButtons.get()) navigation->HideScaleButton();
    cameraScaleButton->setActive(false);
}

void Level008Controller::PlayAudioBreak() {
    breakAudio->play();
}

void Level008Controller::PlayAudioSkrip() {
    movingAudio->play();
}

}  // namespace lk
