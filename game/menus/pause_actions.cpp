// Leaving, restarting and skipping a level from the pause menu; the back button and back key.
#include "game/menus/pause_actions.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/core/constants.h"
#include "game/flow/exit.h"
#include "game/flow/flow_partners.h"
#include "game/flow/progress_manager.h"
#include "game/flow/scenes_manager.h"
#include "game/menus/menu_ads.h"
#include "game/menus/menu_lookups.h"
#include "game/menus/menu_toggles.h"

namespace lk {

namespace {

using State = ProgressManager::LevelState::state;

// Takes the player out of the current level: to the main menu, into the same level again or on to
// the next. The pause-menu buttons go through closeMenuThen, which resumes time, closes the panel
// and schedules the real action by name. Restart and skip read the level id from the door they
// stored in start; a missing door or a failed load leads to the main menu instead. ButtonBack and
// ButtonBackGoMenu ask for the main menu without that delay.
void pauseGameMusic(World& world) {
    if (MusicControl* music = FlowPartners::of(world).music()) music->bgSoundPause();
}

// Loads the level, or the main menu when its scene cannot be loaded.
void loadLevelOrMenu(int levelId) {
    ProgressManager* progress = ProgressManager::Instance();
    // A missing manager counts as a failed load.
    if (progress && progress->loadLevel(levelId)) return;
    requestMenuScene("MainMenu");
}

}  // namespace

void PauseMenuAction::describe(TypeBuilder<PauseMenuAction>& type) {
    type.base<Component>();
}

void PauseMenuAction::closeMenuThen(const char* action) {
    GameTime& time = world().time();
    // The delayed call counts game time, so with the scale left at 0 the action would never run.
    // hideMenu sets the scale too, but only when the Settings toggle is found.
    if (time.timeScale() == 0) time.setTimeScale(1);
    if (SceneObject* pause = findMenuObject(world(), "PauseMenu", type().name())) {
        if (Settings* settings = pause->getComponent<Settings>()) {
            // Clearing isMenuShowing here also keeps a pauseGame that is still waiting from
            // stopping time before the action is due.
            settings->hideMenu();
        } else {
            log::error(type().name() + ": \"PauseMenu\" has no Settings toggle");
        }
    }
    playClickAudio(world(), type().name());
    // The name must match one given to method() in the subclass's describe, such as "openMenu";
    // the compiler cannot check it.
    invoke(action, kActionDelay);
}

void MainMenuButton::describe(TypeBuilder<MainMenuButton>& type) {
    type.base<PauseMenuAction>()
        .method("OnClick", &MainMenuButton::OnClick)
        .method("openMenu", &MainMenuButton::openMenu);
}

void MainMenuButton::OnClick() {
    closeMenuThen("openMenu");
}

void MainMenuButton::openMenu() {
    pauseGameMusic(world());
    requestMenuScene("MainMenu");
}

void RestartLevel::describe(TypeBuilder<RestartLevel>& type) {
    type.base<PauseMenuAction>()
        .method("OnClick", &RestartLevel::OnClick)
        .method("restartLevel", &RestartLevel::restartLevel);
}

void RestartLevel::start() {
    entry = findSceneExit(world(), "RestartLevel");
}

void RestartLevel::OnClick() {
    closeMenuThen("restartLevel");
}

void RestartLevel::restartLevel() {
    Exit* door = entry.get();
    if (!door) {
        requestMenuScene("MainMenu");
        return;
    }
    loadLevelOrMenu(door->getLevelId());
}

void SkipLevel::describe(TypeBuilder<SkipLevel>& type) {
    type.base<PauseMenuAction>()
        .method("OnClick", &SkipLevel::OnClick)
        .method("showSkipLevel", &SkipLevel::showSkipLevel);
}

void SkipLevel::start() {
    entry = findSceneExit(world(), "SkipLevel");
}

void SkipLevel::OnClick() {
    closeMenuThen("showSkipLevel");
    // The skip is already scheduled at this point, so it does not depend on an ad being available.
    if (Const::isDesktop()) return;
    if (MenuAds* ads = MenuPartners::of(world()).ads()) ads->ShowInterstitialAds();
}

void SkipLevel::showSkipLevel() {
    Exit* door = entry.get();
    if (!door) {
        requestMenuScene("MainMenu");
        return;
    }
    int next = door->getLevelId() + 1;
    ProgressManager* progress = ProgressManager::Instance();
    // A level already Opened keeps its state, so skipping into it does not lower it to Available.
    // From door 7, next is 8: only level 8 is written here, and level 7 stays as it was.
    if (progress && progress->getLevelState(next) != static_cast<int>(State::Opened)) {
        progress->setLevelState(next, State::Available);
    }
    pauseGameMusic(world());
    ScenesManager* scenes = ScenesManager::Instance();
    // The state is stored before this test, so a next level outside this build is marked Available
    // too.
    if (scenes && !scenes->isLevelBuilt(next)) {
        scenes->openMenuWithMoreRoomsNote();
        return;
    }
    loadLevelOrMenu(next);
}

void ButtonBack::describe(TypeBuilder<ButtonBack>& type) {
    type.base<Component>().method("OnClick", &ButtonBack::OnClick);
}

void ButtonBack::OnClick() {
    openMenu();
}

void ButtonBack::openMenu() {
    requestMenuScene("MainMenu");
}

void ButtonBackGoMenu::describe(TypeBuilder<ButtonBackGoMenu>& type) {
    type.base<Component>();
}

void ButtonBackGoMenu::update() {
    // Nothing below is expected to throw; the guard keeps a failure in one frame from
    // reaching the frame loop.
    try {
        Input* input = InputSystem::current();
        if (input && input->keyWentDown(Key::Back)) requestMenuScene("MainMenu");
    } catch (const std::exception&) {
        log::error("ButtonBackGoMenu.class Error");
    }
}

}  // namespace lk
