// The fourteenth room, a shape puzzle: a button opens a panel, the pieces of a key are dragged
// onto their marked places, a piece let go on its own place snaps there, and when every place
// holds its piece the whole key flies up, shrinks, and the door opens.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class AudioSource;
class CheckPointLevel014;

// Every reference is required: a scene that leaves one unset does not load.
class Level014Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level014Controller";
    static void describe(TypeBuilder<Level014Controller>& type);

    // Every place of the puzzle.
    std::vector<Ref<CheckPointLevel014>> arrCheckPoint;
    // A piece touched or let go away from its place.
    Ref<AudioSource> clickAudio;
    // A piece snapping onto its place.
    Ref<AudioSource> magickAudio;
    Ref<AudioSource> finishAudio;
    Ref<AudioSource> showMiniGameAudio;
    // The panel.
    ObjectRef miniGameDesk;
    // Parent of the panel's background pictures.
    ObjectRef miniGameBg;
    // Parent of the pieces, each with a 2D polygon collider.
    ObjectRef miniGameKey;
    // Opens the panel; a 2D box collider and child pictures.
    ObjectRef openMinigameButton;

    // Makes the panel and the pieces transparent and puts the panel away.
    void hideGame();
    void showGame();
    // Solves the puzzle once every place holds its piece; otherwise does nothing.
    void checkFinish();

protected:
    void start() override;

private:
    // Sets the alpha of every child of `parent` over `seconds` (at once for 0).
    static void fadeChildren(SceneObject& parent, float alpha, float seconds);
};

// On a place: its scene object carries a 2D trigger collider and has the name of the child of
// the piece that belongs there.
class CheckPointLevel014 : public Component {
public:
    static constexpr const char* kTypeName = "CheckPointLevel014";
    static void describe(TypeBuilder<CheckPointLevel014>& type);

    // Whether the matching piece lies on this place now.
    bool getCheckPointState() const { return isCheckPoinState; }

protected:
    void start() override;
    void onTriggerBegin(SceneObject& other) override;
    void onTriggerEnd(SceneObject& other) override;

private:
    bool isCheckPoinState = false;
};

// On each piece, before the piece's DragListener, so that the drag keeps the raised z this
// sets at the touch. The piece's child named like its place meets the places' triggers.
class Level014DragbleObject : public Component {
public:
    static constexpr const char* kTypeName = "Level014DragbleObject";
    static void describe(TypeBuilder<Level014DragbleObject>& type);

    void OnTouchDown(Vec2 pos);
    void OnTouchUp();
    // Keeps the first place that reports this piece.
    void setCheckPoint(CheckPointLevel014* currentCheckPoint);

protected:
    void start() override;

private:
    Ref<CheckPointLevel014> checkPoint;
    Ref<Level014Controller> controller;
    float startZPositioin = 0;
};

}  // namespace lk
