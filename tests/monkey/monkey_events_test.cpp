// The random player's gestures: replayable from their script text, self-contained, seeded.
#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "app/monkey/expected_errors.h"
#include "app/monkey/monkey_events.h"

namespace lk {
namespace {

using script::Command;
using script::CommandKind;

// One generator makes the whole run, so each gesture depends on the seed and on the calls before
// it. The same seed, count and aims are needed to get the same list again.
std::vector<std::vector<Command>> gestures(std::uint32_t seed, int count,
                                           const std::vector<Vec2>& aims) {
    MonkeyEvents events(seed);
    std::vector<std::vector<Command>> out;
    for (int i = 0; i < count; ++i) out.push_back(events.next(aims));
    return out;
}

TEST(MonkeyEvents, EveryCommandReadsBackExactlyFromItsScriptText) {
    // One aim has fractions, which the text must keep exactly, and the other lies in the far
    // corner of the 540 by 900 view.
    for (const auto& gesture : gestures(7, 5000, {{100.5f, 200.25f}, {539, 899}})) {
        for (const Command& c : gesture) {
            const std::string text = script::describe(c);
            script::ParseResult parsed = script::parsePlayScript(text);
            // This has to stop the test, because std::get on the other alternative would throw.
            ASSERT_TRUE(std::holds_alternative<script::ParsedScript>(parsed)) << text;
            const auto& commands = std::get<script::ParsedScript>(parsed).commands;
            ASSERT_EQ(commands.size(), 1u) << text;
            Command expected = c;
            // The line number comes from the parser and not from the generator, so it is copied
            // over to leave it out of the comparison.
            expected.line = commands[0].line;
            EXPECT_EQ(commands[0], expected) << text;
        }
    }
}

TEST(MonkeyEvents, EveryGestureLiftsEveryFingerItPutsDown) {
    for (const auto& gesture : gestures(3, 5000, {{270, 450}})) {
        // The set starts empty for each gesture, so a move or release that leans on a finger put
        // down by an earlier gesture fails here.
        std::set<int> held;
        for (const Command& c : gesture) {
            switch (c.kind) {
                case CommandKind::Tap:
                case CommandKind::Drag:
                case CommandKind::Swipe:
                    // These three kinds bring their own touch with finger 0, so it must not be
                    // held down by a press at that moment.
                    EXPECT_EQ(held.count(0), 0u);
                    break;
                case CommandKind::Press:
                    // The insert reports false when the finger is already down, which catches a
                    // second press without a release between.
                    EXPECT_TRUE(held.insert(c.finger).second);
                    break;
                case CommandKind::Move:
                    EXPECT_EQ(held.count(c.finger), 1u);
                    break;
                case CommandKind::Release:
                    EXPECT_EQ(held.erase(c.finger), 1u);
                    break;
                default:
                    break;
            }
        }
        EXPECT_TRUE(held.empty());
    }
}

TEST(MonkeyEvents, TheSeedAloneDecidesTheGestures) {
    auto text = [](std::uint32_t seed) {
        std::string all;
        for (const auto& gesture : gestures(seed, 500, {{10, 10}})) {
            for (const Command& c : gesture) all += script::describe(c) + "\n";
        }
        return all;
    };
    // Two separate generators with one seed must agree over 500 gestures, and a neighbouring seed
    // must differ somewhere in them.
    EXPECT_EQ(text(42), text(42));
    EXPECT_NE(text(42), text(43));
}

TEST(MonkeyEvents, AboutHalfTheTapsLandOnAnObject) {
    const Vec2 aim{300, 300};
    int taps = 0, near = 0;
    for (const auto& gesture : gestures(11, 4000, {aim})) {
        for (const Command& c : gesture) {
            if (c.kind != CommandKind::Tap) continue;
            ++taps;
            Vec2 p = *c.target.point;
            // A tap counts as near inside a square reaching 12 to each side of the aim, edges
            // included.
            if (std::abs(p.x - aim.x) <= 12 && std::abs(p.y - aim.y) <= 12) ++near;
        }
    }
    // More than 500 taps are needed before the share means anything. The bounds are in whole
    // numbers: with 1000 taps, near must lie from 401 to 599.
    ASSERT_GT(taps, 500);
    EXPECT_GT(near * 100, taps * 40);
    EXPECT_LT(near * 100, taps * 60);
}

TEST(MonkeyEvents, WithoutObjectsEveryTouchStaysInTheView) {
    for (const auto& gesture : gestures(5, 3000, {})) {
        for (const Command& c : gesture) {
            // Commands that carry no screen point have nothing to compare. For the others the far
            // edges are outside: x may come close to 540 but not reach it.
            if (!c.target.point) continue;
            EXPECT_GE(c.target.point->x, 0);
            EXPECT_LT(c.target.point->x, 540);
            EXPECT_GE(c.target.point->y, 0);
            EXPECT_LT(c.target.point->y, 900);
        }
    }
}

// The place of the text matters as well as its words. The exception line mentions AdsManager too,
// but further in, so it still counts as a fault. A missing receiver is not excused in general
// either: onOpenDoor passes and OnTouchDown does not.
TEST(ExpectedErrors, OnlyLinesThatStartWithAnExpectedTextPass) {
    struct Case {
        const char* line;
        bool expected;
    };
    const Case cases[] = {
        {"Message \"onOpenDoor\" has no receiver on \"items\"", true},
        {"No audio source found on scene object Lamp", true},
        {"AdsManager Error no fill", true},
        {"ExitGame.class Error", true},
        {"Message \"OnTouchDown\" has no receiver on \"Box\"", false},
        {"Exception in AdsManager.update on \"Ads\": bad", false},
        {"physics: step with a time that is not a finite, non-negative number", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expectedErrorMatching(c.line) != nullptr, c.expected) << c.line;
    }
}

// A line passes when it reports a missing scene file whose name is in the table and not in the
// build. Level024 is in the table alone, so it passes; Level025 is in both and Level027 in
// neither, so they fail. Names must match in full, which rules out Level25, and folders in front
// of the path make no difference.
TEST(ExpectedErrors, OnlyAMissingSceneOfTheTableThatTheBuildLacksIsExpected) {
    const std::vector<std::string> table = {"Level001", "Level024", "Level025", "Level026",
                                            "Level100"};
    const std::vector<std::string> build = {"Level001", "Level025", "MainMenu"};
    struct Case {
        const char* line;
        bool expected;
    };
    const Case cases[] = {
        // Past the build's last level, and in a gap before it: rooms still to come.
        {"assets/scenes/Level026.json: no such scene file", true},
        {"/x/assets/scenes/Level100.json: no such scene file", true},
        {"assets/scenes/Level024.json: no such scene file", true},
        // A scene the build holds, or one no door leads to, is a fault when it goes missing.
        {"assets/scenes/Level025.json: no such scene file", false},
        {"assets/scenes/Level027.json: no such scene file", false},
        {"assets/scenes/Level25.json: no such scene file", false},
        {"assets/scenes/MainMenu2.json: no such scene file", false},
        {"assets/scenes/Level026.json: line 3: unknown key", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isMissingFromBuild(c.line, build, table), c.expected) << c.line;
    }
    // With an empty table no scene is known to be still to come, so even Level026 is a fault.
    EXPECT_FALSE(isMissingFromBuild("assets/scenes/Level026.json: no such scene file", build, {}));
}

}  // namespace
}  // namespace lk
