// The play-script runner against a headless session: results, exit codes and messages.
#include <gtest/gtest.h>

#include "app/runner/script_runner.h"
#include "engine/core/log.h"
#include "engine/platform/data_dir.h"

namespace lk {
namespace {

// The shipped assets with the fixture scenes of this folder beside the shipped scenes.
std::filesystem::path assetsWithFixtures(const std::filesystem::path& into) {
    namespace fs = std::filesystem;
    const fs::path shipped = LATCHKEY_TEST_ASSET_DIR;
    // A real folder, not a link, because links to scenes from two places have to go into it.
    fs::create_directories(into / "scenes");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        // A link to the shipped folder under this name would collide with the folder just created.
        if (entry.path().filename() != "scenes") {
            fs::create_directory_symlink(entry.path(), into / entry.path().filename());
        }
    }
    for (const fs::path& folder :
         {shipped / "scenes", fs::path(LATCHKEY_TEST_SOURCE_DIR) / "tests/app/runner/fixtures"}) {
        for (const fs::directory_entry& scene : fs::directory_iterator(folder)) {
            // This overload throws if the name is taken, so a fixture named like a shipped scene
            // stops the setup instead of quietly replacing that scene.
            fs::create_symlink(scene.path(), into / "scenes" / scene.path().filename());
        }
    }
    return into;
}

// GoogleTest builds a new fixture for each test, so preferences, world and asset links start
// afresh every time. Within one test the session stays the same, and what one `run` changes is
// still there for the next.
class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        // Lines left by an earlier test would upset expectations that count or forbid them, such
        // as `logs == 1`. It comes before the session opens, so lines logged while opening still
        // count.
        log::clear();
        std::string error;
        SessionConfig config;
        config.assetDir = assetsWithFixtures(dir->path() / "assets");
        config.dataDir = dir->path();
        session = Session::open(config, error);
        EXPECT_TRUE(session) << error;
    }

    // Runs `text` and returns the exit code, keeping standard error in `messages`.
    int run(const std::string& text) {
        // The text must parse. The check below does not stop the function, since the fatal kind
        // needs a void one, and `std::get` then throws on a script that was refused.
        auto parsed = script::parsePlayScript(text);
        EXPECT_TRUE(std::holds_alternative<script::ParsedScript>(parsed));
        // The name given here is the prefix of the expected messages, as in `walk.play:3:`. The
        // runner is new for each call, while the session is shared between calls.
        ScriptRunner runner(*session, "walk.play");
        ::testing::internal::CaptureStderr();
        int code = static_cast<int>(runner.run(std::get<script::ParsedScript>(parsed)));
        // Replaces the text of the previous run, so a check on `messages` concerns the latest call
        // only.
        messages = ::testing::internal::GetCapturedStderr();
        return code;
    }

    // Holds the data folder and, inside it, the linked assets. It stands before `session` so that
    // it is destroyed after it.
    std::optional<TemporaryDataDir> dir = TemporaryDataDir::create();
    std::unique_ptr<Session> session;
    std::string messages;
};

// The exit codes used in the table are 0 when the script ran through, 1 when an expectation failed
// and 2 when a command could not be carried out, for example because no object matches or a finger
// is not down.
struct RunnerCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* message;  // Expected inside standard error; empty for none.
};

// Joins the session fixture with the table parameter, so each row gets its own session and rows
// cannot influence each other through preferences or loaded scenes.
class RunnerTable : public ScriptRunnerTest, public ::testing::WithParamInterface<RunnerCase> {};

