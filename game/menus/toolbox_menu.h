// A sliding toolbox panel that shows the door number and drops in and out on a tap.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class TweenPosition;
class UiLabel;

// Takes the object "main_menu" as its panel, so it belongs in levels without the pause menu,
// which animates an object of the same name.
class ToolboxMenu : public Component {
public:
    static constexpr const char* kTypeName = "ToolboxMenu";
    static void describe(TypeBuilder<ToolboxMenu>& type);

    // Shows "DOOR " and the level id, two digits at least.
    Ref<UiLabel> DOOR_title;

    void changeStateMenu();
    bool opened() const { return isOpen; }

protected:
    void start() override;

private:
    void OnClick();

    ObjectRef panel;
    bool isOpen = false;
    // Prepared tweens on the panel, added disabled so that they wait to be played.
    Ref<TweenPosition> Open;
    Ref<TweenPosition> Close;
};

}  // namespace lk
