// Named messages and event delegates: who hears them, with what, and what goes wrong.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/core/test_components.h"

namespace lk::testing {
namespace {

// Sends named messages to an object and fires event lists, then compares what the components wrote
// into the journal and how many errors were logged. The fixture supplies a box with one Listener
// and an empty journal; the table adds a Recorder, so a message may have two receivers. Messages
// skip inactive objects and disabled components, whereas event delegates call their target even
// when its object is inactive.
class Messages : public WorldTest {
protected:
    Messages() {
        box.addComponent<Listener>();
        journal().clear();
    }
    // Member initializers run before the constructor body, so the box exists when the Listener is
    // added to it.
    SceneObject& box = world.createObject("Box");
};

struct MessageCase {
    const char* name;
    const char* message;
    MessageArg arg;
    bool required;
    std::vector<std::string> heard;
    // The exact number of error lines; the fixture clears the log before each case.
    std::size_t errors;
};

class MessageTable : public Messages, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageTable, DeliversByTheArgumentRules) {
    const MessageCase& c = GetParam();
    box.addComponent<Recorder>();
    // Drops the Recorder's onCreate and onEnable notes, leaving only what the message causes.
    journal().clear();
    box.callNamed(c.message, c.arg, c.required);
    EXPECT_EQ(journal(), c.heard);
    EXPECT_EQ(log::errorCount(), c.errors);
}

// "Ping" is heard twice because both Listener and Recorder register it, while "Touch" and "Count"
// are registered by Recorder alone. A Vec2 sent to the int parameter of Count skips the call and
// logs one error.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageTable,
    ::testing::Values(
        MessageCase{"WithArgument", "Touch", Vec2{3, 4}, false, {"Box.Touch(3,4)"}, 0},
        MessageCase{"ArgumentDroppedForNoParameter",
                    "Ping",
                    Vec2{3, 4},
                    false,
                    {"Box.Ping", "Box.Ping"},
                    0},
        MessageCase{"NoArgument", "Ping", {}, false, {"Box.Ping", "Box.Ping"}, 0},
        MessageCase{"NoReceiverIsNoError", "Nobody", {}, false, {}, 0},
        MessageCase{"RequiredReceiverMissingIsOneError", "onOpenDoor", {}, true, {}, 1},
        MessageCase{"WrongArgumentKindSkipsWithError", "Count", Vec2{1, 1}, false, {}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Messages, MissingRequiredReceiverNamesMessageAndObject) {
    box.callNamed("onOpenDoor", {}, true);
    EXPECT_TRUE(log::contains("Message \"onOpenDoor\" has no receiver on \"Box\""));
}

TEST_F(Messages, DerivedAnswerReplacesBaseAndInheritedAnswerStillRuns) {
    SceneObject& o = world.createObject("Loud");
    o.addComponent<LoudRecorder>();
    journal().clear();
    o.callNamed("Ping");
    o.callNamed("Touch", Vec2{1, 2});
    EXPECT_EQ(journal(), (std::vector<std::string>{"Loud.LoudPing", "Loud.Touch(1,2)"}));
}

TEST_F(Messages, InactiveObjectsAndDisabledComponentsHearNothing) {
    auto* second = box.addComponent<Listener>();
    second->setEnabled(false);
    journal().clear();
    box.callNamed("Ping");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Box.Ping"}));

    journal().clear();
    box.setActive(false);
    // Even a required message logs no error here: being inactive is not treated as lacking a
    // receiver.
    box.callNamed("Ping", {}, true);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(log::errorCount(), 0u);
}

TEST_F(Messages, ReceiverHidingItsObjectMidSendDoesNotStopTheOthers) {
    SceneObject& o = world.createObject("Item");
    o.addComponent<Recorder>();
    o.addComponent<Recorder>();
    journal().clear();
    // The receivers are fixed when the send starts, so the second still hears "Hide".
    o.callNamed("Hide");
    // The first Hide deactivates the object, so both Recorders write onDisable before that call
    // returns. The second Hide finds the object already inactive and causes no further onDisable.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Item.Hide", "Item.onDisable", "Item.onDisable",
                                                   "Item.Hide"}));
    journal().clear();
    o.callNamed("Ping");
    EXPECT_TRUE(journal().empty());
}

TEST_F(Messages, DelegatesRunInOrderOverASnapshotAndReachInactiveTargets) {
    SceneObject& a = world.createObject("A");
    SceneObject& b = world.createObject("B");
    auto* owner = a.addComponent<Recorder>();
    auto* target = b.addComponent<Recorder>();
    b.setActive(false);
    owner->events.add(target, "Count", 7);
    owner->events.add(target, "Ping");
    owner->events.add(owner, "Count", 1);
    journal().clear();
    owner->events.invoke();
    EXPECT_EQ(journal(), (std::vector<std::string>{"B.Count(7)", "B.Ping", "A.Count(1)"}));

    // b is only marked, as no frame follows, but its two delegates are already skipped without an
    // error and the owner's own call still runs.
    world.destroy(b);
    journal().clear();
    owner->events.invoke();
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Count(1)"}));
    EXPECT_EQ(log::errorCount(), 0u);
}

TEST_F(Messages, DelegateToAMissingOperationIsOneError) {
    auto* r = box.addComponent<Recorder>();
    r->events.add(r, "Nope");
    r->events.invoke();
    // Adding the delegate is accepted; the unknown name is reported when the list is invoked.
    EXPECT_EQ(log::errorCount(), 1u);
    EXPECT_TRUE(log::contains("\"Nope\""));
}

}  // namespace
}  // namespace lk::testing