TEST_P(RunnerTable, ExitsWithTheRightCodeAndMessage) {
    const RunnerCase& c = GetParam();
    EXPECT_EQ(run(c.script), c.exitCode) << messages;
    // Tests the first character, so an empty string means that standard error must stay completely
    // empty. A non-empty one only has to occur somewhere in the output, which leaves room for
    // other lines. Exit code 0 may come with a message, as with the unknown scene.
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
                   "found no text label"},
        // A scene fades in for 0.25 s after its load (here the end of the scene command's
        // first frame) and swallows the touches that begin meanwhile.
        RunnerCase{"TapInTheLastFrameOfTheFadeIsSwallowed",
                   "scene Checks\nframes 12\ntap ClickButton\nexpect nosound click\n", 0, ""},
        RunnerCase{"TapAsTheFadeClearsIsHeard",
                   "scene Checks\nframes 13\ntap ClickButton\nexpect sound click\n", 0, ""},
        RunnerCase{"SoundOfATap",
                   "scene Checks\nwait 0.3\ntap ClickButton\nexpect sound click\nexpect sound any\n"
                   "expect nosound tap\n",
                   0, ""},
        RunnerCase{"SoundNotStarted", "scene Checks\nwait 0.3\ntap Caption\nexpect sound click\n",
                   1,
                   "walk.play:4: expectation failed: sound click during the last command's "
                   "frames, found none"},
        RunnerCase{
            "SoundOnlyOfTheLastCommandThatRanFrames",
            "scene Checks\nwait 0.3\ntap ClickButton\npref x 1\nexpect sound click\nframes 1\n"
            "expect nosound any\n",
            0, ""},
        RunnerCase{"SoundStartedWhileHeard",
                   "scene Checks\nwait 0.3\ntap ClickButton\nexpect nosound click\n", 1,
                   "walk.play:4: expectation failed: no sound click, found click started on "
                   "ClickButton"},
        RunnerCase{
            "MutedSourceIsNotHeard",
            "scene Checks\nwait 0.3\ntap MutedButton\nexpect nosound tap\nexpect sound tap\n", 1,
            "walk.play:5: expectation failed: sound tap during the last command's frames, "
            "found tap on MutedButton, but its source's volume is 0"},
        RunnerCase{
            "SwitchedOffSoundIsNotHeard",
            "scene Checks\nwait 0.3\ntap SoundSwitch\nexpect pref Sounds == 2\ntap ClickButton\n"
            "expect nosound click\nexpect sound any\n",
            1, "found click on ClickButton, but the sound was switched off"},
        RunnerCase{"UnknownClipIsOnlyNotHeard",
                   "scene Checks\nwait 0.3\ntap ClickButton\nexpect nosound no_such_clip\n"
                   "expect sound no_such_clip\n",
                   1, "walk.play:5: expectation failed: sound no_such_clip"},
        RunnerCase{"LogCountsCompare",
                   "scene Nowhere\nexpect logs == 0 no line says this\n"
                   "expect logs == 1 Nowhere.json: no such scene file\n"
                   "expect logs > 1 Nowhere.json: no such scene file\n",
                   1,
                   "walk.play:4: expectation failed: logs > 1 lines containing \"Nowhere.json: "
                   "no such scene file\", found 1"},
        RunnerCase{
            "VisibleAndHidden",
            "scene Checks\nexpect visible Lamp\nexpect visible Lever\nexpect visible Caption\n"
            "expect visible ClickButton\nexpect hidden Ghost\nexpect hidden FarAway\n"
            "expect hidden Camera\n",
            0, ""},
        RunnerCase{"OutsideTheViewIsHidden", "scene Checks\nexpect visible FarAway\n", 1,
                   "walk.play:2: expectation failed: visible FarAway, found it not drawn: its "
                   "bounds lie outside the view"},
        RunnerCase{"TransparentIsHidden", "scene Checks\nexpect visible Ghost\n", 1,
                   "found it not drawn: its renderer has alpha 0"},
        RunnerCase{"DrawnIsNotHidden", "scene Checks\nexpect hidden Caption\n", 1,
                   "walk.play:2: expectation failed: hidden Caption, found it drawn"},
        RunnerCase{
            "TouchableAndUntouchable",
            "scene Checks\nexpect touchable ClickButton\nexpect touchable FarAway\n"
            "expect untouchable Lever\nexpect untouchable Lamp\nexpect untouchable Caption\n",
            0, ""},
        RunnerCase{"DisabledColliderIsUntouchable", "scene Checks\nexpect touchable Lever\n", 1,
                   "walk.play:2: expectation failed: touchable Lever, found it untouchable: its "
                   "collider is disabled"},
        RunnerCase{"EnabledClickAreaIsTouchable", "scene Checks\nexpect untouchable ClickButton\n",
                   1, "found it active with an enabled collider"},
        RunnerCase{"TapsPassThroughLayerTwo",
                   "scene Checks\nexpect untouchable Marker\n"
                   "expect touchable Marker\n",
                   1,
                   "walk.play:3: expectation failed: touchable Marker, found it untouchable: it is "
                   "on layer 2, which the hit test of taps skips"},
        RunnerCase{"ANearerColliderTakesTheTap",
                   "scene Checks\nexpect touchable Cover\n"
                   "expect untouchable Covered\nexpect touchable Covered\n",
                   1,
                   "walk.play:4: expectation failed: touchable Covered, found it untouchable: a "
                   "tap on it reaches \"Room/Cover\" first"},
        RunnerCase{"AButtonOverTheRoomTakesTheTap",
                   "scene Checks\nexpect untouchable BehindButton\n"
                   "expect touchable BehindButton\n",
                   1,
                   "walk.play:3: expectation failed: touchable BehindButton, found it untouchable: "
                   "a tap on it goes to the widget \"UI/ClickButton\""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScriptRunnerTest, NothingRunsAfterTheFirstFailedExpectation) {
    EXPECT_EQ(run("expect pref a == 1\npref b 5\n"), 1);
    EXPECT_EQ(session->preferences().getInt("b", 0), 0);
}

