// Random-input play: the game under random gestures, watched for crashes, hangs, unexpected
// error lines and objects that pile up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"

namespace lk {

struct MonkeySettings {
    // Seeds the gestures; the game's own random numbers take the session's seed.
    std::uint32_t seed = 1;
    // Gestures played in each scene visit, scene changes the game makes itself included.
    long long eventsPerScene = 0;
    // Wall-clock seconds after which a visit ends early (not a failure); 0: no limit.
    double secondsPerScene = 0;
    // Visited in this order, each once.
    std::vector<std::string> scenes;
    // Every scene of the build, visited or not.
    std::vector<std::string> buildScenes;
    // Where every gesture is written as a play script, before it plays.
    std::optional<std::filesystem::path> replayFile;
    // The run has simulated advertisements (--ads); replays need the same.
    bool ads = false;
};

// Exit codes of a random-input run.
enum class MonkeyResult { Passed = 0, Failed = 1, BadSetup = 2 };

// The scenes of the build: every scene file in `assetDir`/scenes, by name.
std::vector<std::string> sceneNamesIn(const std::filesystem::path& assetDir);

// Plays the visits, printing one summary line per visit to standard output. On a failure
// (a frame over 2 s, an error line not in the expected list, an object count that keeps
// growing, a crash or sanitizer report) prints the seed and the last 50 gestures as a play
// script to standard error. A hang or a crash ends the process from inside.
MonkeyResult playMonkey(Session& session, const MonkeySettings& settings);

}  // namespace lk
