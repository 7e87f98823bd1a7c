// The menus' component classes, registered for scene files.
#include "game/menus/menus_components.h"

#include "engine/core/type_info.h"
#include "game/menus/coming_soon_note.h"
#include "game/menus/level_select.h"
#include "game/menus/main_menu_panels.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/menu_toggles.h"
#include "game/menus/pause_actions.h"
#include "game/menus/quit_buttons.h"
#include "game/menus/save_trouble.h"
#include "game/menus/toolbox_menu.h"

namespace lk {

// Hands the menu components to TypeRegistry one class at a time, so that scene files can name
// them. A new menu component that scenes are to use needs a line here as well as its own describe.
void registerMenusComponents() {
    TypeRegistry::add<LevelButton>();
    TypeRegistry::add<SaveTrouble>();
    TypeRegistry::add<SaveTroubleNotice>();
    TypeRegistry::add<Stage>();
    TypeRegistry::add<LevelSelectMenuButtons>();
    TypeRegistry::add<ButtonContinue>();
    // Settings and Help are added without their base MenuToggle, whose pure virtual functions keep
    // it from being created on its own.
    TypeRegistry::add<Settings>();
    TypeRegistry::add<Help>();
    TypeRegistry::add<CloseMenuScript>();
    // The next three classes share the base PauseMenuAction, which is not added: it has the common
    // steps but no action of its own.
    TypeRegistry::add<MainMenuButton>();
    TypeRegistry::add<RestartLevel>();
    TypeRegistry::add<SkipLevel>();
    TypeRegistry::add<ButtonBack>();
    TypeRegistry::add<ButtonBackGoMenu>();
    TypeRegistry::add<ToolboxMenu>();
    TypeRegistry::add<PrivaciPolicyButton>();
    TypeRegistry::add<PrivacyPolicyBackButton>();
    TypeRegistry::add<ShowLevelsMenuInMainMenu>();
    TypeRegistry::add<LanguageSelectorMenu>();
    TypeRegistry::add<MainMenuBackButtom>();
    TypeRegistry::add<ExitGame>();
    TypeRegistry::add<ExitGameWithoutAds>();
    TypeRegistry::add<HideAdsBanner>();
    TypeRegistry::add<OpenScene>();
    TypeRegistry::add<OpenUrlOnClick>();
    TypeRegistry::add<OpenUrlOnClickForAnyPlatform>();
    TypeRegistry::add<OpenUrlOnTouchDown>();
    TypeRegistry::add<CameraAspect>();
    TypeRegistry::add<ComingSoonNote>();
}

}  // namespace lk
