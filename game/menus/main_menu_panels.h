// The main menu's three panels (main buttons, level list, privacy policy) and the buttons that
// slide them in and out sideways.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

// Finds "Privaci_polici_panel", "main_buttons" and "LevelListPanel" before its first frame.
// Each button keeps its own copy of the panels' starting places, so the panels must rest off
// screen when the scene starts.
class MainMenuPanelButton : public Component {
public:
    static constexpr const char* kTypeName = "MainMenuPanelButton";
    static void describe(TypeBuilder<MainMenuPanelButton>& type);

    static constexpr float kSlideSeconds = 0.2f;
    // The main buttons' places in UI units.
    static constexpr float kMainButtonsOffX = -500;

protected:
    void start() override;
    // Starts a slide of `panel` to `target` (local position).
    void slide(const ObjectRef& panel, Vec3 target) const;

    ObjectRef privacyPolicyPanel;
    ObjectRef main_buttons;
    ObjectRef level_menu_buttons;
};

// Shows the privacy policy.
class PrivaciPolicyButton : public MainMenuPanelButton {
public:
    static constexpr const char* kTypeName = "PrivaciPolicyButton";
    static void describe(TypeBuilder<PrivaciPolicyButton>& type);

protected:
    void start() override;

private:
    void OnClick();

    Vec3 levelsMenuStartPosition;
};

// Back from the privacy policy to the main buttons.
class PrivacyPolicyBackButton : public MainMenuPanelButton {
public:
    static constexpr const char* kTypeName = "PrivacyPolicyBackButton";
    static void describe(TypeBuilder<PrivacyPolicyBackButton>& type);

protected:
    void start() override;

private:
    void OnClick();

    Vec3 privacyPolicyStartPosition;
    Vec3 levelsMenuStartPosition;
};

// Shows the level list.
class ShowLevelsMenuInMainMenu : public MainMenuPanelButton {
public:
    static constexpr const char* kTypeName = "ShowLevelsMenuInMainMenu";
    static void describe(TypeBuilder<ShowLevelsMenuInMainMenu>& type);

protected:
    void start() override;

private:
    void OnClick();

    Vec3 privacyPolicyStartPosition;
};

}  // namespace lk
