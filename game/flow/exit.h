// The door that ends a level: opening it records the progress and shows the way out.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;
class Entity;

// One per level scene. It opens by a tap (when no item is required), by the required item
// dropped on it, or by `open` from a level script; it opens once per scene.
class Exit : public Component {
public:
    static constexpr const char* kTypeName = "Exit";
    static void describe(TypeBuilder<Exit>& type);

    bool isTouchToOpen = false;
    // The name of the item object that opens the door; empty: a tap opens it.
    std::string requiredObjectToOpen;
    // The door's picture, with the animation trigger "open".
    ObjectRef door;
    ObjectRef arrow;
    ObjectRef exitButton;
    Ref<AudioSource> soundOpen;

    bool IsTouchToOpen() const { return isTouchToOpen; }
    // Also switches the 2D collider on the door's own object, through which taps and dropped
    // items reach the door.
    void IsTouchToOpen(bool value);

    void open();
    void openDelayed(float delay);
    void openDelayed_05() { openDelayed(0.5f); }
    void openDelayed_1() { openDelayed(1.0f); }
    void openDelayed_2() { openDelayed(2.0f); }
    void touchableEnable() { IsTouchToOpen(true); }
    void touchableDisable() { IsTouchToOpen(false); }
    int getLevelId() const { return levelId; }
    bool getIsOpened() const { return isOpened; }

protected:
    void onCreate() override;

private:
    void OnTouchClick();
    void OnInventoryClick(Entity* entity);
    void recordProgress();

    int levelId = 1;
    bool isOpened = false;
};

// Makes the door's operations reachable from event delegates.
class ExitEvents : public Component {
public:
    static constexpr const char* kTypeName = "ExitEvents";
    static void describe(TypeBuilder<ExitEvents>& type);

    Ref<Exit> exit;

    void open();
    void touchableEnable();
    void touchableDisable();

private:
    Exit* door();
};

// Leaves the level once the door is open: the next level, or the main menu when the next
// level's scene cannot be loaded. When the next room is not in this build yet, the main menu
// also says that more rooms are coming.
class ExitButton : public Component {
public:
    static constexpr const char* kTypeName = "ExitButton";
    static void describe(TypeBuilder<ExitButton>& type);

    Ref<Exit> exit;

private:
    void OnTouchClick();
    // The same, for an exit button built as a button of the UI kit.
    void OnClick() { OnTouchClick(); }
};

// Publishes the level number set in the scene as the current level id.
class Defaults : public Component {
public:
    static constexpr const char* kTypeName = "Defaults";
    static void describe(TypeBuilder<Defaults>& type);

    int LevelID = 0;

protected:
    void start() override;
};

}  // namespace lk
