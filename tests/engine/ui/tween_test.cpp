// Code-started tweens and prepared tween components, run by the frame's tween step.
#include "engine/ui/tween.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/tweener.h"
#include "engine/ui/ui_widget.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lk::uitest {
namespace {

using Journal = std::vector<std::string>;

// q and -q are the same turn.
bool sameTurn(Quat a, Quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between the two turns,
    // so a margin of 1e-5 lets them differ by about half a degree.
    return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-5f;
}

// Gives each test a box at the scene root with a recorder on it. The base constructor empties the
// shared journal, so what a test reads there comes from its own finish calls.
class Tweens : public UiFixture {
protected:
    // The base fixture has already built the engine when this initialiser runs, which is why
    // world() can be used here.
    Tweens() : box(world().createObject("box")) { recorder = box.addComponent<ClickRecorder>(); }

    TweenOptions pingWhenDone() {
        TweenOptions o;
        // The call is bound by name, so "Ping" must match the method name that ClickRecorder
        // registers in describe(). On box it writes "box.Ping".
        o.onFinished.add(ComponentRef(recorder), Name("Ping"));
        return o;
    }

    SceneObject& box;
    ClickRecorder* recorder = nullptr;
};

TEST_F(Tweens, RunsLinearlyToTargetAndFinishesOnce) {
    Tween::position(box, {6, 0, 0}, 0.5f, pingWhenDone());
    // 15 frames of 1/60 s are 0.25 s, half of the tween's 0.5 s, so x is halfway from 0 to 6.
    frame(15);
    EXPECT_NEAR(box.localPosition().x, 3, 1e-3);
    EXPECT_TRUE(Tween::running(box, TweenKind::Position));
    frame(15);
    EXPECT_TRUE(box.localPosition().approx({6, 0, 0}));
    EXPECT_FALSE(Tween::running(box, TweenKind::Position));
    // Frames after the end would add a second "box.Ping" if the finish call could repeat.
    frame(10);
    EXPECT_EQ(journal(), Journal{"box.Ping"});
}

TEST_F(Tweens, SameKindReplacesRunningTweenWithoutItsFinish) {
    Tween::position(box, {6, 0, 0}, 0.5f, pingWhenDone());
    frame(15);
    // Starts from where the first one got to.
    Tween::position(box, {3, 10, 0}, 0.5f);
    // Halfway from (3, 0, 0) to (3, 10, 0) is (3, 5, 0). A tween that started from the origin
    // again would show x = 1.5 here.
    frame(15);
    EXPECT_NEAR(box.localPosition().y, 5, 1e-3);
    EXPECT_NEAR(box.localPosition().x, 3, 1e-3);
    // This runs well past the end of both tweens. The second has no finish call, so an empty
    // journal shows that the replaced tween's was dropped.
    frame(30);
    EXPECT_TRUE(box.localPosition().approx({3, 10, 0}));
    EXPECT_EQ(journal(), Journal{});
}

TEST_F(Tweens, DifferentKindsRunTogether) {
    Tween::position(box, {2, 0, 0}, 0.5f);
    Tween::scale(box, {3, 3, 1}, 0.5f);
    // Halfway, position x is 1 of 2, and scale x is 2, since the box starts at scale 1 and heads
    // for 3.
    frame(15);
    EXPECT_NEAR(box.localPosition().x, 1, 1e-3);
    EXPECT_NEAR(box.localScale().x, 2, 1e-3);
    frame(15);
    EXPECT_TRUE(box.localScale().approx({3, 3, 1}));
    EXPECT_TRUE(box.localPosition().approx({2, 0, 0}));
}

TEST_F(Tweens, ZeroSecondsSetsAtOnceStopsRunningAndFinishesInsideTheCall) {
    Tween::position(box, {6, 0, 0}, 1.0f, pingWhenDone());
    frame(10);
    // The running tween has brought x to about 1 by now, after 10 of its 60 frames. The new one
    // must write -1 and finish before it returns, with no frame in between.
    TweenHandle h = Tween::position(box, {-1, 0, 0}, 0, pingWhenDone());
    EXPECT_TRUE(box.localPosition().approx({-1, 0, 0}));
    EXPECT_FALSE(Tween::running(box, TweenKind::Position));
    // Both tweens carry the same finish call, yet there is one entry: the replaced tween must not
    // add its own.
    EXPECT_EQ(journal(), Journal{"box.Ping"});
    // A finish call attached to a tween that finished in its own call runs at once too.
    h.addFinishCall(ComponentRef(recorder), Name("OnClick"));
    EXPECT_EQ(journal(), (Journal{"box.Ping", "box.OnClick"}));
    // A first tween that had survived would need 50 more frames, so within these 60 it would pull
    // the box to x = 6 and add a third entry.
    frame(60);
    EXPECT_TRUE(box.localPosition().approx({-1, 0, 0}));
    EXPECT_EQ(journal().size(), 2u);
}

struct ClockCase {
    const char* name;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
    TweenClock clock;
    bool movesWhilePaused;
};

class TweenClocks : public Tweens, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClocks, PausedGameTime) {
    // A time scale of 0 holds game time still while frames go on adding real time.
    world().time().setTimeScale(0);
    TweenOptions o;
    o.clock = GetParam().clock;
    Tween::position(box, {1, 0, 0}, 0.5f, std::move(o));
    frame(30);
    // One flag settles both checks: a tween that moved has reached its target and stopped running,
    // while one that waited is still at the start and still running.
    EXPECT_EQ(box.localPosition().approx({1, 0, 0}), GetParam().movesWhilePaused);
    EXPECT_EQ(Tween::running(box, TweenKind::Position), !GetParam().movesWhilePaused);
}

