// The frame steps' walks over components: all of them, or only some kinds.
#include <gtest/gtest.h>

#include "tests/engine/core/test_components.h"

namespace lk::testing {
namespace {

// Checks which components a walk over the world visits, in what order, and what happens when a
// visit walks again or adds objects. The helper turns a walk by kind into a list of names, so a
// single comparison covers choice, order and repeats. Each test builds its objects first, as their
// creation order is the order expected back.
class ComponentWalks : public WorldTest {
protected:
    std::vector<std::string> namesVisitedOf(std::initializer_list<const TypeInfo*> types) {
        std::vector<std::string> names;
        world.forEachActiveComponentOf(types, [&](Component& c) {
            // Uses the component's actual kind, so a LoudRecorder found by asking for Recorder
            // still shows as LoudRecorder.
            names.push_back(c.object().name() + ":" + c.type().name());
        });
        return names;
    }
};

TEST_F(ComponentWalks, OfKindsVisitsThemAndTheirDerivedKindsInCreationOrderOnce) {
    world.createObject("A").addComponent<Recorder>();
    world.createObject("B").addComponent<Listener>();
    world.createObject("C").addComponent<LoudRecorder>();
    SceneObject& d = world.createObject("D");
    // Added before the Recorder, so D's two components must come back in this order even when
    // Recorder is asked for first.
    d.addComponent<Listener>();
    d.addComponent<Recorder>();

    const TypeInfo& recorder = TypeRegistry::of<Recorder>();
    const TypeInfo& listener = TypeRegistry::of<Listener>();
    const TypeInfo& loud = TypeRegistry::of<LoudRecorder>();
    EXPECT_EQ(namesVisitedOf({&recorder}),
              (std::vector<std::string>{"A:Recorder", "C:LoudRecorder", "D:Recorder"}));
    EXPECT_EQ(namesVisitedOf({&recorder, &listener}),
              (std::vector<std::string>{"A:Recorder", "B:Listener", "C:LoudRecorder", "D:Listener",
                                        "D:Recorder"}));
    // C matches both kinds asked for yet appears once, and naming the derived kind first does not
    // move it ahead of A.
    EXPECT_EQ(namesVisitedOf({&loud, &recorder}),
              (std::vector<std::string>{"A:Recorder", "C:LoudRecorder", "D:Recorder"}));
}

TEST_F(ComponentWalks, OfKindsLeavesOutDisabledInactiveAndDestroyedOnes) {
    world.createObject("Shown").addComponent<Listener>();
    world.createObject("Off").addComponent<Listener>()->setEnabled(false);
    SceneObject& hidden = world.createObject("Hidden");
    hidden.addComponent<Listener>();
    hidden.setActive(false);
    SceneObject& gone = world.createObject("Gone");
    gone.addComponent<Listener>();
    // The walk follows with no frame step between, so a destroyed object has to drop out of walks
    // at once.
    world.destroy(gone);

    EXPECT_EQ(namesVisitedOf({&TypeRegistry::of<Listener>()}),
              (std::vector<std::string>{"Shown:Listener"}));
}

TEST_F(ComponentWalks, AVisitMayWalkAgainAndWhatItAddsWaitsForTheNextWalk) {
    world.createObject("A").addComponent<Listener>();
    world.createObject("B").addComponent<Listener>();
    std::vector<std::string> visits;
    world.forEachActiveComponent([&](Component& outer) {
        visits.push_back(outer.object().name());
        world.forEachActiveComponentOf({&TypeRegistry::of<Listener>()}, [&](Component& inner) {
            visits.push_back(outer.object().name() + "/" + inner.object().name());
        });
        // Runs after A's inner walk. The outer walk, already under way, leaves New out, while B's
        // inner walk starts later and finds it: hence "B/New" but no "New".
        if (outer.object().name() == "A") world.createObject("New").addComponent<Listener>();
    });
    EXPECT_EQ(visits, (std::vector<std::string>{"A", "A/A", "A/B", "B", "B/A", "B/B", "B/New"}));
}

}  // namespace
}  // namespace lk::testing
