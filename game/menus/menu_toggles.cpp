// Opening and closing the pause menu and the help panel, with their real-time steps.
#include "game/menus/menu_toggles.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/tween.h"
#include "game/menus/menu_lookups.h"

namespace lk {

// Runs two in-level panels that share one game clock. A tap reaches OnClick, which first closes
// the other panel if it is showing, then calls showHideMenu at once or after a real-time wait.
// That fires the animation triggers, flips isMenuShowing and either resumes time or starts the
// timed routines. The overlay and pause routines reread isMenuShowing when they wake, so hideMenu
// calls them off just by clearing it. Settings and Help supply the panel name, the partner and the
// fade, and CloseMenuScript calls hideMenu from inside a panel.
void MenuToggle::describe(TypeBuilder<MenuToggle>& type) {
    type.base<Component>()
        .field("blackPoint", &MenuToggle::blackPoint)
        .field("isMenuShowing", &MenuToggle::isMenuShowing)
        .method("OnClick", &MenuToggle::OnClick)
        .method("showHideMenu", &MenuToggle::showHideMenu)
        .method("hideMenu", &MenuToggle::hideMenu);
}

void MenuToggle::OnClick() {
    // Drops this toggle's pending steps, so that an older pauseGame or activateButtons cannot fire
    // in the middle of the new sequence.
    stopAllRoutines();
    MenuToggle* other = otherToggle();
    if (other && other->isMenuShowing) {
        // hideMenu sets the time scale to 1, which showHideMenu needs 0.5 s later to take its
        // opening branch. The other toggle's activateButtons is stopped below, so this toggle's
        // own turns taps on again, 0.5 + 0.6 = 1.1 s after the tap.
        other->hideMenu();
        other->stopAllRoutines();
        startRoutine(showMenu());
    } else {
        showHideMenu();
    }
    // Neither toggle takes taps until activateButton runs.
    setEnabledOf<BoxCollider>(otherButton(), false);
    setEnabledOf<BoxCollider>(&object(), false);
}

void MenuToggle::showHideMenu() {
    playClickAudio(world(), type().name());
    setMenuTrigger(world(), panelName(), "show_menu", type().name());
    setMenuTrigger(world(), "title_bg", "show_menu", type().name());
    isMenuShowing = !isMenuShowing;
    hideBlackPoint();
    GameTime& time = world().time();
    // The clock, not isMenuShowing, picks the branch: 0 means an open, paused panel, which this
    // call closes. Taps return at 0.6 s, after the pause at 0.5 s.
    if (time.timeScale() == 0) {
        time.setTimeScale(1);
        startRoutine(activateButtons());
    } else {
        startOpeningRoutines();
    }
}

// Does not test whether the panel is open: the triggers fire on each call. This toggle's routines
// keep running, because a pending activateButtons must still turn taps back on.
void MenuToggle::hideMenu() {
    world().time().setTimeScale(1);
    setMenuTrigger(world(), panelName(), "show_menu", type().name());
    setMenuTrigger(world(), "title_bg", "show_menu", type().name());
    if (clearsFlagFirst()) isMenuShowing = false;
    hideBlackPoint();
    isMenuShowing = false;
}

void MenuToggle::hideBlackPoint() {
    SceneObject* overlay = blackPoint.get();
    if (!overlay) return;
    Tween::alpha(*overlay, 0, 0);
    overlay->setActive(false);
}

void MenuToggle::showBg() {
    SceneObject* overlay = blackPoint.get();
    if (!overlay) return;
    overlay->setActive(true);
    Tween::alpha(*overlay, 0.5f, backgroundFadeSeconds());
}

void MenuToggle::activateButton() {
    setEnabledOf<BoxCollider>(otherButton(), true);
    setEnabledOf<BoxCollider>(&object(), true);
}

Routine MenuToggle::showMenu() {
    co_await waitRealSeconds(0.5);
    showHideMenu();
}

// The overlay and the pause wait for the panel's animation; a panel closed meanwhile (by its
// close button or a pause-menu action) must neither darken the room nor stop game time, or
// the level would hang paused with no panel to resume it.
Routine MenuToggle::showBlackBg() {
    co_await waitRealSeconds(0.3);
    if (isMenuShowing) showBg();
}

Routine MenuToggle::activateButtons() {
    // Must be real time: pauseGame stops game time at 0.5 s, and a game-time wait would then never
    // reach 0.6 s.
    co_await waitRealSeconds(0.6);
    activateButton();
}

Routine MenuToggle::pauseGame() {
    co_await waitRealSeconds(0.5);
    if (isMenuShowing) world().time().setTimeScale(0);
}

void Settings::describe(TypeBuilder<Settings>& type) {
    type.base<MenuToggle>().field("helpMenu", &Settings::helpMenu);
}

MenuToggle* Settings::otherToggle() const {
    SceneObject* button = helpMenu.get();
    return button ? button->getComponent<Help>() : nullptr;
}

void Settings::startOpeningRoutines() {
    startRoutine(pauseGame());
    startRoutine(activateButtons());
    startRoutine(showBlackBg());
}

void Help::describe(TypeBuilder<Help>& type) {
    type.base<MenuToggle>().field("pauseMenu", &Help::pauseMenu);
}

MenuToggle* Help::otherToggle() const {
    SceneObject* button = pauseMenu.get();
    return button ? button->getComponent<Settings>() : nullptr;
}

void Help::startOpeningRoutines() {
    startRoutine(showBlackBg());
    startRoutine(pauseGame());
    startRoutine(activateButtons());
}

void CloseMenuScript::describe(TypeBuilder<CloseMenuScript>& type) {
    type.base<Component>()
        .field("menu", &CloseMenuScript::menu)
        .method("OnClick", &CloseMenuScript::OnClick);
}

void CloseMenuScript::OnClick() {
    SceneObject* button = menu.get();
    if (!button) {
        log::error("CloseMenuScript on \"" + object().name() + "\": no menu set");
        return;
    }
    MenuToggle* toggle = nullptr;
    // The name alone picks the type: "PauseMenu" leads to Settings, and a name without "Pause",
    // capital included, leads to Help.
    if (button->name().find("Pause") != std::string::npos) {
        toggle = button->getComponent<Settings>();
    } else {
        toggle = button->getComponent<Help>();
    }
    if (toggle) {
        toggle->hideMenu();
    } else {
        log::error("CloseMenuScript on \"" + object().name() + "\": \"" + button->name() +
                   "\" has no panel toggle");
    }
}

}  // namespace lk
