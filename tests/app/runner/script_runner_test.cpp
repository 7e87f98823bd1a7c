// The play-script runner against a headless session: results, exit codes and messages.
#include <gtest/gtest.h>

#include "app/runner/script_runner.h"
#include "engine/core/log.h"
#include "engine/platform/data_dir.h"

namespace lk {
namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        log::clear();
        std::string error;
        SessionConfig config;
        config.assetDir = LATCHKEY_TEST_ASSET_DIR;
        config.dataDir = dir->path();
        session = Session::open(config, error);
        EXPECT_TRUE(session) << error;
    }

    // Runs `text` and returns the exit code, keeping standard error in `messages`.
    int run(const std::string& text) {
        auto parsed = script::parsePlayScript(text);
        EXPECT_TRUE(std::holds_alternative<script::ParsedScript>(parsed));
        ScriptRunner runner(*session, "walk.play");
        ::testing::internal::CaptureStderr();
        int code = static_cast<int>(runner.run(std::get<script::ParsedScript>(parsed)));
        messages = ::testing::internal::GetCapturedStderr();
        return code;
    }

    std::optional<TemporaryDataDir> dir = TemporaryDataDir::create();
    std::unique_ptr<Session> session;
    std::string messages;
};

struct RunnerCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* message;  // Expected inside standard error; empty for none.
};

class RunnerTable : public ScriptRunnerTest, public ::testing::WithParamInterface<RunnerCase> {};

TEST_P(RunnerTable, ExitsWithTheRightCodeAndMessage) {
    const RunnerCase& c = GetParam();
    EXPECT_EQ(run(c.script), c.exitCode) << messages;
    if (*c.message) {
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    } else {
        EXPECT_EQ(messages, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerTable,
    ::testing::Values(
        RunnerCase{"PrefsHold",
                   "pref levels 3\nexpect pref levels == 3\nexpect pref none == 0\n"
                   "expect pref levels >= 2\nexpect pref levels != 4\n",
                   0, ""},
        RunnerCase{"PrefExpectationFails", "pref levels 3\n\nexpect pref levels < 3\n", 1,
                   "walk.play:3: expectation failed: pref levels < 3, found 3"},
        RunnerCase{"UnknownSceneFallsBackAsTheGameDoes",
                   "frames 2\nscene Nowhere\nexpect scene Level001\n", 0,
                   "Nowhere.json: no such scene file"},
        RunnerCase{"TimeAndQuit", "wait 0.5\nexpect timescale == 1\nexpect noquit\n", 0, ""},
        RunnerCase{"QuitNotAsked", "expect quit\n", 1, "walk.play:1: expectation failed"},
        RunnerCase{"MissingObjectIsAScriptError", "expect active Room/Drawer\n", 2,
                   "walk.play:1: no object matches \"Room/Drawer\""},
        RunnerCase{"TapWhileFingerZeroIsPressed", "press @10,10\ntap @20,20\n", 2,
                   "walk.play:2: tap needs finger 0"},
        RunnerCase{"MoveWithoutPress", "move @10,10 finger 2\n", 2,
                   "walk.play:1: finger 2 is not down"},
        RunnerCase{"NoSceneRunning", "expect scene MainMenu\n", 1, "found no scene"},
        RunnerCase{"TextOfAUiLabel", "scene MainMenu\nexpect text LevelsButton/Text LEVELS\n", 0,
                   ""},
        RunnerCase{"TextIsComparedWhole", "scene MainMenu\nexpect text LevelsButton/Text LEVEL\n",
                   1, "expectation failed: text \"LEVEL\" on LevelsButton/Text, found \"LEVELS\""},
        RunnerCase{"TextOfAnObjectWithoutLabel", "scene MainMenu\nexpect text LevelsButton x\n", 1,
                   "found no text label"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScriptRunnerTest, NothingRunsAfterTheFirstFailedExpectation) {
    EXPECT_EQ(run("expect pref a == 1\npref b 5\n"), 1);
    EXPECT_EQ(session->preferences().getInt("b", 0), 0);
}

TEST_F(ScriptRunnerTest, LogExpectationsReadEveryLineSinceStart) {
    log::info("Door opened: Level002");
    log::error("something broke");
    EXPECT_EQ(run("expect log Door opened\nexpect log broke\nexpect nolog door opened\n"), 0)
        << messages;
    EXPECT_EQ(run("expect nolog broke\n"), 1);
}

TEST_F(ScriptRunnerTest, PathsMatchWholeNamesAndAnchorAtRoots) {
    World& world = session->world();
    SceneObject& room = world.createObject("Room");
    SceneObject& drawer = world.createObject("Drawer", &room);
    world.createObject("BigDrawer", &room);
    drawer.setActive(false);
    EXPECT_EQ(run("expect inactive Drawer\nexpect inactive Room/Drawer\n"
                  "expect active /Room\nexpect active BigDrawer\n"),
              0)
        << messages;
    EXPECT_EQ(run("expect active /Drawer\n"), 2);
}

TEST_F(ScriptRunnerTest, ScreenshotWritesAPortraitPng) {
    std::filesystem::path file = dir->path() / "shot.png";
    EXPECT_EQ(run("frames 1\nscreenshot " + file.string() + "\n"), 0) << messages;
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(run("screenshot " + (dir->path() / "missing" / "x.png").string() + "\n"), 2);
}

TEST_F(ScriptRunnerTest, WaitRunsFramesWhateverTheTimeScale) {
    session->world().time().setTimeScale(0);
    long long before = session->world().time().frameCount();
    EXPECT_EQ(run("wait 0.5\nframes 3\nexpect timescale == 0\n"), 0);
    EXPECT_EQ(session->world().time().frameCount() - before, 33);
}

}  // namespace
}  // namespace lk
