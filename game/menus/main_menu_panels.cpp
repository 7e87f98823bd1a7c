// Sideways slides between the main buttons, the level list and the privacy policy.
#include "game/menus/main_menu_panels.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/menus/menu_lookups.h"

namespace lk {

namespace {

// Moves the main menu between three panels by sliding their local positions. At start each button
// looks the panels up by name and records the resting place of those it will have to put away. A
// tap then starts a slide for all three at once: one goes to the origin and the others to their
// places out of view, so the result does not depend on which panel was showing.
Vec3 localPositionOf(const ObjectRef& panel) {
    SceneObject* o = panel.get();
    return o ? o->localPosition() : Vec3();
}

}  // namespace

void MainMenuPanelButton::describe(TypeBuilder<MainMenuPanelButton>& type) {
    type.base<Component>();
}

// The lookups run once, so a panel missing at this moment leaves its reference empty from then on.
void MainMenuPanelButton::start() {
    const std::string& asker = type().name();
    privacyPolicyPanel = findMenuObject(world(), "Privaci_polici_panel", asker);
    main_buttons = findMenuObject(world(), "main_buttons", asker);
    level_menu_buttons = findMenuObject(world(), "LevelListPanel", asker);
}

// A missing panel is skipped while the others still move. The target replaces y and z as well as
// x.
void MainMenuPanelButton::slide(const ObjectRef& panel, Vec3 target) const {
    if (SceneObject* o = panel.get()) Tween::position(*o, target, kSlideSeconds);
}

void PrivaciPolicyButton::describe(TypeBuilder<PrivaciPolicyButton>& type) {
    type.base<MainMenuPanelButton>().method("OnClick", &PrivaciPolicyButton::OnClick);
}

void PrivaciPolicyButton::start() {
    MainMenuPanelButton::start();
    // Must follow the base start, which fills the panel references; before it only the default
    // Vec3 would be recorded.
    levelsMenuStartPosition = localPositionOf(level_menu_buttons);
}

void PrivaciPolicyButton::OnClick() {
    slide(level_menu_buttons, levelsMenuStartPosition);
    slide(main_buttons, Vec3(kMainButtonsOffX, 0, 0));
    slide(privacyPolicyPanel, Vec3(0, 0, 0));
}

void PrivacyPolicyBackButton::describe(TypeBuilder<PrivacyPolicyBackButton>& type) {
    type.base<MainMenuPanelButton>().method("OnClick", &PrivacyPolicyBackButton::OnClick);
}

void PrivacyPolicyBackButton::start() {
    MainMenuPanelButton::start();
    // Read before a tap moves the panels; a later read could catch a slide halfway and keep that
    // as the resting place.
    privacyPolicyStartPosition = localPositionOf(privacyPolicyPanel);
    levelsMenuStartPosition = localPositionOf(level_menu_buttons);
}

void PrivacyPolicyBackButton::OnClick() {
    slide(privacyPolicyPanel, privacyPolicyStartPosition);
    slide(level_menu_buttons, levelsMenuStartPosition);
    slide(main_buttons, Vec3(0, 0, 0));
}

void ShowLevelsMenuInMainMenu::describe(TypeBuilder<ShowLevelsMenuInMainMenu>& type) {
    type.base<MainMenuPanelButton>().method("OnClick", &ShowLevelsMenuInMainMenu::OnClick);
}

void ShowLevelsMenuInMainMenu::start() {
    MainMenuPanelButton::start();
    privacyPolicyStartPosition = localPositionOf(privacyPolicyPanel);
}

void ShowLevelsMenuInMainMenu::OnClick() {
    slide(privacyPolicyPanel, privacyPolicyStartPosition);
    slide(main_buttons, Vec3(kMainButtonsOffX, 0, 0));
    slide(level_menu_buttons, Vec3(0, 0, 0));
}

}  // namespace lk
