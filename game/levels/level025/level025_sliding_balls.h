// The sliding-balls mini-game: balls on three vertical lines and one horizontal line, swipes
// shift a whole line, and the main ball reaching the right end of the horizontal line wins.
// Which line a ball stands on is learned from trigger contacts, never from coordinates.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;

// On the mini-game's root object, which the scene names "Items"; the root also carries the
// audio source of the door-opening chime.
class Level001ControllerOLD : public Component {
public:
    static constexpr const char* kTypeName = "Level001ControllerOLD";
    static void describe(TypeBuilder<Level001ControllerOLD>& type);

    // The ends of the horizontal line, each required to carry a Level001StartEnd; the right
    // one is named "finish".
    ObjectRef finish;
    ObjectRef start;
    // The balls now in contact with each line, kept by the lines' trigger contacts.
    std::vector<ObjectRef> arrVertical1;
    std::vector<ObjectRef> arrVertical2;
    std::vector<ObjectRef> arrVertical3;
    std::vector<ObjectRef> arrHorizontal;
    // Required.
    Ref<AudioSource> swipeAudio;
    Ref<AudioSource> magicAudio;

    // Brings the small mini-game up to playing size.
    void scaleMinigame();
    // The main ball has arrived: locks every ball, then shrinks the game away and opens the
    // door.
    void finishLevel();
    void hideMinigame();
    void openDoor();

    // The list of vertical line 1, 2 or 3; null for any other number.
    std::vector<ObjectRef>* verticalLine(int number);
    void playSwipe();
};

// On every ball (a scene object whose name contains "circle", with a 2D circle collider).
class Level001Ball : public Component {
public:
    static constexpr const char* kTypeName = "Level001Ball";
    static void describe(TypeBuilder<Level001Ball>& type);

    // Shift the horizontal line by one place, unless a ball already stands on the end it
    // moves towards.
    void swipeLeft();
    void swipeRight();
    // Shift the vertical line `ball` last touched by one row, unless a ball of it is already
    // in the end row.
    void swipeUp(SceneObject* ball);
    void swipeDown(SceneObject* ball);

    // The vertical line whose contact with this ball changed last (1 to 3), 0 before any.
    int currentVerticalLine() const { return currentVerticalLine_; }
    void setCurrentVerticalLine(int number) { currentVerticalLine_ = number; }

protected:
    void start() override;

private:
    void shiftHorizontal(float dx, const ObjectRef& blockingEnd);
    void shiftVertical(SceneObject* ball, float dy);

    Ref<Level001ControllerOLD> controller;
    int currentVerticalLine_ = 0;
};

// On every line, with a 2D trigger collider. A vertical line's name contains "line" and its
// number; the horizontal line's name contains "lineHor".
class Level001Lines : public Component {
public:
    static constexpr const char* kTypeName = "Level001Lines";
    static void describe(TypeBuilder<Level001Lines>& type);

protected:
    void start() override;
    void onTriggerBegin(SceneObject& other) override;
    void onTriggerEnd(SceneObject& other) override;

private:
    void track(SceneObject& other, bool touching);

    Ref<Level001ControllerOLD> controller;
};

// On each end of the horizontal line, with a 2D trigger collider.
class Level001StartEnd : public Component {
public:
    static constexpr const char* kTypeName = "Level001StartEnd";
    static void describe(TypeBuilder<Level001StartEnd>& type);

    // No ball stands on this end.
    bool isEmpty = true;

    void playMagicAudio();

protected:
    void start() override;
    void onTriggerBegin(SceneObject& other) override;
    void onTriggerEnd(SceneObject& other) override;
};

}  // namespace lk
