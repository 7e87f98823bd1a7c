// The sliding-balls game of the shipped level-25 room through swipes: the moves and limits of
// each track in local units of the board, and the win to the frame.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/levels/level025/level025_sliding_balls.h"
#include "tests/game/levels/shipped_room.h"

namespace lk::leveltest {
namespace {

// The board brought to playing size: three balls on three vertical tracks (x -1.4, 0, 1.4;
// rows y 0, -2.1, -4.2) and the horizontal track at y -2.1 between its ends at x -2.8 and 2.8.
class SlidingBalls : public ShippedRoom {
protected:
    SlidingBalls() : ShippedRoom("Level025") {
        tap(named("Items"));
        wait(0.3);
        clearPlayed();
    }

    void swipeAndSettle(std::string_view ball, Vec2 direction) {
        swipe(ball, direction);
        wait(0.4);
    }

    Level001StartEnd& finish() { return must(named("finish").getComponent<Level001StartEnd>()); }
};

struct Move {
    const char* ball;
    Vec2 direction;
};

struct MoveCase {
    const char* name;
    std::vector<Move> before;
    Move move;
    // Local places of main, b and c afterwards.
    Vec2 main, b, c;
};

class SlidingBallMoves : public SlidingBalls, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SlidingBallMoves, ShiftOrRefuseAndAlwaysSound) {
    const MoveCase& c = GetParam();
    for (const Move& m : c.before) swipeAndSettle(m.ball, m.direction);
    clearPlayed();
    swipeAndSettle(c.move.ball, c.move.direction);
    EXPECT_EQ(playedCount("swipe"), 1);
    for (auto [ball, want] : {std::pair{"main_circle", c.main}, std::pair{"circle_b", c.b},
                              std::pair{"circle_c", c.c}}) {
        Vec2 at = named(ball).localPosition().xy();
        EXPECT_LT((at - want).magnitude(), 0.01f) << ball << " at " << at.x << "," << at.y;
    }
}

const Vec2 kMain0(-1.4f, 0), kB0(1.4f, -2.1f), kC0(0, -4.2f);

INSTANTIATE_TEST_SUITE_P(
    Table, SlidingBallMoves,
    ::testing::Values(
        MoveCase{"UpFromTheTopRowIsRefused", {}, {"main_circle", kUp}, kMain0, kB0, kC0},
        MoveCase{"DownFromTheBottomRowIsRefused", {}, {"circle_c", kDown}, kMain0, kB0, kC0},
        MoveCase{"DownMovesTheBallsLine", {}, {"main_circle", kDown}, {-1.4f, -2.1f}, kB0, kC0},
        MoveCase{"UpMovesTheBallsLine", {}, {"circle_c", kUp}, kMain0, kB0, {0, -2.1f}},
        MoveCase{
            "DownFromTheMiddleRowIsAllowed", {}, {"circle_b", kDown}, kMain0, {1.4f, -4.2f}, kC0},
        MoveCase{"RightShiftsTheWholeRow",
                 {{"main_circle", kDown}},
                 {"main_circle", kRight},
                 {0, -2.1f},
                 {2.8f, -2.1f},
                 kC0},
        MoveCase{"RightIsRefusedWithABallOnTheFinish",
                 {{"main_circle", kDown}, {"main_circle", kRight}},
                 {"main_circle", kRight},
                 {0, -2.1f},
                 {2.8f, -2.1f},
                 kC0},
        MoveCase{"LeftIsRefusedWithABallOnTheStart",
                 {{"main_circle", kDown}, {"main_circle", kLeft}},
                 {"main_circle", kLeft},
                 {-2.8f, -2.1f},
                 {0, -2.1f},
                 kC0},
        // A sideways swipe shifts the row whichever ball is swiped, one off the row too.
        MoveCase{"SidewaysOnABallOffTheRowStillShiftsTheRow",
                 {},
                 {"circle_c", kLeft},
                 kMain0,
                 {0, -2.1f},
                 kC0},
        MoveCase{"ABallLeavingALineTakesTheNewLine",
                 {{"main_circle", kDown}, {"main_circle", kRight}},
                 {"main_circle", kUp},
                 {0, 0},
                 {2.8f, -2.1f},
                 {0, -2.1f}},
        // On the start end the ball touches no vertical track: an up or down swipe only sounds.
        MoveCase{"VerticalOnABallOffEveryVerticalTrackIsRefused",
                 {{"main_circle", kDown}, {"main_circle", kLeft}},
                 {"main_circle", kUp},
                 {-2.8f, -2.1f},
                 {0, -2.1f},
                 kC0}),
    [](const ::testing::TestParamInfo<MoveCase>& row) { return std::string(row.param.name); });

TEST_F(SlidingBalls, APlainBallOnTheFinishDoesNotWin) {
    swipeAndSettle("circle_b", kRight);
    EXPECT_FALSE(finish().isEmpty);
    wait(3.0);
    EXPECT_EQ(playedCount("fanfare"), 0);
    EXPECT_FALSE(door().getIsOpened());
}

TEST_F(SlidingBalls, TheMainBallOnTheFinishLocksTheBallsAndOpensTheDoor) {
    swipeAndSettle("main_circle", kDown);
    swipeAndSettle("circle_b", kUp);
    swipeAndSettle("main_circle", kRight);
    swipeAndSettle("main_circle", kRight);
    swipe("main_circle", kRight);
    int frames = 0;
    while (finish().isEmpty && frames < 60) {
        frame();
        ++frames;
    }
    ASSERT_FALSE(finish().isEmpty);
    wait(0.45);
    EXPECT_EQ(playedCount("fanfare"), 0);
    wait(0.1);
    EXPECT_EQ(playedCount("fanfare"), 1);
    for (const char* ball : {"main_circle", "circle_b", "circle_c"}) {
        EXPECT_FALSE(colliderOn(ball)) << ball;
    }
    wait(1.05);
    EXPECT_EQ(playedCount("chime"), 1);
    EXPECT_NEAR(named("Items").localScale().x, 0, 1e-4f);
    // The door opens 2.6 s after the contact.
    wait(0.9);
    EXPECT_FALSE(door().getIsOpened());
    wait(0.15);
    EXPECT_TRUE(door().getIsOpened());
}

}  // namespace
}  // namespace lk::leveltest
