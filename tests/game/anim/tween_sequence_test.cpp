// The tween sequence: its tweens in turn, its one finish report, and the ways it stops short.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/tweener.h"
#include "game/anim/tween_sequence.h"
#include "tests/game/anim/anim_fixture.h"

namespace lk::animtest {
namespace {

// Three objects "a", "b" and "c", each with a one-shot slide from x 0 to x 1 set in the scene
// (enabled, as scene data leaves it), and a sequence over them that counts its finishes.
class SequenceTest : public AnimTest {
public:
    // `edit` may change the tweens and the list before the objects wake.
    void build(std::vector<float> durations,
               const std::function<void(SequenceTest&)>& edit = nullptr) {
        // Holds back waking until everything is wired. Without the batch the sequence would wake
        // with an empty list and the tweens would be running before `edit` could change them.
        world.beginActivationBatch();
        const char* names[] = {"a", "b", "c"};
        for (std::size_t i = 0; i < 3; ++i) {
            SceneObject& o = world.createObject(names[i]);
            auto* tween = o.addComponent<TweenPosition>();
            tween->to = Vec3(1, 0, 0);
            // Read without a bounds check, so callers must pass three durations.
            tween->duration = durations[i];
            tweens.push_back(tween);
        }
        SceneObject& holder = world.createObject("sequence");
        sequence = holder.addComponent<TweenSequence>();
        // The list order is the playing order: a, b, c.
        for (TweenPosition* t : tweens) sequence->tweeners.emplace_back(t);
        finishes = holder.addComponent<CallCounter>();
        // The counter is called by name through the event, as a listener set in the scene would
        // be.
        sequence->onFinished.add(ComponentRef(finishes), Name("count"));
        // Runs last, so it sees the finished list and the listener and can replace any of them.
        if (edit) edit(*this);
        world.endActivationBatch();
    }
    // Which tweens are switched on, in list order. A tween goes off when its slide ends, so this
    // tells which one is playing.
    std::vector<bool> enabledNow() const {
        std::vector<bool> on;
        for (TweenPosition* t : tweens) on.push_back(t->enabled());
        return on;
    }
    // How far the slides have come: 0 is the start and 1 the end.
    std::vector<float> xs() const {
        std::vector<float> out;
        for (TweenPosition* t : tweens) out.push_back(t->object().localPosition().x);
        return out;
    }

