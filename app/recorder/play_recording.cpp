// A recorded play as play-script lines, each written by the script module's own describe().
#include "app/recorder/play_recording.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/script/play_script.h"

namespace lk {
namespace {

using script::Command;
using script::CommandKind;

// The switch has no default, so a compiler can warn when a new engine key is left out here; the
// return after it covers a value that matches no case.
script::Key scriptKey(Key key) {
    switch (key) {
        case Key::Back:
            return script::Key::Back;
        case Key::Left:
            return script::Key::Left;
        case Key::Right:
            return script::Key::Right;
        case Key::Up:
            return script::Key::Up;
        case Key::Down:
            return script::Key::Down;
        case Key::LeftControl:
            return script::Key::LeftControl;
        case Key::T:
            return script::Key::T;
    }
    return script::Key::Back;
}

// Finger and position are filled in for every kind of step; the switch then sets the kind and what
// only keys and tilts carry.
Command commandOf(const RecordedStep& step) {
    Command c;
    c.finger = step.fingerId;
    c.target = script::Target::at(step.position);
    switch (step.kind) {
        case RecordedStep::Kind::Press:
            c.kind = CommandKind::Press;
            break;
        case RecordedStep::Kind::Move:
            c.kind = CommandKind::Move;
            break;
        case RecordedStep::Kind::Release:
            c.kind = CommandKind::Release;
            break;
        case RecordedStep::Kind::KeyDown:
        case RecordedStep::Kind::KeyUp:
            c.kind = CommandKind::Key;
            c.key = scriptKey(step.key);
            c.edge = step.kind == RecordedStep::Kind::KeyDown ? script::KeyEdge::Down
                                                              : script::KeyEdge::Up;
            break;
        case RecordedStep::Kind::Tilt:
            c.kind = CommandKind::Tilt;
            c.tilt = step.tilt;
            break;
    }
    return c;
}

std::string framesLine(long long count) {
    return "frames " + std::to_string(count) + "\n";
}

}  // namespace

// Walks the steps while counting the frames the script has played. With 2 scene frames, a press in
// frame 5 gives "frames 2" for frames 3 and 4, then the press as frame 5; a total of 10 ends with
// "frames 5".
std::string recordedPlayScript(const RecordingStart& start, const std::vector<RecordedStep>& steps,
                               long long totalFrames) {
    std::string out = "# Recorded play; replay with: latchkey --headless --script FILE --lang " +
                      start.language + " --seed " + std::to_string(start.seed) +
                      (start.ads ? " --ads" : "") + "\n";
    // Preferences come before the scene line so that they are already set when the scene loads.
    for (const auto& [key, value] : start.preferences) {
        Command pref;
        pref.kind = CommandKind::Pref;
        pref.name = key;
        pref.value = value;
        out += script::describe(pref) + "\n";
    }
    Command scene;
    scene.kind = CommandKind::Scene;
    scene.name = start.scene;
    out += script::describe(scene) + "\n";
    // The frames the script has run so far.
    long long played = start.sceneFrames;
    for (const RecordedStep& step : steps) {
        // A step delivered in frame F runs as frame F: the frames before it come first.
        if (step.frame - 1 > played) out += framesLine(step.frame - 1 - played);
        // The maximum keeps the count from going back when a step belongs to a frame the scene
        // command has already played.
        played = std::max(played, step.frame - 1);
        out += script::describe(commandOf(step)) + "\n";
        // A step that takes no frame leaves the count at the frame before, so the next step of the
        // same frame follows without a frames line.
        if (step.takesFrame()) played = step.frame;
    }
    if (totalFrames > played) out += framesLine(totalFrames - played);
    return out;
}

bool writeRecordedPlay(const std::filesystem::path& file, const std::string& text,
                       std::string& error) {
    // Binary mode writes the line ends unchanged on every platform, and an existing file is
    // replaced.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (stream) stream << text;
    // Closing writes out what is still buffered and marks the stream if that fails, so the test
    // below covers opening, writing and the last flush together.
    stream.close();
    if (!stream) {
        error = "cannot write the recording to " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace lk
