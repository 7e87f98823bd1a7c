// Plays a parsed play script against a session, frame by frame, and judges its expectations.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/runner/target_finder.h"
#include "app/script/play_script.h"
#include "app/session.h"

namespace lk {

// Exit codes of a scripted run.
enum class ScriptResult { Passed = 0, ExpectationFailed = 1, ScriptError = 2 };

class ScriptRunner {
public:
    // Hooks the session fills as the drawing and scene modules provide them.
    struct Hooks {
        ScreenPointOf screenPointOf;
        // Writes the current frame as a PNG; false with `error` set when it cannot.
        std::function<bool(const std::filesystem::path&, std::string& error)> screenshot;
        // The object's position for `expect position` (UI units under the UI root).
        std::function<Vec2(SceneObject&)> positionOf;
    };

    ScriptRunner(Session& session, std::string fileName, Hooks hooks);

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

    Session& session_;
    std::string fileName_;
    Hooks hooks_;
};

}  // namespace lk
