// Writing a recorded play of the desktop game as a play script that replays it headless.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/recording_input_source.h"

namespace lk {

// What the replay needs besides the steps: the options to give it and the state it starts in.
struct RecordingStart {
    std::string language;
    std::uint32_t seed = 1;
    bool ads = false;
    // Every key of the preferences store when the play started.
    std::vector<std::pair<std::string, int>> preferences;
    std::string scene;
    // The frames the `scene` command of the replay runs: until the load, and one more.
    long long sceneFrames = 0;
};

// The play script: the replay comment, the `pref` lines, the scene, then every step with
// `frames N` for the frames between them, up to `totalFrames`.
std::string recordedPlayScript(const RecordingStart& start, const std::vector<RecordedStep>& steps,
                               long long totalFrames);

// False with `error` set when the file cannot be written.
bool writeRecordedPlay(const std::filesystem::path& file, const std::string& text,
                       std::string& error);

}  // namespace lk
