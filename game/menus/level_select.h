// The main menu's level list: pages of 25 level buttons that slide sideways, and the continue
// button.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class UiLabel;

// One level slot. Its looks are child objects whose UI sprites, labels and animation are
// switched on and off; the objects themselves stay active. A level whose room is not in this
// build yet looks like one beyond the scene table and ignores taps.
class LevelButton : public Component {
public:
    static constexpr const char* kTypeName = "LevelButton";
    static void describe(TypeBuilder<LevelButton>& type);

    // The level number as text.
    Ref<UiLabel> LevelNumberLabel;
    // A UI sprite and an animation state machine.
    ObjectRef Closed;
    // A UI sprite.
    ObjectRef Opened;
    // A UI sprite, shown only for numbers beyond the scene table.
    ObjectRef Available;
    // A UI label shown instead of the number for numbers beyond the scene table.
    ObjectRef wait_updates;

    void setLevelNumber(int iLevelNumber);
    void resetButtonNameState(int stage, int indexNumber);
    int levelNumber() const { return currentNumber; }

private:
    void UpdateButtonState();
    void OnClick();
    // Whether the build holds the level's room; false for numbers beyond the table too.
    bool isBuilt() const;

    int currentNumber = 0;
};

// A page of level buttons; the button at position i shows the page's level i + 1.
class Stage : public Component {
public:
    static constexpr const char* kTypeName = "Stage";
    static void describe(TypeBuilder<Stage>& type);

    // The page size is fixed at 25 whatever the length of `arrButtons`.
    static constexpr int kLevelsPerStage = 25;

    std::vector<Ref<LevelButton>> arrButtons;

    void setStageNumber(int stageNumber);
};

// Two page objects take turns: the one on screen slides out while the other, refilled with
// the new page, slides in. The page on screen is kept in the preferences store by the root
// singleton, so the menu reopens where the player left it.
class LevelSelectMenuButtons : public Component {
public:
    static constexpr const char* kTypeName = "LevelSelectMenuButtons";
    static void describe(TypeBuilder<LevelSelectMenuButtons>& type);

    // On screen at local x 0 when the menu starts.
    Ref<Stage> stage1;
    // One page width beside stage1.
    Ref<Stage> stage2;
    ObjectRef buttonLeft;
    ObjectRef buttonRight;
    // Alternative links, one shown at a time once randomLink has been called.
    std::vector<ObjectRef> arrLinks;
    // Shows which levels the page on screen holds ("26–50"); optional.
    Ref<UiLabel> pageRangeLabel;

    void LeftButtonClick();
    void RightButtonClick();
    void activateButtons();
    void randomLink();

    bool arrowsUnlocked() const { return buttonsActive; }
    Stage* onScreen() const { return activeStage.get(); }

protected:
    void start() override;

private:
    // Places `incoming` at `fromX`, fills it with the stored page and slides both pages by
    // `shift`.
    void slide(float fromX, float shift);
    void showPageRange(int stage);

    Ref<Stage> activeStage;
    bool buttonsActive = false;
    // Seconds of a slide and of the arrow lock.
    float deltaTime = 0.3f;
    // Local x of stage2 minus local x of stage1: one page width.
    float STAGE_DISTANCE = 0;
};

// Starts the last level reached, or, when its room is not in this build yet, the highest room
// below it that the player may enter, so that leaving the last room keeps the player's place.
class ButtonContinue : public Component {
public:
    static constexpr const char* kTypeName = "ButtonContinue";
    static void describe(TypeBuilder<ButtonContinue>& type);

protected:
    void start() override;

private:
    void OnClick();
};

}  // namespace lk
