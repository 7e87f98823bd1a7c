// Delayed calls: game-time due times, ordering, time scale and cancellation.
#include <gtest/gtest.h>

#include "tests/engine/core/test_components.h"

namespace lk::testing {
namespace {

class Rescheduler : public Component {
public:
    static constexpr const char* kTypeName = "Rescheduler";
    static void describe(TypeBuilder<Rescheduler>& t) {
        t.base<Component>().method("Again", &Rescheduler::Again);
    }
    void Again() {
        ++count;
        invoke("Again", 0);
    }
    int count = 0;
};

class DelayedCalls : public WorldTest {
protected:
    DelayedCalls() {
        a = world.createObject("A").addComponent<Listener>();
        b = world.createObject("B").addComponent<Listener>();
        frame();
        journal().clear();
    }
    Listener* a = nullptr;
    Listener* b = nullptr;
};

TEST_F(DelayedCalls, SameDueTimeRunsInScheduleOrderAcrossComponents) {
    b->invoke("Ping", 0.5);
    a->invoke("Ping", 0.5);
    b->invoke("Later", 0.5);
    frames(40);
    ASSERT_EQ(journal().size(), 3u);
    EXPECT_EQ(journal()[0], "B.Ping");
    EXPECT_EQ(journal()[1], "A.Ping");
    EXPECT_EQ(journal()[2].substr(0, 8), "B.Later@");
}

TEST_F(DelayedCalls, HalfASecondIsDueThirtyFramesLater) {
    long long scheduledIn = world.time().frameCount();
    a->invoke("Later", 0.5);
    frames(40);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Later@" + std::to_string(scheduledIn + 30)}));
}

// Code names its own operations by member function; the call runs under the name the class
// registered, inherited answers and a derived class's replacement included.
TEST_F(DelayedCalls, NamedByMemberFunctionRunUnderTheRegisteredName) {
    b->invoke(&Listener::Ping, 0.2);
    a->invoke(&Listener::Ping, 0.1);
    frames(30);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Ping", "B.Ping"}));
    const TypeInfo& loud = TypeRegistry::of<LoudRecorder>();
    EXPECT_EQ(loud.methodName(&Recorder::Hide), Name("Hide"));
    EXPECT_EQ(loud.methodName(&LoudRecorder::Ping), Name("Ping"));
    // The base's Ping is replaced in the derived table, and the base knows no derived answer.
    EXPECT_TRUE(loud.methodName(&Recorder::Ping).empty());
    EXPECT_TRUE(TypeRegistry::of<Recorder>().methodName(&LoudRecorder::Ping).empty());
}

TEST_F(DelayedCalls, StandStillAtTimeScaleZeroAndResume) {
    a->invoke("Ping", 0.2);
    world.time().setTimeScale(0);
    frames(120);
    EXPECT_TRUE(journal().empty());
    world.time().setTimeScale(1);
    frames(13);
    EXPECT_EQ(journal().size(), 1u);
}

TEST_F(DelayedCalls, CancelAllFromInsideADelayedCall) {
    a->invoke("CancelAll", 0.1);
    a->invoke("Ping", 0.1);
    a->invoke("Ping", 0.3);
    b->invoke("Ping", 0.3);
    frames(30);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.CancelAll", "B.Ping"}));
}

TEST_F(DelayedCalls, RunOnInactiveObjectsAndDieWithTheirComponent) {
    a->invoke("Ping", 0.1);
    a->object().setActive(false);
    b->invoke("Ping", 0.1);
    world.destroy(b->object());
    frames(10);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Ping"}));
}

TEST_F(DelayedCalls, ScheduledAndDueDuringThePhaseWaitsForTheNextFrame) {
    a->invoke("Later", 0);
    frame();
    ASSERT_EQ(journal().size(), 1u);
    // A zero delay scheduled from a delayed call itself runs one frame later, not at once.
    auto* r = world.createObject("R").addComponent<Rescheduler>();
    r->invoke("Again", 0);
    frames(3);
    EXPECT_EQ(r->count, 3);
}

TEST_F(DelayedCalls, UnknownOperationIsOneErrorLine) {
    a->invoke("Missing", 0);
    frame();
    EXPECT_EQ(log::errorCount(), 1u);
    EXPECT_TRUE(log::contains("\"Missing\""));
}

}  // namespace
}  // namespace lk::testing
