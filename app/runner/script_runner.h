// Plays a parsed play script against a session, frame by frame, and judges its expectations.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/runner/target_finder.h"
#include "app/script/play_script.h"
#include "app/session.h"
#include "engine/input/input_event.h"

namespace lk {

// The engine's key for a key a script names.
Key engineKey(script::Key key);

// Exit codes of a scripted run.
enum class ScriptResult { Passed = 0, ExpectationFailed = 1, ScriptError = 2 };

class ScriptRunner {
public:
    ScriptRunner(Session& session, std::string fileName);

    // Runs every command; messages go to standard error as FILE:LINE: text.
    ScriptResult run(const script::ParsedScript& script);

private:
    struct Outcome {
        ScriptResult result = ScriptResult::Passed;
        std::string message;
    };

    Outcome execute(const script::Command& command);
    Outcome expect(const script::Command& command);
    Outcome loadScene(const std::string& name);
    std::optional<Vec2> pointOf(const script::Target& target, Outcome& failure);
    SceneObject* objectOf(const script::Target& target, Outcome& failure);
    Outcome checkFingerFree(int finger, const char* command);
    void frames(int count);
    Outcome expectSound(const script::Command& command);

    // The frames of the most recent command that ran any: those counted after `first`, up
    // to and including `last`.
    struct FrameSpan {
        long long first = 0;
        long long last = 0;
    };

    Session& session_;
    std::string fileName_;
    FrameSpan lastFrames_;
};

}  // namespace lk
