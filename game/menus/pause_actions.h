// The pause menu's actions (back to the main menu, restart, skip) and the other ways out of a
// level: a back button and the device's back key.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class Exit;

// Every action first lets game time run, closes the pause menu and plays the click; the
// action itself follows 0.5 s later in game time, once the panel has slid away.
class PauseMenuAction : public Component {
public:
    static constexpr const char* kTypeName = "PauseMenuAction";
    static void describe(TypeBuilder<PauseMenuAction>& type);

    static constexpr double kActionDelay = 0.5;

protected:
    // Runs the shared steps, then schedules `action` (the delayed call's operation name).
    void closeMenuThen(const char* action);
};

class MainMenuButton : public PauseMenuAction {
public:
    static constexpr const char* kTypeName = "MainMenuButton";
    static void describe(TypeBuilder<MainMenuButton>& type);

    void openMenu();

private:
    void OnClick();
};

// The door's level, taken from the object "Exit" before the first frame.
class RestartLevel : public PauseMenuAction {
public:
    static constexpr const char* kTypeName = "RestartLevel";
    static void describe(TypeBuilder<RestartLevel>& type);

    void restartLevel();

protected:
    void start() override;

private:
    void OnClick();

    Ref<Exit> entry;
};

// Skipping makes the next level playable but never marks the skipped one solved. Skipping to
// a room not in this build yet goes to the main menu, which says more rooms are coming.
class SkipLevel : public PauseMenuAction {
public:
    static constexpr const char* kTypeName = "SkipLevel";
    static void describe(TypeBuilder<SkipLevel>& type);

    void showSkipLevel();

protected:
    void start() override;

private:
    void OnClick();

    Ref<Exit> entry;
};

class ButtonBack : public Component {
public:
    static constexpr const char* kTypeName = "ButtonBack";
    static void describe(TypeBuilder<ButtonBack>& type);

private:
    void OnClick();
    void openMenu();
};

// The device's back key (Escape) returns to the main menu, whatever panel is open.
class ButtonBackGoMenu : public Component {
public:
    static constexpr const char* kTypeName = "ButtonBackGoMenu";
    static void describe(TypeBuilder<ButtonBackGoMenu>& type);

protected:
    void update() override;
};

}  // namespace lk