INSTANTIATE_TEST_SUITE_P(Tweens, TweenClocks,
                         ::testing::Values(ClockCase{"RealTime", TweenClock::Real, true},
                                           ClockCase{"GameTime", TweenClock::Game, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Tweens, HaltLeavesValueAndSkipsFinish) {
    TweenHandle h = Tween::position(box, {6, 0, 0}, 0.5f, pingWhenDone());
    frame(15);
    EXPECT_TRUE(h.running());
    // The handle taken before the halt must report the change as well, so it follows the tween's
    // state and not a copy made at the start.
    Tween::halt(box, TweenKind::Position);
    EXPECT_FALSE(h.running());
    // Without the halt, 30 more frames would carry x from 3 to 6 and run the finish call.
    frame(30);
    EXPECT_NEAR(box.localPosition().x, 3, 1e-3);
    EXPECT_EQ(journal(), Journal{});
}

struct TurnCase {
    const char* name;
    // Angles in degrees about z. halfway lies on the shorter arc, which need not be the plain mean
    // of from and to.
    float from, to, halfway;
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class TweenTurns : public Tweens, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TweenTurns, RotationTakesTheShorterWay) {
    const TurnCase& c = GetParam();
    box.setLocalEulerAngles({0, 0, c.from});
    Tween::rotationZ(box, c.to, 0.5f);
    frame(15);
    EXPECT_TRUE(sameTurn(box.localRotation(), Quat::eulerZ(c.halfway))) << box.localEulerAngles().z;
    frame(15);
    // The cosine is 1 for any whole number of turns between the angles, so reading back 190 for a
    // target of -170 passes too.
    EXPECT_NEAR(std::cos((box.localEulerAngles().z - c.to) * kDegToRad), 1, 1e-4);
}

// From 170 to -170 is 20 degrees through 180, and from 10 to 350 is 20 degrees through 0. Plain
// interpolation of the numbers would be at 0 and 180 halfway, the opposite direction in both
// cases.
INSTANTIATE_TEST_SUITE_P(Tweens, TweenTurns,
                         ::testing::Values(TurnCase{"Minus90ToMinus1GoesUp", -90, -1, -45.5f},
                                           TurnCase{"AcrossHalfTurn", 170, -170, 180},
                                           TurnCase{"Plain", 0, 60, 30},
                                           TurnCase{"AcrossZero", 10, 350, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Tweens, FullTurnTweenTakesTheShorterWay) {
    box.setLocalEulerAngles({0, 0, -90});
    Tween::rotation(box, {0, 0, -1}, 0.5f);
    frame(15);
    EXPECT_TRUE(sameTurn(box.localRotation(), Quat::eulerZ(-45.5f)));
}

TEST_F(Tweens, DestroyedObjectsTweenVanishesWithoutFinish) {
    SceneObject& doomed = world().createObject("doomed");
    TweenOptions o;
    bool finished = false;
    // The lambda holds a reference to the local flag, which stays in scope for all the frames run
    // below.
    o.then = [&] { finished = true; };
    Tween::scale(doomed, {2, 2, 2}, 0.2f, std::move(o));
    // Two of the tween's 12 frames pass, so it is still running when its object is destroyed.
    frame(2);
    world().destroy(doomed);
    frame(30);
    EXPECT_FALSE(finished);
    EXPECT_EQ(Tween::runningCount(world()), 0u);
}

TEST_F(Tweens, ColourActsOnWidgetBeforeSpriteAndAlphaKeepsChannels) {
    auto* sprite = box.addComponent<SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    // The box has no widget yet, so the sprite renderer takes the alpha tween. Halfway from 1 to 0
    // its alpha is 0.5 and its green is unchanged.
    Tween::alpha(box, 0, 0.5f);
    frame(15);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3);
    EXPECT_NEAR(sprite->color.g, 0.4f, 1e-6);

    auto* widget = box.addComponent<UiSprite>();
    // Zero seconds writes the colour inside the call, so it can be compared exactly without
    // running a frame.
    Tween::color(box, {0, 0, 0, 1}, 0);
    EXPECT_EQ(widget->color, (Color{0, 0, 0, 1}));
    // The widget took it; the sprite renderer's alpha tween was not touched by it.
    EXPECT_NEAR(sprite->color.r, 0.2f, 1e-6);
}

TEST_F(Tweens, ScaleTweenFreezesSpriteRastersUntilItEnds) {
    // The sprite sits on a child of the tweened box, so freezing has to reach down the hierarchy
    // and not just the tweened object.
    SceneObject& child = world().createObject("child", &box);
    auto* sprite = child.addComponent<SpriteRenderer>();
    Tween::scale(box, {2, 2, 1}, 0.1f);
    frame();
    EXPECT_TRUE(sprite->rasterFrozen);
    // With the frame above this makes 7, one more than the 6 frames that 0.1 s takes.
    frame(6);
    EXPECT_FALSE(sprite->rasterFrozen);
}

// Prepared tween components.

class PreparedTweens : public Tweens {};

TEST_F(PreparedTweens, AddedByCodeWaitsUntilEnabledAndFinishesOnce) {
    auto* t = TweenPosition::add(box, {0, 790, 0}, {0, 240, 0}, 0.3f);
    t->onFinished.add(ComponentRef(recorder), Name("Ping"));
    // The box stays at the origin: adding the component must not write its start value of y = 790
    // either.
    frame(30);
    EXPECT_FALSE(t->enabled());
    EXPECT_TRUE(box.localPosition().approx({}));

    t->setEnabled(true);
    // 9 frames are 0.15 s, half of 0.3 s, and (790 + 240) / 2 is 515.
    frame(9);
    EXPECT_NEAR(box.localPosition().y, 515, 1e-2);
    frame(9);
    EXPECT_TRUE(box.localPosition().approx({0, 240, 0}));
    EXPECT_FALSE(t->enabled());
    frame(30);
    EXPECT_EQ(journal(), Journal{"box.Ping"});
}

TEST_F(PreparedTweens, DisablingStopsWhereItIs) {
    auto* t = TweenScale::add(box, {1, 1, 1}, {3, 3, 3}, 1);
    t->setEnabled(true);
    frame(30);
    t->setEnabled(false);
    frame(30);
    EXPECT_NEAR(box.localScale().x, 2, 1e-3);
    // Enabling again goes on from scale 2, so the second half second reaches 3. Starting over
    // would reach only 2.
    t->setEnabled(true);
    frame(30);
    EXPECT_TRUE(box.localScale().approx({3, 3, 3}));
}

TEST_F(PreparedTweens, PlaysBackwardFromItsEnd) {
    auto* open = TweenPosition::add(box, {0, 790, 0}, {0, 240, 0}, 0.3f);
    open->play(true);
    frame(18);
    EXPECT_TRUE(box.localPosition().approx({0, 240, 0}));
    // Backward play starts at the end value and needs the full 0.3 s to return, so it passes 515
    // after 9 frames.
    open->play(false);
    frame(9);
    EXPECT_NEAR(box.localPosition().y, 515, 1e-2);
    frame(9);
    EXPECT_TRUE(box.localPosition().approx({0, 790, 0}));
    // Played forward again from its end, it starts over.
    open->play(true);
    frame(18);
    EXPECT_TRUE(box.localPosition().approx({0, 240, 0}));
}

TEST_F(PreparedTweens, GameTimeTweenWaitsWhilePausedAndRealTimeRuns) {
    world().time().setTimeScale(0);
    // ignoreTimeScale is left at its default here, which lets the tween run on real time. The
    // widget is added after the tween, so the tween has to find it later.
    auto* real = TweenAlpha::add(box, 1, 0, 0.5f);
    box.addComponent<UiSprite>();
    real->setEnabled(true);
    SceneObject& other = world().createObject("other");
    auto* game = TweenPosition::add(other, {}, {1, 0, 0}, 0.5f);
    game->ignoreTimeScale = false;
    game->setEnabled(true);
    frame(30);
    EXPECT_NEAR(box.getComponent<UiSprite>()->color.a, 0, 1e-4);
    EXPECT_TRUE(game->enabled());
    EXPECT_TRUE(other.localPosition().approx({}));
}

TEST_F(PreparedTweens, BeginFindsOrAddsAndStarts) {
    auto* first = Tweener::begin<TweenRotation>(box, 0.5f);
    ASSERT_NE(first, nullptr);
    // begin() has already enabled the tween, so the target is set before the first frame steps it.
    first->to = {0, 0, 90};
    EXPECT_TRUE(first->enabled());
    frame(15);
    EXPECT_NEAR(first->factor(), 0.5f, 1e-3);
    // Calling begin() on an object that has the component reuses it, takes the new duration and
    // puts the factor back from 0.5 to 0.
    auto* again = Tweener::begin<TweenRotation>(box, 1.0f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(box.getComponents<TweenRotation>().size(), 1u);
    EXPECT_FLOAT_EQ(again->duration, 1.0f);
    EXPECT_EQ(again->factor(), 0);
}

TEST_F(PreparedTweens, ResetShowsStartValue) {
    auto* t = TweenPosition::add(box, {1, 2, 3}, {4, 5, 6}, 0.2f);
    t->play(true);
    frame(20);
    // The tween ended at (4, 5, 6) after 12 frames. reset() must write the start value itself, as
    // no frame follows.
    t->reset();
    EXPECT_TRUE(box.localPosition().approx({1, 2, 3}));
    EXPECT_EQ(t->factor(), 0);
}

TEST_F(PreparedTweens, LoopNeverFinishes) {
    auto* t = TweenScale::add(box, {1, 1, 1}, {2, 2, 2}, 0.25f);
    t->style = Tweener::Style::PingPong;
    t->onFinished.add(ComponentRef(recorder), Name("Ping"));
    t->setEnabled(true);
    frame(20);
    EXPECT_TRUE(t->enabled());
    // 20 frames are 1/3 s: 0.25 s up to scale 2, then about 0.083 s back down, which leaves 1 +
    // 0.167 / 0.25, or about 1.667.
    EXPECT_NEAR(box.localScale().x, 1.0f + (0.25f - (20.0f / 60 - 0.25f)) / 0.25f, 1e-3);
    frame(100);
    EXPECT_EQ(journal(), Journal{});
}

}  // namespace
}  // namespace lk::uitest
