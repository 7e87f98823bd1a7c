// Opening the door once, recording the progress, and the ways out of a solved level.
#include "game/flow/exit.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/platform.h"
#include "game/core/constants.h"
#include "game/flow/flow_partners.h"
#include "game/flow/progress_manager.h"
#include "game/flow/scenes_manager.h"
#include "game/items/entity.h"

namespace lk {

namespace {

using State = ProgressManager::LevelState::state;

}  // namespace

// Opens a level's door, stores the progress and takes the player onward. Taps, dropped items,
// delayed calls and `ExitEvents` all end in `Exit::open`, whose `isOpened` flag makes later calls
// do nothing. Opening shows the arrow and exit button and then updates the progress store; it does
// not change the scene. That is left to `ExitButton`, which takes the level id from the door and
// asks for the one after it. The id comes from the scene name in `onCreate`, so it must be set
// before either of them uses it.
void Exit::describe(TypeBuilder<Exit>& type) {
    type.base<Component>()
        .field("isTouchToOpen", &Exit::isTouchToOpen)
        .field("requiredObjectToOpen", &Exit::requiredObjectToOpen)
        .field("door", &Exit::door)
        .field("arrow", &Exit::arrow)
        .field("exitButton", &Exit::exitButton)
        .field("soundOpen", &Exit::soundOpen)
        .method("OnTouchClick", &Exit::OnTouchClick)
        .method("OnInventoryClick", &Exit::OnInventoryClick)
        .method("open", &Exit::open)
        .method("openDelayed", &Exit::openDelayed)
        .method("openDelayed_05", &Exit::openDelayed_05)
        .method("openDelayed_1", &Exit::openDelayed_1)
        .method("openDelayed_2", &Exit::openDelayed_2)
        .method("touchableEnable", &Exit::touchableEnable)
        .method("touchableDisable", &Exit::touchableDisable);
}

void Exit::onCreate() {
    // Passing the field through its own setter brings the collider in line with the value loaded
    // from the scene.
    IsTouchToOpen(isTouchToOpen);
    levelId = ScenesManager::getIdByLevelName(world().sceneName());
    // Entering a level already makes it the last one, before anything is solved.
    if (ProgressManager* progress = ProgressManager::Instance()) progress->setLastLevel(levelId);
    if (Platform* platform = Platform::current()) platform->system().collectGarbage();
}

void Exit::IsTouchToOpen(bool value) {
    isTouchToOpen = value;
    if (Collider2D* collider = object().getComponent<Collider2D>()) collider->setEnabled(value);
}

void Exit::OnTouchClick() {
    // With an item required, a tap does nothing, although the collider still has to be on for the
    // item to reach the door.
    if (requiredObjectToOpen.empty()) open();
}

void Exit::OnInventoryClick(Entity* entity) {
    // Items are matched by object name; one with another name stays in the inventory.
    if (!entity || entity->object().name() != requiredObjectToOpen) return;
    entity->removeFromInventory();
    open();
}

void Exit::open() {
    if (isOpened) return;
    if (InterstitialRequests* ads = FlowPartners::of(world()).interstitials()) {
        ads->ShowInterstitialDelayed();
    }
    // Set before the animation, sound and progress steps, so a repeated call during them stops at
    // the check above.
    isOpened = true;
    Animator* animator = door ? door->getComponent<Animator>() : nullptr;
    if (animator) {
        animator->setTrigger("open");
    } else {
        // A missing animator or sound is only logged: the door still counts as open and the
        // progress is saved, so the player is not stuck.
        log::error("Exit on \"" + object().name() + "\": the door has no animator to open");
    }
    if (SceneObject* a = arrow.get()) a->setActive(true);
    if (SceneObject* b = exitButton.get()) b->setActive(true);
    if (AudioSource* sound = soundOpen.get()) {
        sound->play();
    } else {
        log::error("Exit on \"" + object().name() + "\": no audio source for the opening sound");
    }
    recordProgress();
}

void Exit::recordProgress() {
    ProgressManager* progress = ProgressManager::Instance();
    if (!progress) return;
    // A replayed level changes nothing, and "LastLevel" keeps the level being played.
    if (progress->getLevelState(levelId) == static_cast<int>(State::Opened)) return;
    progress->setLevelState(levelId, State::Opened);
    // Solving level 3 marks 3 as opened, then 4 as available and last. If 4 was already opened, it
    // must not drop back to available, so both writes are skipped.
    if (progress->getLevelState(levelId + 1) == static_cast<int>(State::Opened)) return;
    progress->setLevelState(levelId + 1, State::Available);
    progress->setLastLevel(levelId + 1);
}

void Exit::openDelayed(float delay) {
    // The call is made by name, so it depends on "open" being registered in `describe`.
    // Overlapping delays do no harm, since the door opens once.
    invoke("open", delay);
}

void ExitEvents::describe(TypeBuilder<ExitEvents>& type) {
    type.base<Component>()
        .field("exit", &ExitEvents::exit)
        .method("open", &ExitEvents::open)
        .method("touchableEnable", &ExitEvents::touchableEnable)
        .method("touchableDisable", &ExitEvents::touchableDisable);
}

Exit* ExitEvents::door() {
    Exit* found = exit.get();
    // The shared lookup for the three operations below: an unset door is logged here, and the
    // callers then do nothing.
    if (!found) log::error("ExitEvents on \"" + object().name() + "\": no door set");
    return found;
}

void ExitEvents::open() {
    if (Exit* d = door()) d->open();
}

void ExitEvents::touchableEnable() {
    if (Exit* d = door()) d->IsTouchToOpen(true);
}

void ExitEvents::touchableDisable() {
    if (Exit* d = door()) d->IsTouchToOpen(false);
}

void ExitButton::describe(TypeBuilder<ExitButton>& type) {
    type.base<Component>()
        .field("exit", &ExitButton::exit)
        .method("OnTouchClick", &ExitButton::OnTouchClick)
        .method("OnClick", &ExitButton::OnClick);
}

void ExitButton::OnTouchClick() {
    Exit* door = exit.get();
    if (!door) {
        log::error("ExitButton on \"" + object().name() + "\": no door set");
        return;
    }
    int next = door->getLevelId() + 1;
    ScenesManager* scenes = ScenesManager::Instance();
    // Without a scenes manager this check is skipped and the other branch tries the progress
    // manager alone.
    if (scenes && !scenes->isLevelBuilt(next)) {
        // Past the last room of this build: the menu says more are coming, and asking for the
        // missing scene would only log an error.
        scenes->openMenuWithMoreRoomsNote();
    } else {
        ProgressManager* progress = ProgressManager::Instance();
        // A successful load returns at once, so the music pause at the end is reached only on the
        // ways that do not load the next level.
        if (progress && progress->loadLevel(next)) return;
        if (scenes) scenes->changeScene("MainMenu");
    }
    if (MusicControl* music = FlowPartners::of(world()).music()) music->bgSoundPause();
}

void Defaults::describe(TypeBuilder<Defaults>& type) {
    type.base<Component>().field("LevelID", &Defaults::LevelID);
}

void Defaults::start() {
    // Written in `start`, so code that reads the id earlier in the scene's life sees the previous
    // value.
    Constants::levelID() = LevelID;
}

}  // namespace lk
