// Frame routines: waits in game and real time, single frames, and when routines stop.
#include <gtest/gtest.h>

#include "tests/engine/core/test_components.h"

namespace lk::testing {
namespace {

// Starts coroutines on a Waiter component and reads from the journal in which frame each one went
// on. A routine runs inside startRoutine up to its first wait and is later resumed by the routine
// step of frame(). Expected entries carry frame numbers, which the fixture's at() computes
// relative to the current frame.
class Waiter : public Component {
public:
    static constexpr const char* kTypeName = "Waiter";
    static void describe(TypeBuilder<Waiter>& t) { t.base<Component>(); }

    Routine gameWait(double s) {
        note(*this, "before");
        co_await waitSeconds(s);
        note(*this, "after@" + std::to_string(world().time().frameCount()));
    }
    // Writes nothing before the wait, so a journal shows only the end of a real-time wait.
    Routine realWait(double s) {
        co_await waitRealSeconds(s);
        note(*this, "real@" + std::to_string(world().time().frameCount()));
    }
    Routine everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            note(*this, "tick@" + std::to_string(world().time().frameCount()));
            // The wait follows the note, so the first tick falls in the starting frame and each
            // later one a frame further on.
            co_await nextFrame();
        }
    }
};

class Routines : public WorldTest {
protected:
    Routines() {
        waiter = world.createObject("W").addComponent<Waiter>();
        // Lets the new component get past its first frame, so that the tests count from a settled
        // state.
        frame();
        journal().clear();
    }
    std::string at(long long framesFromNow) {
        return std::to_string(world.time().frameCount() + framesFromNow);
    }
    Waiter* waiter = nullptr;
};

TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenResumeInGameTime) {
    // Computed before any frame runs, since at() counts from the present frame: 0.5 s at 1/60 s
    // per frame is 30 frames.
    std::string due = at(30);
    waiter->startRoutine(waiter->gameWait(0.5));
    EXPECT_EQ(journal(), (std::vector<std::string>{"W.before"}));
    frames(40);
    EXPECT_EQ(journal(), (std::vector<std::string>{"W.before", "W.after@" + due}));
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

TEST_F(Routines, RealTimeWaitRunsOnWhilePaused) {
    world.time().setTimeScale(0);
    std::string due = at(30);
    waiter->startRoutine(waiter->realWait(0.5));
    waiter->startRoutine(waiter->gameWait(0.5));
    frames(60);
    // Both waits last 0.5 s, but game time stands still at scale 0, so gameWait has written only
    // its first note after 60 frames.
    EXPECT_EQ(journal(), (std::vector<std::string>{"W.before", "W.real@" + due}));
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    waiter->startRoutine(waiter->everyFrame(3));
    frames(5);
    // Seen after five frames, the starting frame is at(-5); the ticks follow at -5, -4 and -3, and
    // the remaining frames add none.
    EXPECT_EQ(journal(), (std::vector<std::string>{"W.tick@" + at(-5), "W.tick@" + at(-4),
                                                   "W.tick@" + at(-3)}));
}

TEST_F(Routines, StopAllOfAnotherComponentAndStopOne) {
    auto* other = world.createObject("O").addComponent<Waiter>();
    other->startRoutine(other->gameWait(0.1));
    RoutineId mine = waiter->startRoutine(waiter->gameWait(0.1));
    other->stopAllRoutines();
    waiter->stopRoutine(mine);
    frames(20);
    // Each routine had already run up to its wait when it was stopped, so only the "before" notes
    // remain.
    EXPECT_EQ(journal(), (std::vector<std::string>{"O.before", "W.before"}));
}

TEST_F(Routines, DeactivatedObjectsRoutineNeverResumes) {
    waiter->startRoutine(waiter->gameWait(0.1));
    waiter->object().setActive(false);
    frames(3);
    // Activating the object again does not revive the routine that its deactivation ended.
    waiter->object().setActive(true);
    frames(20);
    EXPECT_EQ(journal(), (std::vector<std::string>{"W.before"}));
    // Starting one on an inactive object does nothing at all.
    waiter->object().setActive(false);
    waiter->startRoutine(waiter->gameWait(0.1));
    // A routine that had started would have added a second "W.before" at once.
    EXPECT_EQ(journal().size(), 1u);
}

TEST_F(Routines, DestroyedComponentsRoutineEnds) {
    waiter->startRoutine(waiter->gameWait(0.1));
    // Destroys the component alone; its object W stays, and the routine still ends with its owner.
    world.destroy(*waiter);
    frames(20);
    EXPECT_EQ(journal(), (std::vector<std::string>{"W.before"}));
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

}  // namespace
}  // namespace lk::testing
