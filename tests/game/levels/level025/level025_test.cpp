// The sliding-balls game through swipes: the moves and limits of each track, and the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "game/core/swipe_listener.h"
#include "game/levels/level025/level025_sliding_balls.h"
#include "tests/game/levels/level_fixture.h"

namespace lk::leveltest {
namespace {

const Vec2 kLeft(-1, 0), kRight(1, 0), kUp(0, 1), kDown(0, -1);

// The board of the level-25 room at playing size: three balls on three vertical tracks
// (x -1.4, 0, 1.4; rows y 0, -2.1, -4.2) and the horizontal track at y -2.1 between its ends.
class SlidingBalls : public LevelTest {
protected:
    SlidingBalls() {
        world().beginActivationBatch();
        makeCamera();
        door = &makeDoor(Vec3(1.6f, -3.0f, 1));
        root = &object("Items", Vec3(0, 2, 0));
        root->setLocalScale(Vec3(0.55f, 0.55f, 1));
        sound(*root, "chime");
        game = root->addComponent<Level001ControllerOLD>();
        game->swipeAudio = &sound(object("SwipeAudio", {}, root), "swipe");
        game->magicAudio = &sound(object("MagicAudio", {}, root), "fanfare");
        for (int i = 1; i <= 3; ++i) {
            line("line" + std::to_string(i), Vec3(-2.8f + 1.4f * static_cast<float>(i), -2.1f, 0),
                 Vec2(0.1f, 5.4f));
        }
        line("lineHor", Vec3(0, -2.1f, 0), Vec2(5.8f, 0.1f));
        game->start = &end("start", -2.8f);
        game->finish = &end("finish", 2.8f);
        mainBall = &ball("main_circle", Vec3(-1.4f, 0, -0.1f));
        ballB = &ball("circle_b", Vec3(1.4f, -2.1f, -0.1f));
        ballC = &ball("circle_c", Vec3(0, -4.2f, -0.1f));
        world().endActivationBatch();
        frame(2);
        clearPlayed();
    }

    void line(const std::string& name, Vec3 at, Vec2 size) {
        SceneObject& o = object(name, at, root);
        o.setLayer(2);
        BoxCollider2D* box = o.addComponent<BoxCollider2D>();
        box->setSize(size);
        box->isTrigger = true;
        o.addComponent<Level001Lines>();
    }
    SceneObject& end(const std::string& name, float x) {
        SceneObject& o = object(name, Vec3(x, -2.1f, 0), root);
        o.setLayer(2);
        BoxCollider2D* box = o.addComponent<BoxCollider2D>();
        box->setSize(Vec2(0.3f, 0.3f));
        box->isTrigger = true;
        o.addComponent<Level001StartEnd>();
        return o;
    }
    SceneObject& ball(const std::string& name, Vec3 at) {
        SceneObject& o = object(name, at, root);
        o.addComponent<CircleCollider2D>()->radius = 0.6f;
        Level001Ball* b = o.addComponent<Level001Ball>();
        const char* methods[] = {"swipeLeft", "swipeRight", "swipeUp", "swipeDown"};
        for (int d = 0; d < 4; ++d) {
            SwipeListener* s = o.addComponent<SwipeListener>();
            s->direction = static_cast<SwipeListener::Direction>(d);
            MessageArg arg = d >= 2 ? MessageArg(&o) : MessageArg();
            s->events.add(ComponentRef(b), Name(methods[d]), arg);
        }
        return o;
    }
    SceneObject* byName(const std::string& name) {
        if (name == "main") return mainBall;
        if (name == "b") return ballB;
        return ballC;
    }
    void swipeAndSettle(SceneObject& o, Vec2 direction) {
        swipe(o, direction);
        wait(0.4);
    }

