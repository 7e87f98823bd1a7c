// The in-level bar's two panel toggles, the pause menu and the help panel, which close each
// other, and the close buttons inside the panels.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace lk {

// What the pause and help toggles share. Opening a panel plays the click, runs the panel's
// and the title bar's "show_menu" trigger and, in real time, darkens the room after 0.3 s,
// stops game time after 0.5 s and lets both toggles take taps again after 0.6 s. Closing
// restores game time at once.
class MenuToggle : public Component {
public:
    static constexpr const char* kTypeName = "MenuToggle";
    static void describe(TypeBuilder<MenuToggle>& type);

    // The darkening overlay, inactive while the panel is closed.
    ObjectRef blackPoint;
    bool isMenuShowing = false;

    void OnClick();
    void showHideMenu();
    void hideMenu();

protected:
    // The other toggle's button object and its component.
    virtual SceneObject* otherButton() const = 0;
    virtual MenuToggle* otherToggle() const = 0;
    // The panel object animated by "show_menu".
    virtual const char* panelName() const = 0;
    virtual float backgroundFadeSeconds() const = 0;
    virtual void startOpeningRoutines() = 0;
    // The help toggle clears its flag after hiding the overlay, the pause toggle before.
    virtual bool clearsFlagFirst() const = 0;

    Routine showMenu();
    Routine showBlackBg();
    Routine activateButtons();
    Routine pauseGame();

private:
    void showBg();
    void activateButton();
    void hideBlackPoint();
};

// The pause button's toggle: the panel "main_menu".
class Settings : public MenuToggle {
public:
    static constexpr const char* kTypeName = "Settings";
    static void describe(TypeBuilder<Settings>& type);

    // The help button, with the Help toggle and a box collider.
    ObjectRef helpMenu;

protected:
    SceneObject* otherButton() const override { return helpMenu.get(); }
    MenuToggle* otherToggle() const override;
    const char* panelName() const override { return "main_menu"; }
    float backgroundFadeSeconds() const override { return 0.1f; }
    void startOpeningRoutines() override;
    bool clearsFlagFirst() const override { return true; }
};

// The help button's toggle: the panel "help_menu".
class Help : public MenuToggle {
public:
    static constexpr const char* kTypeName = "Help";
    static void describe(TypeBuilder<Help>& type);

    // The pause button, with the Settings toggle and a box collider.
    ObjectRef pauseMenu;

protected:
    SceneObject* otherButton() const override { return pauseMenu.get(); }
    MenuToggle* otherToggle() const override;
    const char* panelName() const override { return "help_menu"; }
    float backgroundFadeSeconds() const override { return 0; }
    void startOpeningRoutines() override;
    bool clearsFlagFirst() const override { return false; }
};

// A close button inside a panel: closes the toggle `menu` without a sound.
class CloseMenuScript : public Component {
public:
    static constexpr const char* kTypeName = "CloseMenuScript";
    static void describe(TypeBuilder<CloseMenuScript>& type);

    // The toggle button whose panel closes: the pause button when its name contains "Pause",
    // the help button otherwise.
    ObjectRef menu;

private:
    void OnClick();
};

}  // namespace lk
