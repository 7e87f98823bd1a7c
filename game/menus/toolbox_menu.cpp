// The toolbox panel: its door title and its open and close slides.
#include "game/menus/toolbox_menu.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tweener.h"
#include "engine/ui/ui_widget.h"
#include "game/flow/exit.h"
#include "game/menus/menu_lookups.h"

namespace lk {

// Writes the door number on a label and slides a panel between two places. start finds the door
// and the panel and prepares one tween for each direction; a tap then reaches changeStateMenu,
// which flips isOpen and drives both tweens. Without a panel the tweens stay null and only the
// flag changes.
void ToolboxMenu::describe(TypeBuilder<ToolboxMenu>& type) {
    type.base<Component>()
        .field("DOOR_title", &ToolboxMenu::DOOR_title)
        .method("OnClick", &ToolboxMenu::OnClick)
        .method("changeStateMenu", &ToolboxMenu::changeStateMenu);
}

void ToolboxMenu::start() {
    if (Exit* door = findSceneExit(world(), "ToolboxMenu")) {
        int id = door->getLevelId();
        // Level 7 gives "DOOR 07" and level 12 gives "DOOR 12".
        std::string title = (id < 10 ? "DOOR 0" : "DOOR ") + std::to_string(id);
        if (UiLabel* label = DOOR_title.get()) label->setText(title);
    }
    SceneObject* holder = findMenuObject(world(), "main_menu", "ToolboxMenu");
    panel = holder;
    if (!holder) return;
    // Panel positions in UI units: 790 is above the screen, 240 the open place.
    Open = TweenPosition::add(*holder, Vec3(0, 790, 0), Vec3(0, 240, 0), 0.3f);
    Close = TweenPosition::add(*holder, Vec3(0, 240, 0), Vec3(0, 790, 0), 0.3f);
    // This shift is relative to the place the scene gives the panel, unlike the fixed end points
    // of the tweens.
    holder->setLocalPosition(holder->localPosition() + Vec3(0, -216, 0));
}

void ToolboxMenu::OnClick() {
    log::info("OnClick");
    changeStateMenu();
}

void ToolboxMenu::changeStateMenu() {
    TweenPosition* open = Open.get();
    TweenPosition* close = Close.get();
    isOpen = !isOpen;
    if (isOpen) {
        if (open) open->play(true);
        if (close) close->play(false);
    } else {
        if (close) close->play(true);
        if (open) open->play(false);
    }
}

}  // namespace lk