    Exit* door = nullptr;
    SceneObject* root = nullptr;
    Level001ControllerOLD* game = nullptr;
    SceneObject* mainBall = nullptr;
    SceneObject* ballB = nullptr;
    SceneObject* ballC = nullptr;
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
    for (const Move& m : c.before) swipeAndSettle(*byName(m.ball), m.direction);
    clearPlayed();
    swipeAndSettle(*byName(c.move.ball), c.move.direction);
    EXPECT_EQ(playedCount("swipe"), 1);
    auto near = [](SceneObject* o, Vec2 want) {
        return (o->localPosition().xy() - want).magnitude() < 0.01f;
    };
    EXPECT_TRUE(near(mainBall, c.main))
        << mainBall->localPosition().x << "," << mainBall->localPosition().y;
    EXPECT_TRUE(near(ballB, c.b)) << ballB->localPosition().x << "," << ballB->localPosition().y;
    EXPECT_TRUE(near(ballC, c.c)) << ballC->localPosition().x << "," << ballC->localPosition().y;
}

const Vec2 kMain0(-1.4f, 0), kB0(1.4f, -2.1f), kC0(0, -4.2f);

INSTANTIATE_TEST_SUITE_P(
    Table, SlidingBallMoves,
    ::testing::Values(
        MoveCase{"UpFromTheTopRowIsRefused", {}, {"main", kUp}, kMain0, kB0, kC0},
        MoveCase{"DownFromTheBottomRowIsRefused", {}, {"c", kDown}, kMain0, kB0, kC0},
        MoveCase{"DownMovesTheBallsLine", {}, {"main", kDown}, {-1.4f, -2.1f}, kB0, kC0},
        MoveCase{"UpMovesTheBallsLine", {}, {"c", kUp}, kMain0, kB0, {0, -2.1f}},
        MoveCase{"DownFromTheMiddleRowIsAllowed", {}, {"b", kDown}, kMain0, {1.4f, -4.2f}, kC0},
        MoveCase{"RightShiftsTheWholeRow",
                 {{"main", kDown}},
                 {"main", kRight},
                 {0, -2.1f},
                 {2.8f, -2.1f},
                 kC0},
        MoveCase{"RightIsRefusedWithABallOnTheFinish",
                 {{"main", kDown}, {"main", kRight}},
                 {"main", kRight},
                 {0, -2.1f},
                 {2.8f, -2.1f},
                 kC0},
        MoveCase{"LeftIsRefusedWithABallOnTheStart",
                 {{"main", kDown}, {"main", kLeft}},
                 {"main", kLeft},
                 {-2.8f, -2.1f},
                 {0, -2.1f},
                 kC0},
        // A sideways swipe shifts the row whichever ball is swiped, one off the row too.
        MoveCase{
            "SidewaysOnABallOffTheRowStillShiftsTheRow", {}, {"c", kLeft}, kMain0, {0, -2.1f}, kC0},
        MoveCase{"ABallLeavingALineTakesTheNewLine",
                 {{"main", kDown}, {"main", kRight}},
                 {"main", kUp},
                 {0, 0},
                 {2.8f, -2.1f},
                 {0, -2.1f}}),
    [](const ::testing::TestParamInfo<MoveCase>& row) { return std::string(row.param.name); });

TEST_F(SlidingBalls, AVerticalSwipeOnABallThatTouchedNoVerticalLineOnlySounds) {
    world().beginActivationBatch();
    SceneObject& stray = ball("circle_d", Vec3(-2.8f, -2.1f, -0.1f));
    world().endActivationBatch();
    frame(2);
    ASSERT_EQ(stray.getComponent<Level001Ball>()->currentVerticalLine(), 0);
    swipeAndSettle(stray, kUp);
    EXPECT_EQ(playedCount("swipe"), 1);
    EXPECT_NEAR(stray.localPosition().y, -2.1f, 0.01f);
}

TEST_F(SlidingBalls, APlainBallOnTheFinishDoesNotWin) {
    swipeAndSettle(*ballB, kRight);
    EXPECT_FALSE(game->finish->getComponent<Level001StartEnd>()->isEmpty);
    wait(3.0);
    EXPECT_EQ(playedCount("fanfare"), 0);
    EXPECT_FALSE(door->getIsOpened());
}

TEST_F(SlidingBalls, TheMainBallOnTheFinishLocksTheBallsAndOpensTheDoor) {
    swipeAndSettle(*mainBall, kDown);
    swipeAndSettle(*ballB, kUp);
    swipeAndSettle(*mainBall, kRight);
    swipeAndSettle(*mainBall, kRight);
    swipe(*mainBall, kRight);
    Level001StartEnd* finish = game->finish->getComponent<Level001StartEnd>();
    int frames = 0;
    while (finish->isEmpty && frames < 60) {
        frame();
        ++frames;
    }
    ASSERT_FALSE(finish->isEmpty);
    wait(0.45);
    EXPECT_EQ(playedCount("fanfare"), 0);
    wait(0.1);
    EXPECT_EQ(playedCount("fanfare"), 1);
    EXPECT_FALSE(mainBall->getComponent<CircleCollider2D>()->enabled());
    EXPECT_FALSE(ballB->getComponent<CircleCollider2D>()->enabled());
    EXPECT_FALSE(ballC->getComponent<CircleCollider2D>()->enabled());
    wait(1.05);
    EXPECT_EQ(playedCount("chime"), 1);
    EXPECT_NEAR(root->localScale().x, 0, 1e-4f);
    // The door opens 2.6 s after the contact.
    wait(0.9);
    EXPECT_FALSE(door->getIsOpened());
    wait(0.15);
    EXPECT_TRUE(door->getIsOpened());
}

}  // namespace
}  // namespace lk::leveltest
