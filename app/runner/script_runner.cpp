// The commands of a play script, carried out against the real game.
#include "app/runner/script_runner.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/runner/object_checks.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/text_label.h"
#include "engine/ui/ui_widget.h"

namespace lk {
namespace {

using script::Command;
using script::CommandKind;

// The text of the object's label, world or UI; none when it carries neither.
std::optional<std::string> labelTextOf(SceneObject& object) {
    // The UI label is asked first, so an object that carries both kinds answers with the UI text.
    if (UiLabel* label = object.getComponent<UiLabel>()) return label->getText();
    if (TextLabel* label = object.getComponent<TextLabel>()) return label->text;
    return std::nullopt;
}

// Counts lines, not occurrences: a line that holds `text` twice adds one.
std::size_t logLinesContaining(std::string_view text) {
    std::size_t count = 0;
    for (const log::Line& line : log::lines()) {
        if (line.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

// Why a start was not heard, for a failure message; empty when it was.
std::string silentBecause(const SoundStart& start) {
    // The source's own volume is tested first, so when both volumes are 0 the message blames the
    // source. The listener's volume counts only for a start that follows it.
    if (start.volume <= 0) return "its source's volume is 0";
    if (start.followsListener && start.listenerVolume <= 0) return "the sound was switched off";
    return "";
}

// Six significant digits, for messages only: 1234567 comes out as 1.23457e+06. The checks compare
// the unrounded values, so a failure may show the same digits on both sides.
std::string number(double v) {
    std::ostringstream out;
    out.precision(6);
    out << v;
    return out.str();
}

// How many frames loadScene waits for an accepted scene request to show up in the load count.
constexpr int kSceneFrameLimit = 10;

}  // namespace

// The switch has no default label, so a compiler that warns about unhandled enumerators points
// here when a script key is added. The return after it is reached only by a value outside the
// listed ones.
Key engineKey(script::Key key) {
    switch (key) {
        case script::Key::Back:
            return Key::Back;
        case script::Key::Left:
            return Key::Left;
        case script::Key::Right:
            return Key::Right;
        case script::Key::Up:
            return Key::Up;
        case script::Key::Down:
            return Key::Down;
        case script::Key::LeftControl:
            return Key::LeftControl;
        case script::Key::T:
            return Key::T;
    }
    return Key::Back;
}

// The session is held by reference and must outlive the runner. The file name serves only as the
// prefix of messages.
ScriptRunner::ScriptRunner(Session& session, std::string fileName)
    : session_(session), fileName_(std::move(fileName)) {}

// Stops at the first command that does not pass and returns its result, so at most one message is
// printed and later commands are not played. An empty script passes.
ScriptResult ScriptRunner::run(const script::ParsedScript& script) {
    for (const Command& command : script.commands) {
        // The frame counter is read on both sides of the command, so the span comes from the
        // engine's own count, whichever way the command played its frames.
        long long before = session_.world().time().frameCount();
        Outcome outcome = execute(command);
        long long after = session_.world().time().frameCount();
        // A command that played no frame leaves the span alone, so several sound expectations in a
        // row judge the same earlier command. With the counter going from 10 to 12, the span {10,
        // 12} stands for frames 11 and 12.
        if (after != before) lastFrames_ = {before, after};
        if (outcome.result != ScriptResult::Passed) {
            std::cerr << script::formatMessage(fileName_, command.line, outcome.message) << "\n";
            return outcome.result;
        }
    }
    return ScriptResult::Passed;
}

// A count of 0 plays nothing, so `frames 0` passes and leaves lastFrames_ as it was.
void ScriptRunner::frames(int count) {
    for (int i = 0; i < count; ++i) session_.frame();
}

// Requests the scene, then plays frames until the world's load count moves. A refused request and
// a load that does not come in time are both script errors, not failed expectations.
ScriptRunner::Outcome ScriptRunner::loadScene(const std::string& name) {
    World& world = session_.world();
    if (!session_.requestScene(name)) {
        return {ScriptResult::ScriptError, "scene \"" + name + "\" did not load"};
    }
    // A count is compared rather than the scene's name, because a reload of the current scene
    // would leave the name unchanged.
    long long loadsBefore = world.sceneLoadCount();
    // A successful load takes 2 to 11 frames: up to 10 until the count moves, and one more of the
    // new scene.
    for (int i = 0; i < kSceneFrameLimit; ++i) {
        session_.frame();
        if (world.sceneLoadCount() != loadsBefore) {
            // One whole frame of the new scene: its before-first-frame and every-frame steps.
            session_.frame();
            return {};
        }
    }
    return {ScriptResult::ScriptError, "scene \"" + name + "\" did not load within " +
                                           std::to_string(kSceneFrameLimit) + " frames"};
}

// Returns null exactly when it has filled `failure`, so callers hand that outcome on unchanged.
// The lookup is repeated for each command and no pointer is kept between them, since frames played
// in between may destroy objects.
SceneObject* ScriptRunner::objectOf(const script::Target& target, Outcome& failure) {
    // The parser accepts @X,Y wherever a TARGET stands, so `expect active @1,2` is only turned
    // down here.
    if (target.point) {
        failure = {ScriptResult::ScriptError, "this command needs an object, not a point"};
        return nullptr;
    }
    // Inactive objects are found too, which `expect inactive` depends on.
    SceneObject* object = findTargetObject(session_.world(), target);
    if (!object) {
        failure = {ScriptResult::ScriptError, "no object matches \"" + target.text + "\""};
    }
    return object;
}

// A literal point passes through unchanged; an object is looked up and projected as it stands at
// this moment. An empty result always comes with a filled `failure`.
std::optional<Vec2> ScriptRunner::pointOf(const script::Target& target, Outcome& failure) {
    if (target.point) return target.point;
    SceneObject* object = objectOf(target, failure);
    if (!object) return std::nullopt;
    // An object that exists but has no screen point stops the script as an error, because there is
    // nowhere to put the finger.
    std::optional<Vec2> point = session_.screenPointOf(*object);
    if (!point) {
        failure = {ScriptResult::ScriptError,
                   "\"" + target.text + "\" is not drawn by any camera, so it has no screen point"};
    }
    return point;
}

// Guards the commands that put a finger down. Tap, drag and swipe use finger 0, so they are
// refused while an earlier press of finger 0 has not been released; `command` only names the
// culprit in the message.
ScriptRunner::Outcome ScriptRunner::checkFingerFree(int finger, const char* command) {
    if (session_.scriptedInput().fingerHeld(finger)) {
        return {ScriptResult::ScriptError, std::string(command) + " needs finger " +
                                               std::to_string(finger) +
                                               ", which a press still holds"};
    }
    return {};
}

// Carries out one command. The touch commands check the finger and resolve their targets before
// they change any input, so one that fails there leaves the fingers as they were.
ScriptRunner::Outcome ScriptRunner::execute(const Command& c) {
    ScriptedInputSource& in = session_.scriptedInput();
    Outcome failure;
    switch (c.kind) {
        case CommandKind::Scene:
            return loadScene(c.name);
        case CommandKind::Tap: {
            if (Outcome o = checkFingerFree(0, "tap"); o.result != ScriptResult::Passed) return o;
            std::optional<Vec2> p = pointOf(c.target, failure);
            if (!p) return failure;
            // Down and up fall in separate frames, so the game plays one frame with the finger
            // held. A tap therefore takes two frames.
            in.fingerDown(0, *p);
            frames(1);
            // The finger lifts where it went down, even if the object moved during the frame in
            // between.
            in.fingerUp(0, *p);
            frames(1);
            return {};
        }
        case CommandKind::Press: {
            if (Outcome o = checkFingerFree(c.finger, "press"); o.result != ScriptResult::Passed) {
                return o;
            }
            std::optional<Vec2> p = pointOf(c.target, failure);
            if (!p) return failure;
            // The finger stays down after this command, for later moves and a release with the
            // same number.
            in.fingerDown(c.finger, *p);
            frames(1);
            return {};
        }
        case CommandKind::Move:
        case CommandKind::Release: {
            // The opposite of checkFingerFree: moving or lifting makes sense only for a finger
            // that is held.
            if (!in.fingerHeld(c.finger)) {
                return {ScriptResult::ScriptError,
                        "finger " + std::to_string(c.finger) + " is not down"};
            }
            std::optional<Vec2> p;
            // Only a release may come without a target. The grammar of `move` demands one, so `p`
            // is set wherever the move below dereferences it.
            if (c.target.isSet()) {
                p = pointOf(c.target, failure);
                if (!p) return failure;
            }
            if (c.kind == CommandKind::Move) {
                in.fingerMove(c.finger, *p);
            } else if (p) {
                in.fingerUp(c.finger, *p);
            } else {
                in.fingerUp(c.finger);
            }
            frames(1);
            return {};
        }
        case CommandKind::Drag:
        case CommandKind::Swipe: {
            const char* name = c.kind == CommandKind::Drag ? "drag" : "swipe";
            if (Outcome o = checkFingerFree(0, name); o.result != ScriptResult::Passed) return o;
            // Both ends are fixed before the finger goes down, so the path stays a straight line
            // between them even if the objects move during the drag.
            std::optional<Vec2> from = pointOf(c.target, failure);
            if (!from) return failure;
            std::optional<Vec2> to;
            if (c.kind == CommandKind::Drag) {
                to = pointOf(c.to, failure);
                if (!to) return failure;
            } else {
                // A swipe has no second target; its end lies c.pixels away from the start in the
                // given direction.
                to = script::swipeEnd(*from, c.direction, c.pixels);
            }
            // Only a drag has a duration of its own; a swipe's is fixed. At least one move comes
            // back, so a drag of 0 seconds still travels to its end.
            int moves = script::dragMoveFrames(c.kind == CommandKind::Drag ? c.seconds
                                                                           : script::kSwipeSeconds);
            in.fingerDown(0, *from);
            frames(1);
            // Starts at 1 because the frame above already showed the start point. With 4 moves the
            // finger stands at 1/4, 2/4, 3/4 and 4/4 of the way, and the whole gesture takes 6
            // frames: one down, four moves, one up. The cast to float keeps the fraction from
            // being an integer division.
            for (int k = 1; k <= moves; ++k) {
                in.fingerMove(0, *from + (*to - *from) * (static_cast<float>(k) / moves));
                frames(1);
            }
            in.fingerUp(0, *to);
            frames(1);
            return {};
        }
        case CommandKind::Key: {
            Key key = engineKey(c.key);
            // Without an edge both halves run, so `key back` presses and releases over two frames,
            // while `key back down` takes one and leaves the key held.
            if (!c.edge || *c.edge == script::KeyEdge::Down) {
                in.keyDown(key);
                frames(1);
            }
            if (!c.edge || *c.edge == script::KeyEdge::Up) {
                in.keyUp(key);
                frames(1);
            }
            return {};
        }
        case CommandKind::Tilt:
            // Plays no frame, so the game first meets the new tilt in the frames of a later
            // command.
            in.setAcceleration(c.tilt);
            return {};
        case CommandKind::Wait:
            // The seconds become a whole number of frames, so a wait does not depend on how fast
            // the machine plays them.
            frames(script::waitFrames(c.seconds));
            return {};
        case CommandKind::Frames:
            frames(c.frames);
            return {};
        case CommandKind::Pref:
            session_.preferences().setInt(c.name, c.value);
            return {};
        case CommandKind::Screenshot: {
            std::string error;
            // A picture that cannot be written is a script error, since it says nothing about the
            // game's behaviour.
            if (!session_.writeScreenshot(c.name, error)) {
                return {ScriptResult::ScriptError, "cannot write \"" + c.name + "\": " + error};
            }
            return {};
        }
        default:
            // The remaining kinds are expectations; a kind that expect() does not list either ends
            // there as a script error.
            return expect(c);
    }
}

// Judges the state the earlier commands left behind and plays no frame itself. A condition that
// does not hold is a failed expectation, while a target that cannot be found is a script error, so
// the two give different exit codes.
ScriptRunner::Outcome ScriptRunner::expect(const Command& c) {
    auto failed = [](std::string what) {
        return Outcome{ScriptResult::ExpectationFailed, "expectation failed: " + what};
    };
    Outcome failure;
    switch (c.kind) {
        case CommandKind::ExpectPref: {
            // 0 is the fallback for a missing key, so `expect pref K == 0` also passes when K was
            // not set.
            int found = session_.preferences().getInt(c.name, 0);
            // A double holds any 32-bit int exactly, so the comparison needs no tolerance.
            if (script::compare(c.op, found, c.value, 0)) return {};
            return failed("pref " + c.name + " " + script::opText(c.op) + " " +
                          std::to_string(c.value) + ", found " + std::to_string(found));
        }
        case CommandKind::ExpectScene: {
            const std::string& found = session_.world().sceneName();
            if (found == c.name) return {};
            return failed("scene " + c.name + ", found " + (found.empty() ? "no scene" : found));
        }
        case CommandKind::ExpectActive:
        case CommandKind::ExpectInactive: {
            SceneObject* o = objectOf(c.target, failure);
            if (!o) return failure;
            bool wantActive = c.kind == CommandKind::ExpectActive;
            // The state in the hierarchy is what counts, so an object under an inactive parent is
            // inactive here even if it is switched on itself.
            if (o->activeInHierarchy() == wantActive) return {};
            return failed(std::string(wantActive ? "active " : "inactive ") + c.target.text +
                          ", found it " + (wantActive ? "inactive" : "active"));
        }
        case CommandKind::ExpectLog:
        case CommandKind::ExpectNolog: {
            bool want = c.kind == CommandKind::ExpectLog;
            if (log::contains(c.name) == want) return {};
            return failed(
                std::string(want ? "a log line containing \"" : "no log line containing \"") +
                c.name + "\", found " + (want ? "none" : "one"));
        }
        case CommandKind::ExpectPosition: {
            SceneObject* o = objectOf(c.target, failure);
            if (!o) return failure;
            Vec2 found = session_.positionOf(*o);
            // Straight-line distance, with the tolerance itself still passing: an offset of 3 and
            // 4 gives 5, which holds for a tolerance of 5 and fails for 4.9.
            double distance = std::hypot(found.x - c.position.x, found.y - c.position.y);
            if (distance <= c.tolerance) return {};
            return failed("position of " + c.target.text + " within " + number(c.tolerance) +
                          " of " + number(c.position.x) + "," + number(c.position.y) + ", found " +
                          number(found.x) + "," + number(found.y));
        }
        case CommandKind::ExpectTimescale: {
            double found = session_.world().time().timeScale();
            // The small epsilon absorbs rounding in the time scale, so `==` does not demand
            // identical bits.
            if (script::compare(c.op, found, c.number, script::kTimescaleEpsilon)) return {};
            return failed("timescale " + std::string(script::opText(c.op)) + " " +
                          number(c.number) + ", found " + number(found));
        }
        case CommandKind::ExpectQuit:
        case CommandKind::ExpectNoquit: {
            bool want = c.kind == CommandKind::ExpectQuit;
            if (session_.system().quitRequested() == want) return {};
            return failed(want ? "the game to have asked to quit, it has not"
                               : "the game not to have asked to quit, it has");
        }
        case CommandKind::ExpectText: {
            SceneObject* o = objectOf(c.target, failure);
            if (!o) return failure;
            std::optional<std::string> found = labelTextOf(*o);
            // The whole text must match. The presence test comes first, so an object without a
            // label fails even when the expected text is empty.
            if (found && *found == c.name) return {};
            return failed("text \"" + c.name + "\" on " + c.target.text + ", found " +
                          (found ? "\"" + *found + "\"" : std::string("no text label")));
        }
        case CommandKind::ExpectSound:
        case CommandKind::ExpectNosound:
            return expectSound(c);
        case CommandKind::ExpectLogs: {
            std::size_t found = logLinesContaining(c.name);
            if (script::compare(c.op, static_cast<double>(found), c.value, 0)) return {};
            return failed("logs " + std::string(script::opText(c.op)) + " " +
                          std::to_string(c.value) + " lines containing \"" + c.name + "\", found " +
                          std::to_string(found));
        }
        case CommandKind::ExpectVisible:
        case CommandKind::ExpectHidden: {
            SceneObject* o = objectOf(c.target, failure);
            if (!o) return failure;
            bool want = c.kind == CommandKind::ExpectVisible;
            // The reason explains why the object is not drawn, so it is quoted only when `visible`
            // was wanted.
            ObjectCheck drawn = drawnNow(session_.world(), *o);
            if (drawn.holds == want) return {};
            return failed(std::string(want ? "visible " : "hidden ") + c.target.text +
                          (want ? ", found it not drawn: " + drawn.reason : ", found it drawn"));
        }
        case CommandKind::ExpectTouchable:
        case CommandKind::ExpectUntouchable: {
            SceneObject* o = objectOf(c.target, failure);
            if (!o) return failure;
            bool want = c.kind == CommandKind::ExpectTouchable;
            // The point comes from the same screenPointOf that pointOf uses for a tap, so the
            // check looks where `tap` on this object would land. It may be empty, and is passed on
            // as such.
            ObjectCheck touchable = touchableNow(session_.world(), *o, session_.screenPointOf(*o));
            if (touchable.holds == want) return {};
            return failed(
                std::string(want ? "touchable " : "untouchable ") + c.target.text +
                (want ? ", found it untouchable: " + touchable.reason
                      : ", found it active with an enabled collider that a tap on it reaches"));
        }
        default:
            return {ScriptResult::ScriptError, "command not understood"};
    }
}

// Looks through the recorded sound starts for an audible one of the wanted clip within
// lastFrames_. Silent starts do not count as heard, but are remembered to explain a failure.
ScriptRunner::Outcome ScriptRunner::expectSound(const Command& c) {
    bool want = c.kind == CommandKind::ExpectSound;
    bool anyClip = c.name == script::kAnyClip;
    // A null audio system counts as silence: `nosound` passes and `sound` fails with "none".
    const AudioSystem* audio = AudioSystem::of(session_.world());
    std::string heard;
    std::string silent;
    if (audio) {
        for (const SoundStart& start : audio->starts()) {
            // The first end is excluded and the last included: for the span {10, 12}, a start in
            // frame 11 or 12 counts and one in frame 10 belongs to an earlier command.
            if (start.frame <= lastFrames_.first || start.frame > lastFrames_.last) continue;
            std::string why = silentBecause(start);
            if (!why.empty()) {
                // Only a silent start that would have matched is worth reporting; when there are
                // several, the latest in the list stays.
                if (anyClip || start.clip == c.name)
                    silent = start.clip + " on " + start.source + ", but " + why;
                continue;
            }
            // The first audible match settles it either way: `sound` passes and `nosound` fails.
            if (anyClip || start.clip == c.name) {
                if (!want) {
                    return {ScriptResult::ExpectationFailed, "expectation failed: no sound " +
                                                                 c.name + ", found " + start.clip +
                                                                 " started on " + start.source};
                }
                return {};
            }
            // Only audible starts of other clips get this far, so the list tells the reader what
            // played instead.
            if (!heard.empty()) heard += ", ";
            heard += start.clip;
        }
    }
    // No audible match was found, which is just what `nosound` asks for.
    if (!want) return {};
    // A silent start of the wanted clip explains the failure best, so it is preferred to the list
    // of other clips.
    std::string found = !silent.empty() ? silent : heard.empty() ? "none" : heard;
    return {ScriptResult::ExpectationFailed, "expectation failed: sound " + c.name +
                                                 " during the last command's frames, found " +
                                                 found};
}

}  // namespace lk