// The lines are logged before the runner exists and are still found, at info level as well as
// error level. Matching is by substring and respects case: `nolog door opened` holds although
// `Door opened` was logged.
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
    // Active and ending in the same letters as the inactive `Drawer`. Matching by part of a name
    // could pick this object and make `inactive Drawer` fail.
    world.createObject("BigDrawer", &room);
    drawer.setActive(false);
    EXPECT_EQ(run("expect inactive Drawer\nexpect inactive Room/Drawer\n"
                  "expect active /Room\nexpect active BigDrawer\n"),
              0)
        << messages;
    // The leading slash ties the first name to a root object. `Drawer` is a child of `Room`, so
    // nothing matches, and that is a script error with code 2, not a failed expectation with code
    // 1.
    EXPECT_EQ(run("expect active /Drawer\n"), 2);
}

TEST_F(ScriptRunnerTest, ScreenshotWritesAPortraitPng) {
    std::filesystem::path file = dir->path() / "shot.png";
    EXPECT_EQ(run("frames 1\nscreenshot " + file.string() + "\n"), 0) << messages;
    EXPECT_TRUE(std::filesystem::exists(file));
    // The folder `missing` is never created, so the picture cannot be written and the command ends
    // the script with code 2.
    EXPECT_EQ(run("screenshot " + (dir->path() / "missing" / "x.png").string() + "\n"), 2);
}

TEST_F(ScriptRunnerTest, InactiveObjectsAreNeitherVisibleNorTouchable) {
    // Fatal, because the lookup below needs the objects of this scene.
    ASSERT_EQ(run("scene Checks\n"), 0) << messages;
    SceneObject* button = findTargetObject(session->world(), script::Target{{}, {"ClickButton"}});
    ASSERT_TRUE(button);
    // Changes the world the session keeps between runs, so the scripts below see the button
    // switched off without loading the scene again.
    button->setActive(false);
    EXPECT_EQ(run("expect hidden ClickButton\nexpect untouchable ClickButton\n"), 0) << messages;
    EXPECT_EQ(run("expect visible ClickButton\n"), 1);
    EXPECT_NE(messages.find("found it not drawn: it is inactive"), std::string::npos) << messages;
}

// With a time scale of 0 game time stands still, so a wait measured in it would not end. The wait
// is counted in frames instead: 0.5 s at 60 per second is 30, `frames 3` adds 3, and the
// expectation adds none, which gives 33.
TEST_F(ScriptRunnerTest, WaitRunsFramesWhateverTheTimeScale) {
    session->world().time().setTimeScale(0);
    // The test compares a difference, so frames that ran before this point do not matter.
    long long before = session->world().time().frameCount();
    EXPECT_EQ(run("wait 0.5\nframes 3\nexpect timescale == 0\n"), 0);
    EXPECT_EQ(session->world().time().frameCount() - before, 33);
}

}  // namespace
}  // namespace lk
