// Touch phases, the multi-touch switch, key and button edges, physics-step presses and tilt,
// all driven through the scripted source as the play-script runner drives them.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/scripted_input_source.h"

namespace lk {
namespace {

// Queues finger, key and tilt events on a ScriptedInputSource, lets Input::readFrame take them in,
// and compares what that frame shows. Touches and buttons are turned into short texts, so a table
// row can spell out a whole sequence of frames. Events queued together may be spread over several
// frames, because a finger or key shows at most one press or release per frame. Input and source
// therefore live through a whole case, and the order of queueing and reading matters.
const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

// "0 began 10,20 | 1 moved 5,5 d1,0": every listed touch in order, with its delta when moving.
std::string describe(const Input& input) {
    std::ostringstream out;
    for (const Touch& t : input.touches()) {
        // tellp is above zero once something has been written, so the separator stands only
        // between touches.
        if (out.tellp() > 0) out << " | ";
        out << t.fingerId << ' ' << phaseName(t.phase) << ' ' << t.position.x << ','
            << t.position.y;
        // The delta depends on its value and not on the phase: a finger lifted away from its last
        // place shows one too, as in "0 ended 4,5 d3,4".
        if (t.deltaPosition != Vec2{}) out << " d" << t.deltaPosition.x << ',' << t.deltaPosition.y;
    }
    return out.str();
}

// Test names come from each table row's name.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& row) {
    return row.param.name;
}

// One queued finger event: d(own), m(ove), u(p at a point), r(elease where it is), c(ancel).
struct FingerOp {
    char kind;
    int finger;
    float x = 0, y = 0;
};

// FAIL() returns from the function, which works only in one that returns void.
void queue(ScriptedInputSource& source, const FingerOp& op) {
    switch (op.kind) {
        case 'd':
            source.fingerDown(op.finger, {op.x, op.y});
            break;
        case 'm':
            source.fingerMove(op.finger, {op.x, op.y});
            break;
        case 'u':
            source.fingerUp(op.finger, {op.x, op.y});
            break;
        case 'r':
            source.fingerUp(op.finger);
            break;
        case 'c':
            source.fingerCancel(op.finger);
            break;
        default:
            FAIL() << "unknown op " << op.kind;
    }
}

// The ops are queued before a single readFrame; expected is the describe text right after it.
// Empty ops let a frame pass without new events.
struct Frame {
    std::vector<FingerOp> ops;
    std::string expected;
};

struct PhaseCase {
    const char* name;
    std::vector<Frame> frames;
    // Rows that leave this out run with multi-touch on.
    bool multiTouch = true;
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchPhases : public testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhases, FollowTheQueuedFingers) {
    Input input;
    // Set before any finger goes down, because the switch only affects later presses.
    input.setMultiTouchEnabled(GetParam().multiTouch);
    ScriptedInputSource source;
    int frame = 0;
    for (const Frame& f : GetParam().frames) {
        for (const FingerOp& op : f.ops) queue(source, op);
        // Reads one frame's worth; events that did not fit, such as a release right after a press,
        // come out in later rounds with nothing newly queued.
        input.readFrame(source);
        EXPECT_EQ(describe(input), f.expected) << "frame " << frame;
        EXPECT_EQ(input.touchCount(), static_cast<int>(input.touches().size()));
        ++frame;
    }
}

// In BeganAtTheDownPointWhenItMovesInThatFrame a finger goes down at 5,5, moves to 8,8 and lifts
// at 9,9 within one frame. The first frame shows only the press at 5,5; the second shows the end
// at 9,9 with the whole way from 5,5 as its delta, 4,4.
INSTANTIATE_TEST_SUITE_P(
    Input, TouchPhases,
    testing::Values(
        PhaseCase{"TapOverTwoFrames",
                  {{{{'d', 0, 10, 20}}, "0 began 10,20"}, {{{'r', 0}}, "0 ended 10,20"}, {{}, ""}}},
        PhaseCase{"HeldStillIsStationaryAndMovingIsMoved",
                  {{{{'d', 0, 10, 20}}, "0 began 10,20"},
                   {{}, "0 stationary 10,20"},
                   {{{'m', 0, 10, 20}}, "0 stationary 10,20"},
                   {{{'m', 0, 13, 24}}, "0 moved 13,24 d3,4"},
                   {{}, "0 stationary 13,24"}}},
        PhaseCase{
            "DownAndUpInOneFrameSplitOverTwo",
            {{{{'d', 0, 5, 5}, {'u', 0, 5, 5}}, "0 began 5,5"}, {{}, "0 ended 5,5"}, {{}, ""}}},
        PhaseCase{"BeganAtTheDownPointWhenItMovesInThatFrame",
                  {{{{'d', 0, 5, 5}, {'m', 0, 8, 8}, {'u', 0, 9, 9}}, "0 began 5,5"},
                   {{}, "0 ended 9,9 d4,4"},
                   {{}, ""}}},
        PhaseCase{"ReleaseAtAnotherPointEndsThereWithoutMoving",
                  {{{{'d', 0, 1, 1}}, "0 began 1,1"}, {{{'u', 0, 4, 5}}, "0 ended 4,5 d3,4"}}},
        PhaseCase{"SecondTapOfOneFingerInOneFrameWaitsForTheFirst",
                  {{{{'d', 0, 1, 1}, {'r', 0}, {'d', 0, 7, 7}, {'r', 0}}, "0 began 1,1"},
                   {{}, "0 ended 1,1"},
                   {{}, "0 began 7,7"},
                   {{}, "0 ended 7,7"},
                   {{}, ""}}},
        PhaseCase{"CancelledIsListedOnceThenGone",
                  {{{{'d', 2, 3, 3}}, "2 began 3,3"}, {{{'c', 2}}, "2 cancelled 3,3"}, {{}, ""}}},
        PhaseCase{"FingersListedInOrderOfFirstDown",
                  {{{{'d', 1, 1, 1}}, "1 began 1,1"},
                   {{{'d', 0, 2, 2}}, "1 stationary 1,1 | 0 began 2,2"},
                   {{{'r', 1}, {'m', 0, 3, 2}}, "1 ended 1,1 | 0 moved 3,2 d1,0"},
                   {{{'d', 1, 9, 9}}, "0 stationary 3,2 | 1 began 9,9"}}},
        PhaseCase{"MultiTouchOffFollowsTheFirstFingerOnly",
                  {{{{'d', 0, 1, 1}}, "0 began 1,1"},
                   {{{'d', 1, 2, 2}}, "0 stationary 1,1"},
                   {{{'r', 0}}, "0 ended 1,1"},
                   // Finger 1 stays unseen for its whole touch, also now that it is alone.
                   {{{'m', 1, 5, 5}}, ""},
                   // Finger 2 went down while finger 1 was down.
                   {{{'d', 2, 6, 6}}, ""},
                   {{{'r', 1}, {'r', 2}}, ""},
                   {{{'d', 3, 7, 7}}, "3 began 7,7"}},
                  false}),
    caseName<PhaseCase>);

TEST(TouchPhases, MultiTouchSwitchAppliesToFingersThatGoDownAfterIt) {
    Input input;
    ScriptedInputSource source;
    source.fingerDown(0, {1, 1});
    source.fingerDown(1, {2, 2});
    input.readFrame(source);
    // Fingers 0 and 1 are already down and remain listed; only finger 2, pressed after the switch,
    // stays out.
    input.setMultiTouchEnabled(false);
    source.fingerDown(2, {3, 3});
    input.readFrame(source);
    EXPECT_EQ(describe(input), "0 stationary 1,1 | 1 stationary 2,2");
}

// What a frame shows of finger 0's mouse button: held, went down, went up.
std::string mouseEdges(const Input& input) {
    // Three fixed places, with '-' for no: "HD-" is a fresh press, "H--" a held button and "--U" a
    // release.
    std::string seen;
    seen += input.mouseButtonHeld() ? 'H' : '-';
    seen += input.mouseButtonWentDown() ? 'D' : '-';
    seen += input.mouseButtonReleased() ? 'U' : '-';
    return seen;
}

TEST(HiddenPointers, StayHiddenUntilLiftedWhileKeysAndLaterPressesShow) {
    Input input;
    ScriptedInputSource source;
    // Finger 1 is down before the hiding starts; finger 0 (the mouse too) goes down with it.
    source.fingerDown(1, {5, 5});
    input.readFrame(source);
    source.fingerDown(0, {1, 1});
    source.keyDown(Key::Back);
    input.readFrame(source);
    // Called after readFrame, it empties the frame already read: both fingers and the mouse button
    // vanish, while the Back key's press stays visible.
    input.hidePointers();
    EXPECT_EQ(describe(input), "");
    EXPECT_EQ(mouseEdges(input), "---");
    EXPECT_TRUE(input.keyWentDown(Key::Back));

    // Hiding is over: a new finger shows, the hidden ones do not, not even as they lift.
    source.fingerDown(2, {2, 2});
    source.fingerMove(1, {6, 6});
    input.readFrame(source);
    // Finger 1 has moved but stays out of the list. The mouse button reads as up although finger 0
    // is still down.
    EXPECT_EQ(describe(input), "2 began 2,2");
    EXPECT_EQ(mouseEdges(input), "---");
    source.fingerUp(0);
    source.fingerUp(1);
    // Hidden fingers lift without an "ended" entry or a mouse release. This also ends their
    // hiding, so finger 0's next press counts as new.
    input.readFrame(source);
    EXPECT_EQ(describe(input), "2 stationary 2,2");
    EXPECT_EQ(mouseEdges(input), "---");

    // The next press of finger 0 shows whole.
    source.fingerDown(0, {3, 3});
    input.readFrame(source);
    // Finger 0 now comes after finger 2, because the list follows the order of pressing and not
    // the finger number.
    EXPECT_EQ(describe(input), "2 stationary 2,2 | 0 began 3,3");
    EXPECT_EQ(mouseEdges(input), "HD-");
    source.fingerUp(0);
    input.readFrame(source);
    EXPECT_EQ(mouseEdges(input), "--U");
}

// Keys and mouse button 0 share one edge rule: one edge per frame, none lost.
struct EdgeCase {
    const char* name;
    // True drives mouse button 0 through finger 0; false drives the T key.
    bool mouse;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonEdges : public testing::TestWithParam<EdgeCase> {};

// Both inputs run through the same steps, so a difference between the key and the mouse rule shows
// up as a failure.
TEST_P(ButtonEdges, ShowOneEdgePerFrameAndLoseNone) {
    // Per frame: what is queued ('d' down, 'u' up) and the expected held, went down, went up.
    struct Step {
        std::string queued;
        std::string expected;
    };
    // "dud" queues press, release, press in one frame. The edges come out singly over three
    // frames: "HD-", then "--U", then "HD-" with nothing new queued. The last "u" arrives when the
    // button is already up and must not show a second release.
    const std::vector<Step> steps = {
        {"d", "HD-"},   {"", "H--"}, {"u", "--U"}, {"", "---"},  {"du", "HD-"}, {"", "--U"},
        {"dud", "HD-"}, {"", "--U"}, {"", "HD-"},  {"u", "--U"}, {"u", "---"},
    };
    Input input;
    ScriptedInputSource source;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (char c : steps[i].queued) {
            // The held checks must already count events queued but not yet read; otherwise the 'u'
            // in "du" would be dropped before reaching the source.
            if (GetParam().mouse) {
                // Finger 0 drives mouse button 0; a second up or down is the script's error.
                if (c == 'd' && !source.fingerHeld(0)) source.fingerDown(0, {4, 4});
                if (c == 'u' && source.fingerHeld(0)) source.fingerUp(0);
            } else {
                // Keys need no such check: a key release without a press is queued as it is and
                // has to show nothing.
                c == 'd' ? source.keyDown(Key::T) : source.keyUp(Key::T);
            }
        }
        input.readFrame(source);
        std::string seen;
        if (GetParam().mouse) {
            seen += input.mouseButtonHeld() ? 'H' : '-';
            seen += input.mouseButtonWentDown() ? 'D' : '-';
            seen += input.mouseButtonReleased() ? 'U' : '-';
        } else {
            seen += input.keyHeld(Key::T) ? 'H' : '-';
            seen += input.keyWentDown(Key::T) ? 'D' : '-';
            seen += input.keyWentUp(Key::T) ? 'U' : '-';
            // Pressing T must not leak into other keys.
            EXPECT_FALSE(input.keyHeld(Key::LeftControl) || input.keyWentDown(Key::Back));
        }
        EXPECT_EQ(seen, steps[i].expected) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Input, ButtonEdges,
                         testing::Values(EdgeCase{"Key", false}, EdgeCase{"MouseButton", true}),
                         caseName<EdgeCase>);

TEST(ButtonEdges, MousePositionFollowsFingerZero) {
    Input input;
    ScriptedInputSource source;
    source.fingerDown(0, {10, 20});
    input.readFrame(source);
    EXPECT_EQ(input.mousePosition(), (Vec2{10, 20}));
    source.fingerMove(0, {30, 40});
    input.readFrame(source);
    EXPECT_EQ(input.mousePosition(), (Vec2{30, 40}));
    source.fingerDown(1, {50, 60});
    input.readFrame(source);
    // A second finger does not move the mouse; only finger 0 does.
    EXPECT_EQ(input.mousePosition(), (Vec2{30, 40}));
}

// Each frame: a key edge to queue ('d', 'u' or none) and how many physics steps follow it.
struct StepFrame {
    // 0 stands for no edge in this frame.
    char edge;
    int steps;
};

struct StepCase {
    const char* name;
    // A frame without steps leaves nothing between its bars, so "|10|0" means no step, then two,
    // then one.
    std::vector<StepFrame> frames;
    // What each step saw, '1' pressed or '0' not, frames separated by '|'.
    std::string expected;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsStepPress : public testing::TestWithParam<StepCase> {};

// Frames and physics steps need not match: a frame may have no step or several. A press is kept
// until a step has seen it, even if the key is up again by then.
TEST_P(PhysicsStepPress, IsSeenByExactlyOneStep) {
    Input input;
    ScriptedInputSource source;
    std::string seen;
    for (const StepFrame& frame : GetParam().frames) {
        if (frame.edge == 'd') source.keyDown(Key::T);
        if (frame.edge == 'u') source.keyUp(Key::T);
        input.readFrame(source);
        // Tells the first frame by its address, which works only because the loop takes the frames
        // by reference.
        if (&frame != &GetParam().frames.front()) seen += '|';
        for (int i = 0; i < frame.steps; ++i) {
            // Begin and end bracket what the step sees: the query may answer true only between
            // them, and the end uses up the press.
            input.beginPhysicsStep();
            seen += input.keyPressedThisPhysicsStep(Key::T) ? '1' : '0';
            EXPECT_FALSE(input.keyPressedThisPhysicsStep(Key::LeftControl));
            input.endPhysicsStep();
        }
        // Holds for a press still waiting for its step as well.
        EXPECT_FALSE(input.keyPressedThisPhysicsStep(Key::T)) << "outside a step";
    }
    EXPECT_EQ(seen, GetParam().expected);
}

// In ReleasedBeforeAnyStep the key goes down and up in two frames without steps, and the third
// frame's single step still sees the press: "||1|0". In EveryPressOnce the second press waits
// through its own frame without steps, shows in the next, and the two steps after its release see
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Input, PhysicsStepPress,
    testing::Values(StepCase{"OneStepPerFrame", {{'d', 1}, {0, 1}, {'u', 1}, {0, 1}}, "1|0|0|0"},
                    StepCase{"TwoStepsInThePressFrame", {{'d', 2}, {0, 2}}, "10|00"},
                    StepCase{"NoStepInThePressFrame", {{'d', 0}, {0, 2}, {0, 1}}, "|10|0"},
                    StepCase{
                        "ReleasedBeforeAnyStep", {{'d', 0}, {'u', 0}, {0, 1}, {0, 1}}, "||1|0"},
                    StepCase{"FrameWithoutStepAfterTheSeenOne", {{'d', 1}, {0, 0}, {0, 1}}, "1||0"},
                    StepCase{"EveryPressOnce",
                             {{'d', 1}, {'u', 0}, {'d', 0}, {0, 1}, {'u', 2}, {'d', 1}},
                             "1|||1|00|1"},
                    StepCase{"HeldKeyIsNotPressedAgain", {{'d', 1}, {'d', 1}, {0, 1}}, "1|0|0"}),
    caseName<StepCase>);

TEST(Accelerometer, RestsScreenUpUntilAReadingArrivesWithTheNextFrame) {
    Input input;
    ScriptedInputSource source;
    // Before any frame is read, gravity points along negative z.
    EXPECT_EQ(input.acceleration(), (Vec3{0, 0, -1}));
    input.readFrame(source);
    EXPECT_EQ(input.acceleration(), (Vec3{0, 0, -1}));
    source.setAcceleration({0.5f, -1, 0});
    // The new reading is set on the source but not taken in yet, so a value cannot change in the
    // middle of a frame.
    EXPECT_EQ(input.acceleration(), (Vec3{0, 0, -1}));
    input.readFrame(source);
    EXPECT_EQ(input.acceleration(), (Vec3{0.5f, -1, 0}));
    input.readFrame(source);
    // A frame without a new reading keeps the last one.
    EXPECT_EQ(input.acceleration(), (Vec3{0.5f, -1, 0}));
}

TEST(CurrentPointer, IsTheEarliestTouchElseTheLastKnownPosition) {
    Input input;
    ScriptedInputSource source;
    input.readFrame(source);
    // With no touch so far, the last known position is the origin.
    EXPECT_EQ(input.currentPointerPosition(), (Vec2{0, 0}));

    source.fingerDown(1, {10, 20});
    input.readFrame(source);
    source.fingerDown(0, {30, 40});
    input.readFrame(source);
    // Finger 1 went down first and stays current, although finger 0 has the lower number and came
    // later.
    EXPECT_EQ(input.currentPointerPosition(), (Vec2{10, 20}));

    source.fingerUp(1, {11, 21});
    input.readFrame(source);
    EXPECT_EQ(input.currentPointerPosition(), (Vec2{11, 21})) << "an ending touch is current";
    // The ended touch leaves the list in this frame, and finger 0 becomes the earliest one left.
    input.readFrame(source);
    EXPECT_EQ(input.currentPointerPosition(), (Vec2{30, 40}));

    source.fingerUp(0, {35, 45});
    input.readFrame(source);
    // The first of the two reads shows the end and the second empties the list; the place of the
    // lift at 35,45 is kept.
    input.readFrame(source);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.currentPointerPosition(), (Vec2{35, 45}));
}

TEST(CurrentPointer, IgnoresFingersHiddenByMultiTouchOff) {
    Input input;
    input.setMultiTouchEnabled(false);
    ScriptedInputSource source;
    source.fingerDown(1, {10, 20});
    source.fingerDown(2, {50, 50});
    input.readFrame(source);
    source.fingerUp(1);
    input.readFrame(source);
    // By now finger 1's touch is gone from the list while finger 2 is still down but unseen.
    input.readFrame(source);
    source.fingerMove(2, {60, 60});
    input.readFrame(source);
    // Moving the unseen finger to 60,60 changes nothing; the place where finger 1 lifted remains.
    EXPECT_EQ(input.currentPointerPosition(), (Vec2{10, 20}));
}

TEST(KeyNames, RoundTripThePlayScriptSpelling) {
    for (const char* name : {"back", "left", "right", "up", "down", "lctrl", "t"}) {
        std::optional<Key> key = keyFromName(name);
        // Stops here for an unknown name, since the next line reads the optional's value.
        ASSERT_TRUE(key) << name;
        EXPECT_EQ(keyName(*key), name);
    }
    // Names are case-sensitive: "t" is a key and "T" is not.
    EXPECT_FALSE(keyFromName("T"));
    EXPECT_FALSE(keyFromName(""));
}

}  // namespace
}  // namespace lk
