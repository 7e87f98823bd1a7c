// What game code reads of touches, the mouse, keys and the accelerometer during one frame.
#pragma once

#include <bitset>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace lk {

class InputSource;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    // Pixels of the game view, origin bottom left, y up.
    Vec2 position;
    // Movement since the previous frame, in pixels; zero in the frame the touch began.
    Vec2 deltaPosition;
};

// The input state of the current frame. The frame loop feeds it once per frame through
// readFrame() and brackets every physics step with beginPhysicsStep()/endPhysicsStep();
// everything else only reads. Main thread only.
//
// No edge is lost when a source reports more than a frame can show: a finger that goes down
// and up inside one frame is listed as began in that frame and ended in the next, and a key
// or the mouse button that goes down and up inside one frame is down in that frame and up in
// the next.
class Input {
public:
    // The frame's input step: collects the source's events and applies them.
    void readFrame(InputSource& source);
    // The same with events already at hand.
    void applyFrame(std::span<const InputEvent> events);

    // Current touches in the order of their first down. A touch that ended or was cancelled is
    // listed in the frame it ends and gone the frame after.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The position of the earliest current touch; with none, the last known pointer position
    // (of a touch, or of the mouse).
    Vec2 currentPointerPosition() const;

    // Mouse button 0.
    bool mouseButtonWentDown() const { return mouseWentDown_; }
    bool mouseButtonHeld() const { return mouseHeld_ && !mouseHidden_; }
    bool mouseButtonReleased() const { return mouseWentUp_; }
    Vec2 mousePosition() const { return mousePosition_; }

    bool keyHeld(Key key) const { return keysHeld_[index(key)]; }
    bool keyWentDown(Key key) const { return keysWentDown_[index(key)]; }
    bool keyWentUp(Key key) const { return keysWentUp_[index(key)]; }
    // True in exactly one physics step per press: the first step at or after the frame the key
    // went down. A frame without a step hands the press on to the next frame's first step.
    bool keyPressedThisPhysicsStep(Key key) const { return keysThisStep_[index(key)]; }
    void beginPhysicsStep();
    void endPhysicsStep();

    // In units of gravity; (0, 0, -1) for a device lying still, screen up.
    Vec3 acceleration() const { return acceleration_; }

    // With multi-touch off, only a finger that goes down while no other finger is down is
    // reported, until it lifts; any other finger stays unreported for its whole touch. The
    // choice is made as each finger goes down, so switching does not hide a touch midway.
    void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool multiTouchEnabled() const { return multiTouch_; }

    // Called after a frame's input was read: every finger and mouse press that is down now, or
    // went down or up in this frame, goes unreported for the rest of its press, as if it never
    // happened. Keys and the tilt stay as they are. A press that starts after the call is
    // reported as usual.
    void hidePointers();

private:
    enum class FingerState { Down, Ended, Cancelled };
    struct Finger {
        int id = 0;
        Vec2 position;
        // Where the finger was when this frame began.
        Vec2 frameStart;
        bool visible = true;
        bool began = true;
        FingerState state = FingerState::Down;
    };
    // What already changed in the frame being applied, so that a second edge waits a frame.
    struct FrameEdges;

    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    void startFrame();
    void apply(const InputEvent& event, FrameEdges& edges);
    void applyFinger(const InputEvent& event, FrameEdges& edges);
    void applyKey(const InputEvent& event, FrameEdges& edges);
    void applyMouse(const InputEvent& event, FrameEdges& edges);
    Finger* findFinger(int id);
    bool anyFingerDown() const;
    void listTouches();

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    // Events held back for the next frame because this frame already showed an edge of theirs.
    std::vector<InputEvent> carried_;
    // Buffers kept across frames so that reading input allocates nothing once warm.
    std::vector<InputEvent> incoming_;
    std::vector<InputEvent> scratch_;
    Vec2 lastPointer_;

    bool mouseHeld_ = false;
    // The held button belongs to a press that hidePointers() took: no edge of it shows.
    bool mouseHidden_ = false;
    bool mouseWentDown_ = false;
    bool mouseWentUp_ = false;
    Vec2 mousePosition_;

    std::bitset<kKeyCount> keysHeld_;
    std::bitset<kKeyCount> keysWentDown_;
    std::bitset<kKeyCount> keysWentUp_;
    std::bitset<kKeyCount> keysForNextStep_;
    std::bitset<kKeyCount> keysThisStep_;
    bool inPhysicsStep_ = false;

    Vec3 acceleration_{0, 0, -1};
    bool multiTouch_ = true;
};

}  // namespace lk
