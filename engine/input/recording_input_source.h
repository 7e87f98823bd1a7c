// Input from another source, handed over the way a play script would hand it, and noted so
// that the play can be written out as a play script.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/input/scripted_input_source.h"

namespace lk {

// One edge of a recorded play, as one play-script command gives it.
struct RecordedStep {
    enum class Kind { Press, Move, Release, KeyDown, KeyUp, Tilt };
    Kind kind = Kind::Press;
    int fingerId = 0;
    Vec2 position;
    Key key = Key::Back;
    Vec3 tilt{0, 0, -1};
    // The frame (1 for the first collect) whose input step delivered it.
    long long frame = 0;

    // Every step but a tilt takes a frame of its own in a play script.
    bool takesFrame() const { return kind != Kind::Tilt; }
};

// A play script gives at most one finger or key edge a frame, so this source does the same:
// edges wait in arrival order and come one a frame, moves of a finger are merged while they
// wait (into its release too, which moves and lifts at once), tilts come with the next edge
// (or alone). The mouse button arrives as finger 0, as a script's finger 0 drives it; a
// cancelled finger is lifted where it is, as `release` would. What the game sees is thus
// exactly what the written script replays.
class RecordingInputSource final : public InputSource {
public:
    explicit RecordingInputSource(InputSource& inner) : inner_(&inner) {}

    // While held, edges wait (the first scene is still loading) and nothing is delivered.
    void setHeld(bool held) { held_ = held; }

    void collect(std::vector<InputEvent>& events) override;

    const std::vector<RecordedStep>& steps() const { return steps_; }
    // Frames so far: one per collect.
    long long frames() const { return frames_; }

private:
    void take(const InputEvent& event);
    void queue(RecordedStep step);
    void deliver(const RecordedStep& step);

    InputSource* inner_;
    ScriptedInputSource out_;
    std::deque<RecordedStep> waiting_;
    // Fingers down as queued, so stray moves and ups of unknown fingers are dropped.
    std::set<int> down_;
    // Where each finger was last reported, for a cancel, which carries no position.
    std::map<int, Vec2> lastPosition_;
    std::vector<RecordedStep> steps_;
    std::vector<InputEvent> incoming_;
    long long frames_ = 0;
    bool held_ = false;
};

}  // namespace lk