    std::vector<TweenPosition*> tweens;
    TweenSequence* sequence = nullptr;
    CallCounter* finishes = nullptr;
};

TEST_F(SequenceTest, PlaysItsTweensStrictlyOneAfterAnotherAndReportsTheFinishOnce) {
    build({0.2f, 0.3f, 0.1f});
    // The scene leaves all three enabled. By the time build returns, before any frame, the
    // sequence must have switched off b and c and left a running.
    EXPECT_EQ(enabledNow(), (std::vector<bool>{true, false, false}));

    std::vector<int> startOrder;
    // The frame limit ends the loop even if the sequence never switches itself off; the checks
    // below then fail instead of the test hanging.
    for (int f = 0; f < 60 && sequence->enabled(); ++f) {
        frame();
        std::vector<bool> on = enabledNow();
        int playing = 0;
        for (std::size_t i = 0; i < on.size(); ++i) {
            if (!on[i]) continue;
            ++playing;
            // Notes a tween once for its whole run, not once a frame. A tween started a second
            // time after another would show up too, for example as 0, 1, 0.
            if (startOrder.empty() || startOrder.back() != static_cast<int>(i)) {
                startOrder.push_back(static_cast<int>(i));
                // The one before has reached its end when the next one starts.
                if (i > 0) {
                    EXPECT_FLOAT_EQ(xs()[i - 1], 1.0f) << "tween " << i;
                }
            }
        }
        EXPECT_LE(playing, 1) << "frame " << f;
        // A frame with nothing playing is allowed once the finish has been reported, so there may
        // be no idle frame between two tweens.
        if (playing == 0) {
            EXPECT_EQ(finishes->calls, 1) << "frame " << f;
        }
    }
    EXPECT_EQ(startOrder, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(xs(), (std::vector<float>{1, 1, 1}));
    EXPECT_FALSE(sequence->enabled());
    // Time for a second report to arrive, if the sequence were to send one.
    wait(1);
    EXPECT_EQ(finishes->calls, 1);
}

// One way for a sequence not to finish. `moved` says for a, b and c whether the object has left
// its start by the end; either step may be null.
struct ShortCase {
    const char* name;
    std::function<void(SequenceTest&)> before;  // before the objects wake
    std::function<void(SequenceTest&)> after;   // once they are awake
    std::vector<bool> moved;
    friend void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }
};

class SequenceStopsShort : public SequenceTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(SequenceStopsShort, AndNeverReportsAFinish) {
    const ShortCase& c = GetParam();
    // All three slides take 0.6 s together, so after the 1.5 s below a missing finish is not
    // merely a late one.
    build({0.2f, 0.2f, 0.2f}, c.before);
    if (c.after) c.after(*this);
    wait(1.5);
    std::vector<bool> moved;
    // Any distance counts, because a looping slide can be caught anywhere between its ends.
    for (float x : xs()) moved.push_back(x > 0);
    EXPECT_EQ(moved, c.moved);
    EXPECT_EQ(finishes->calls, 0);
}

INSTANTIATE_TEST_SUITE_P(TweenSequence, SequenceStopsShort,
                         ::testing::Values(ShortCase{"EmptyListDoesNothing",
                                                     [](SequenceTest& rig) {
                                                         rig.sequence->tweeners.clear();
                                                         // Without a sequence over them the slides
                                                         // would play as the scene set them.
                                                         for (TweenPosition* tween : rig.tweens)
                                                             tween->setEnabled(false);
                                                     },
                                                     nullptr,
                                                     {false, false, false}},
                                           ShortCase{"EmptyEntryStopsThere",
                                                     [](SequenceTest& rig) {
                                                         // With its entry empty, b is no longer the
                                                         // sequence's to hold back, so it is switched off by
                                                         // hand. c keeps its place in the list and must stay
                                                         // still because the sequence never gets past the
                                                         // gap.
                                                         rig.sequence->tweeners[1] = nullptr;
                                                         rig.tweens[1]->setEnabled(false);
                                                     },
                                                     nullptr,
                                                     {true, false, false}},
                                           ShortCase{"LoopingTweenHoldsItThere",
                                                     [](SequenceTest& rig) {
                                                         // A looping tween has no end to wait for, so b and c
                                                         // never get their turn.
                                                         rig.tweens[0]->style =
                                                             Tweener::Style::Loop;
                                                     },
                                                     nullptr,
                                                     {true, false, false}},
                                           ShortCase{
                                               "TweenAddedAfterCreationPlaysButDoesNotAdvance",
                                               [](SequenceTest& rig) {
                                                   // Wakes with just a in its list. b and c are outside
                                                   // it at that moment, so they are switched off by
                                                   // hand to keep them from sliding on their own.
                                                   rig.sequence->tweeners.resize(1);
                                                   rig.tweens[1]->setEnabled(false);
                                                   rig.tweens[2]->setEnabled(false);
                                               },
                                               [](SequenceTest& rig) {
                                                   // Added once the sequence is awake. a hands over to
                                                   // b, which plays, but the end of b starts nothing: c
                                                   // stays at 0 and no finish is reported.
                                                   rig.sequence->addTweener(rig.tweens[1]);
                                                   rig.sequence->addTweener(rig.tweens[2]);
                                               },
                                               {true, true, false}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SequenceTest, DisablingStopsItsTweensAndEnablingStartsAgainFromTheFirst) {
    build({0.2f, 0.3f, 0.1f});
    // a takes 0.2 s, so b is now about 0.1 s into its 0.3 s.
    wait(0.3);
    ASSERT_TRUE(tweens[1]->enabled());
    sequence->setEnabled(false);
    EXPECT_EQ(enabledNow(), (std::vector<bool>{false, false, false}));
    // Somewhere between the ends. It has to be exactly the same after half a second, which shows
    // that b was stopped and not only skipped over.
    float stoppedAt = xs()[1];
    wait(0.5);
    EXPECT_EQ(xs()[1], stoppedAt);

    sequence->setEnabled(true);
    // Back to a, although b was the one interrupted.
    EXPECT_EQ(enabledNow(), (std::vector<bool>{true, false, false}));
    // The full list takes 0.6 s, so one second covers a whole run and the single finish counted is
    // that of the restart; the interrupted run reported none.
    wait(1);
    EXPECT_EQ(finishes->calls, 1);

    // Once finished, enabling it plays the whole list again.
    sequence->setEnabled(true);
    // A sequence that has run to its end switches itself off, which is why enabling it is a change
    // that starts it again.
    EXPECT_EQ(enabledNow(), (std::vector<bool>{true, false, false}));
    wait(1);
    EXPECT_EQ(finishes->calls, 2);
    EXPECT_EQ(xs(), (std::vector<float>{1, 1, 1}));
}

TEST_F(SequenceTest, BeginStartsTheSequenceAndResetPutsItsTweensBack) {
    // Switched off before waking, with its tweens still enabled by the scene. They must not slide
    // by themselves during the 30 frames.
    build({0.2f, 0.2f, 0.2f}, [](SequenceTest& rig) { rig.sequence->setEnabled(false); });
    frames(30);
    EXPECT_EQ(xs(), (std::vector<float>{0, 0, 0}));

    // Begin returns the sequence already on the object instead of adding another, sets its
    // duration and enables it.
    EXPECT_EQ(TweenSequence::Begin(sequence->object(), 2), sequence);
    EXPECT_TRUE(sequence->enabled());
    EXPECT_FLOAT_EQ(sequence->duration, 2);
    // Although the sequence's duration is 2, its tweens keep their own 0.2 s, so everything is
    // over within a second.
    wait(1);
    EXPECT_EQ(finishes->calls, 1);

    sequence->resetTweeners();
    EXPECT_EQ(xs(), (std::vector<float>{0, 0, 0}));
}

TEST_F(AnimTest, ACopiedSequencePlaysEachOfItsOwnTweensOnce) {
    world.beginActivationBatch();
    SceneObject& original = world.createObject("drawer");
    auto* sequence = original.addComponent<TweenSequence>();
    for (const char* name : {"a", "b", "c"}) {
        // The tweens sit on children of the sequence's object, so copying that object copies them
        // along with the list that refers to them.
        auto* tween = world.createObject(name, &original).addComponent<TweenPosition>();
        tween->to = Vec3(1, 0, 0);
        tween->duration = 0.2f;
        sequence->tweeners.emplace_back(tween);
    }
    world.endActivationBatch();
    // Stopped before copying, so the movement checked below is not left over from a run of the
    // original.
    sequence->setEnabled(false);
    frame();

    SceneObject& copy = world.copyObject(original);
    auto* copied = copy.getComponent<TweenSequence>();
    ASSERT_NE(copied, sequence);
    auto* finishes = copy.addComponent<CallCounter>();
    copied->onFinished.add(ComponentRef(finishes), Name("count"));
    // Off and on again starts the copy from its first tween, whatever state it was copied in, with
    // the finish counter already attached.
    copied->setEnabled(false);
    copied->setEnabled(true);
    wait(1);
    // If the copied list still pointed at the original's tweens, these children would stay at x 0.
    for (SceneObject* child : copy.children()) {
        EXPECT_FLOAT_EQ(child->localPosition().x, 1.0f) << child->name();
    }
    // A copy that held its tweens or its wiring twice could report more than one finish.
    EXPECT_EQ(finishes->calls, 1);
}

}  // namespace
}  // namespace lk::animtest
