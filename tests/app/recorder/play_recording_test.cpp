// A recorded play, written as a play script and replayed by the runner, gives the game the same
// input frame by frame as the recording run did, edges that came in one frame included.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/recorder/play_recording.h"
#include "app/runner/script_runner.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/data_dir.h"
#include "engine/runtime/frame_system.h"

namespace lk {
namespace {

// The scene fades in and hides pointers for its first 0.25 s: edges come after that.
constexpr long long kFirstEdgeFrame = 30;
constexpr long long kSceneFrames = 2;
constexpr long long kTotalFrames = 40;

// What the game reads of one frame's input, as text, so that a difference reads plainly.
std::string snapshot(const Input& input) {
    std::ostringstream out;
    for (const Touch& t : input.touches()) {
        out << "finger " << t.fingerId << " phase " << static_cast<int>(t.phase) << " at "
            << t.position.x << "," << t.position.y << "; ";
    }
    for (int k = 0; k < kKeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        if (input.keyWentDown(key)) out << keyName(key) << " down; ";
        if (input.keyWentUp(key)) out << keyName(key) << " up; ";
    }
    const Vec3 g = input.acceleration();
    out << "tilt " << g.x << "," << g.y << "," << g.z;
    return out.str();
}

// The device: each frame (1 for the first collect) hands over the events the case gives it.
class FrameEvents final : public InputSource {
public:
    explicit FrameEvents(std::map<long long, std::vector<InputEvent>> events)
        : events_(std::move(events)) {}
    void collect(std::vector<InputEvent>& out) override {
        auto found = events_.find(++frame_);
        if (found != events_.end())
            out.insert(out.end(), found->second.begin(), found->second.end());
    }

private:
    std::map<long long, std::vector<InputEvent>> events_;
    long long frame_ = 0;
};

// Notes what the game reads of its input in every frame, once the input step has run.
class InputProbe final : public FrameSystem {
public:
    FrameSlot slot() const override { return FrameSlot::Probe; }
    void readInput(World&) override {
        if (const Input* input = InputSystem::current()) frames.push_back(snapshot(*input));
    }
    std::vector<std::string> frames;
};

struct RecordingCase {
    const char* name;
    // Events the device reports at kFirstEdgeFrame + the key.
    std::map<long long, std::vector<InputEvent>> events;
};

void PrintTo(const RecordingCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordedPlay : public ::testing::TestWithParam<RecordingCase> {
protected:
    // The recording run: the first scene loads while the recorder holds its edges back.
    std::vector<std::string> record(std::string& script) {
        std::map<long long, std::vector<InputEvent>> byFrame;
        for (const auto& [offset, events] : GetParam().events) {
            byFrame[kFirstEdgeFrame + offset] = events;
        }
        FrameEvents device(byFrame);
        RecordingInputSource recorder(device);
        Input input;
        std::vector<std::string> seen;
        std::vector<InputEvent> events;
        recorder.setHeld(true);
        for (long long frame = 1; frame <= kTotalFrames; ++frame) {
            if (frame == kSceneFrames + 1) recorder.setHeld(false);
            events.clear();
            recorder.collect(events);
            input.applyFrame(events);
            seen.push_back(snapshot(input));
        }
        RecordingStart start;
        start.language = "en";
        start.scene = "Level017";
        start.sceneFrames = kSceneFrames;
        script = recordedPlayScript(start, recorder.steps(), recorder.frames());
        return seen;
    }

    // The replay: the written script played by the runner against the real game.
    std::vector<std::string> replay(const std::string& script) {
        log::clear();
        std::string error;
        SessionConfig config;
        config.assetDir = LATCHKEY_TEST_ASSET_DIR;
        config.dataDir = dir->path();
        std::unique_ptr<Session> session = Session::open(config, error);
        if (!session) {
            ADD_FAILURE() << error;
            return {};
        }
        InputProbe& probe = session->engine().add(std::make_unique<InputProbe>());
        auto parsed = script::parsePlayScript(script);
        if (!std::holds_alternative<script::ParsedScript>(parsed)) {
            ADD_FAILURE() << "the recording does not read back:\n" << script;
            return {};
        }
        ScriptRunner runner(*session, "recorded.play");
        ::testing::internal::CaptureStderr();
        ScriptResult result = runner.run(std::get<script::ParsedScript>(parsed));
        std::string messages = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, ScriptResult::Passed) << messages;
        return probe.frames;
    }

    std::optional<TemporaryDataDir> dir = TemporaryDataDir::create();
};

TEST_P(RecordedPlay, ReplaysTheInputTheRecordingRunSawFrameByFrame) {
    std::string script;
    std::vector<std::string> recorded = record(script);
    std::vector<std::string> replayed = replay(script);
    ASSERT_EQ(replayed.size(), recorded.size()) << script;
    for (std::size_t i = kSceneFrames; i < recorded.size(); ++i) {
        EXPECT_EQ(replayed[i], recorded[i]) << "frame " << i + 1 << " of\n" << script;
    }
}

using E = InputEvent;
const Vec2 kAt(40.5f, 20.25f), kThere(60, 30);

INSTANTIATE_TEST_SUITE_P(
    Edges, RecordedPlay,
    ::testing::Values(
        RecordingCase{"PressAndReleaseInOneFrame",
                      {{0, {E::fingerDown(0, kAt), E::fingerUp(0, kAt)}}}},
        RecordingCase{
            "PressMoveAndReleaseInOneFrame",
            {{0, {E::fingerDown(0, kAt), E::fingerMove(0, kThere), E::fingerUp(0, kThere)}}}},
        RecordingCase{"ReleaseAndPressAgainInOneFrame",
                      {{0, {E::fingerDown(0, kAt)}},
                       {3, {E::fingerUp(0, kAt), E::fingerDown(0, kThere)}},
                       {5, {E::fingerUp(0, kThere)}}}},
        RecordingCase{"KeyDownAndUpInOneFrame",
                      {{0, {E::keyDown(Key::Back), E::keyUp(Key::Back)}}}},
        RecordingCase{"MoveAndReleaseOfAHeldFingerInOneFrame",
                      {{0, {E::fingerDown(0, kAt)}},
                       {2, {E::fingerMove(0, kThere), E::fingerUp(0, kThere)}}}},
        RecordingCase{"TiltAloneThenATap",
                      {{0, {E::accelerationReading({0, 0.5f, -1})}},
                       {2, {E::fingerDown(0, kAt), E::fingerUp(0, kAt)}}}},
        RecordingCase{"TiltBesideATapInOneFrame",
                      {{0,
                        {E::fingerDown(0, kAt), E::accelerationReading({0.5f, 0, -1}),
                         E::fingerUp(0, kAt)}}}}),
    [](const auto& param) { return std::string(param.param.name); });

struct UnrecordedCase {
    const char* name;
    // Events the device reports, by frame.
    std::map<long long, std::vector<InputEvent>> events;
};

void PrintTo(const UnrecordedCase& c, std::ostream* os) {
    *os << c.name;
}

class RecorderInTheWay : public ::testing::TestWithParam<UnrecordedCase> {};

// Two edges of one frame that the game would see in two frames anyway, and a move that the
// lift of the same frame overtakes, reach the game as they would without the recorder.
TEST_P(RecorderInTheWay, ChangesNothingTheGameSeesOfTwoEdgesInOneFrame) {
    FrameEvents direct(GetParam().events), device(GetParam().events);
    RecordingInputSource recorder(device);
    Input plain, recorded;
    for (int frame = 1; frame <= 6; ++frame) {
        plain.readFrame(direct);
        recorded.readFrame(recorder);
        EXPECT_EQ(snapshot(recorded), snapshot(plain)) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RecorderInTheWay,
    ::testing::Values(
        UnrecordedCase{"PressAndRelease", {{2, {E::fingerDown(0, kAt), E::fingerUp(0, kAt)}}}},
        UnrecordedCase{
            "PressMoveAndRelease",
            {{2, {E::fingerDown(0, kAt), E::fingerMove(0, kThere), E::fingerUp(0, kThere)}}}},
        UnrecordedCase{"MoveAndReleaseOfAHeldFinger",
                       {{1, {E::fingerDown(0, kAt)}},
                        {3, {E::fingerMove(0, kThere), E::fingerUp(0, kThere)}}}},
        UnrecordedCase{"KeyDownAndUp", {{2, {E::keyDown(Key::Back), E::keyUp(Key::Back)}}}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lk
