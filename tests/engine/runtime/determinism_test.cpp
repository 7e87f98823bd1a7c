// Two fresh runtimes playing the same shipped room by the same play script end alike: every
// object where the other has it, the same preferences and the same log.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/runner/script_runner.h"
#include "app/session.h"
#include "engine/core/log.h"
#include "engine/platform/data_dir.h"

namespace lk {
namespace {

// What one run leaves behind, as text that compares exactly (floats in hexadecimal).
struct Outcome {
    std::vector<std::string> objects;
    std::vector<std::string> preferences;
    std::vector<std::string> log;
};

std::string hexFloats(Vec3 v) {
    char text[128];
    std::snprintf(text, sizeof text, "%a %a %a", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

// The keys the game writes: every level's state, the last level and the sound switches.
std::vector<std::string> preferenceKeys() {
    std::vector<std::string> keys = {"LastLevel", "Music", "Sound", "CurrentStage"};
    for (int id = 1; id <= 100; ++id) {
        char key[32];
        std::snprintf(key, sizeof key, "level%03d.state", id);
        keys.emplace_back(key);
    }
    return keys;
}

Outcome play(const std::string& scriptFile) {
    Outcome outcome;
    std::ifstream in(scriptFile);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = script::parsePlayScript(text.str());
    if (!std::holds_alternative<script::ParsedScript>(parsed)) {
        ADD_FAILURE() << scriptFile << " does not parse";
        return outcome;
    }
    std::optional<TemporaryDataDir> data = TemporaryDataDir::create();
    std::string error;
    SessionConfig config;
    config.assetDir = LATCHKEY_TEST_ASSET_DIR;
    config.dataDir = data->path();
    log::clear();
    std::unique_ptr<Session> session = Session::open(config, error);
    if (!session) {
        ADD_FAILURE() << error;
        return outcome;
    }
    ScriptRunner runner(*session, scriptFile);
    EXPECT_EQ(runner.run(std::get<script::ParsedScript>(parsed)), ScriptResult::Passed);

    session->world().forEachObject(true, [&](SceneObject& o) {
        outcome.objects.push_back(o.hierarchyPath() + " " + hexFloats(o.worldPosition()) +
                                  (o.activeInHierarchy() ? "" : " inactive"));
    });
    for (const std::string& key : preferenceKeys()) {
        if (session->preferences().hasKey(key)) {
            outcome.preferences.push_back(key + "=" +
                                          std::to_string(session->preferences().getInt(key, 0)));
        }
    }
    // Each run has a data folder of its own; only its name may differ.
    const std::string folder = data->path().string();
    for (const log::Line& line : log::lines()) {
        std::string lineText = line.text;
        for (std::size_t at; (at = lineText.find(folder)) != std::string::npos;) {
            lineText.replace(at, folder.size(), "<data>");
        }
        outcome.log.push_back(lineText);
    }
    return outcome;
}

class Determinism : public ::testing::TestWithParam<const char*> {};

TEST_P(Determinism, ARoomPlayedTwiceByOneScriptEndsAlike) {
    const std::string script = std::string(LATCHKEY_WALKTHROUGH_DIR "/") + GetParam();
    Outcome first = play(script);
    Outcome second = play(script);
    ASSERT_FALSE(first.objects.empty());
    EXPECT_FALSE(first.preferences.empty());
    EXPECT_FALSE(first.log.empty());
    EXPECT_EQ(first.objects, second.objects);
    EXPECT_EQ(first.preferences, second.preferences);
    EXPECT_EQ(first.log, second.log);
}

INSTANTIATE_TEST_SUITE_P(ShippedRooms, Determinism,
                         ::testing::Values("level001.play", "level025.play"),
                         [](const ::testing::TestParamInfo<const char*>& room) {
                             std::string name = room.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace lk
