// Lifecycle moments, activity, transforms, handles, copies and lookups.
#include <gtest/gtest.h>

#include "tests/engine/core/test_components.h"

namespace lk::testing {
namespace {

// Steps a world frame by frame and compares the journal that Recorder components write with the
// exact sequence of moments expected. The journal is one list shared by the whole program, so the
// fixture empties it first, and tests empty it again to drop the notes of their own setup.
// Creation and activation write their notes at once, while start, update and destruction wait for
// the matching step of frame(). The remaining tests check handles, parent and child transforms,
// subtree copies, lookups and a handler that throws.
class Thrower : public Component {
public:
    static constexpr const char* kTypeName = "Thrower";
    static void describe(TypeBuilder<Thrower>& t) { t.base<Component>(); }

protected:
    void update() override { throw std::runtime_error("boom"); }
};

class Lifecycle : public WorldTest {
protected:
    Lifecycle() { journal().clear(); }
};

TEST_F(Lifecycle, MomentsRunInOrderAcrossFrames) {
    SceneObject& o = world.createObject("O");
    o.addComponent<Recorder>();
    EXPECT_EQ(journal(), (Journal{"O.onCreate", "O.onEnable"}));
    frame();
    frame();
    // The first frame runs start and then update; the second adds only an update, because start is
    // not repeated.
    EXPECT_EQ(journal(), (Journal{"O.onCreate", "O.onEnable", "O.start", "O.update", "O.update"}));
    journal().clear();
    world.destroy(o);
    EXPECT_TRUE(journal().empty());  // Marked now, told at the frame's destruction step.
    frame();
    EXPECT_EQ(journal(), (Journal{"O.onDisable", "O.onDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnFirstActivationOnly) {
    SceneObject& parent = world.createObject("P");
    parent.setActive(false);
    SceneObject& child = world.createObject("C", &parent);
    child.addComponent<Recorder>();
    frames(2);
    EXPECT_TRUE(journal().empty());
    // Activating the parent wakes the child inside this call; no frame is needed for onCreate and
    // onEnable.
    parent.setActive(true);
    EXPECT_EQ(journal(), (Journal{"C.onCreate", "C.onEnable"}));
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal(), (Journal{"C.onCreate", "C.onEnable", "C.onDisable", "C.onEnable"}));
    // activeSelf is the child's own flag, which the parent's switching off and on did not touch.
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
    SceneObject& o = world.createObject("O");
    // The object is switched off before the component is added, so that the component can be
    // disabled before its first moment runs. Otherwise addComponent would already have written
    // onEnable.
    o.setActive(false);
    auto* r = o.addComponent<Recorder>();
    r->setEnabled(false);
    o.setActive(true);
    frames(2);
    EXPECT_EQ(journal(), (Journal{"O.onCreate"}));
    // onEnable is written here, while start waits for the next frame and comes before that frame's
    // update.
    r->setEnabled(true);
    frame();
    EXPECT_EQ(journal(), (Journal{"O.onCreate", "O.onEnable", "O.start", "O.update"}));
}

TEST_F(Lifecycle, HandlesReadEmptyAtOnceAfterDestroy) {
    SceneObject& o = world.createObject("O");
    auto* r = o.addComponent<Recorder>();
    ObjectRef objectRef(&o);
    Ref<Recorder> componentRef(r);
    EXPECT_EQ(objectRef.get(), &o);
    world.destroy(o);
    // The object is only marked and is removed by the frame() below, yet its handles and those of
    // its components already read empty. assigned() still tells such a handle from one that was
    // never set.
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(objectRef.assigned());
    frame();
    SceneObject& reuse = world.createObject("Reuse");
    EXPECT_FALSE(objectRef);  // The freed slot's new occupant does not answer the old handle.
    EXPECT_NE(objectRef.id(), ObjectRef(&reuse).id());
}

TEST_F(Lifecycle, HandlesFromAnotherWorldDoNotResolve) {
    ObjectRef ref(&world.createObject("Here"));
    {
        // Creating a second world is enough to stop ref from resolving, since handles are looked
        // up in the current world. The first world has to be made current again before ref
        // answers.
        World other;
        other.createObject("There");
        EXPECT_FALSE(ref);
    }
    world.makeCurrent();
    EXPECT_TRUE(ref);
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
    SceneObject& parent = world.createObject("P");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(Quat::eulerZ(90));
    parent.setLocalScale({2, 2, 1});
    SceneObject& child = world.createObject("C");
    child.setLocalPosition({1, 2, 3});

    // With true the world place stays and the local values are recomputed. The parent stands at
    // (10,0,0), turned by 90 degrees and scaled by 2, so world (1,2,3) becomes local (1,4.5,3):
    // (2,9,3) after scaling, (-9,2,3) after turning, then 10 added to x.
    child.setParent(&parent, true);
    EXPECT_TRUE(child.worldPosition().approx({1, 2, 3}) ||
                (child.worldPosition() - Vec3{1, 2, 3}).magnitude() < 1e-4f);
    EXPECT_NEAR(child.lossyScale().x, 1, 1e-5);

    // With false the local values stay, so the child now stands in the world at what was its place
    // relative to the parent.
    child.setParent(nullptr, false);
    Vec3 local = child.localPosition();
    EXPECT_LT((child.worldPosition() - local).magnitude(), 1e-5f);
    child.setParent(&parent, false);
    EXPECT_LT((child.localPosition() - local).magnitude(), 1e-5f);
    EXPECT_LT((child.worldPosition() - parent.transformPoint(local)).magnitude(), 1e-4f);
}

TEST_F(Lifecycle, WorldPositionWriteIsSeenByTheNextRead) {
    SceneObject& parent = world.createObject("P");
    parent.setLocalPosition({5, 5, 0});
    SceneObject& child = world.createObject("C", &parent);
    child.setWorldPosition({1, -2.55f, -5});
    EXPECT_LT((child.worldPosition() - Vec3{1, -2.55f, -5}).magnitude(), 1e-5f);
    // Local is world minus the parent's (5,5,0): 1-5 = -4 and -2.55-5 = -7.55, with z unchanged.
    EXPECT_LT((child.localPosition() - Vec3{-4, -7.55f, -5}).magnitude(), 1e-5f);
    parent.setLocalPosition({0, 0, 0});
    // Moving the parent to the origin keeps the child's local position, so its world position now
    // equals it.
    EXPECT_LT((child.worldPosition() - Vec3{-4, -7.55f, -5}).magnitude(), 1e-5f);
}

TEST_F(Lifecycle, CopyRemapsReferencesInsideTheSubtreeAndWakesWithFieldsSet) {
    SceneObject& source = world.createObject("Source");
    SceneObject& inner = world.createObject("Inner", &source);
    SceneObject& outside = world.createObject("Outside");
    auto* r = source.addComponent<Recorder>();
    auto* innerRecorder = inner.addComponent<Recorder>();
    // Three kinds of reference point inside the subtree: an object, a component and an event
    // target. innerRecorder's target points outside it and must stay as it is in the copy.
    r->target = &inner;
    r->partner = innerRecorder;
    innerRecorder->target = &outside;
    r->events.add(innerRecorder, "Ping");
    journal().clear();

    SceneObject& copy = world.copyObject(source);
    EXPECT_EQ(copy.name(), "Source");
    SceneObject* copiedInner = copy.findChild("Inner");
    ASSERT_NE(copiedInner, nullptr);
    auto* copied = copy.getComponent<Recorder>();
    EXPECT_EQ(copied->target.get(), copiedInner);
    EXPECT_EQ(copied->partner.get(), copiedInner->getComponent<Recorder>());
    EXPECT_EQ(copiedInner->getComponent<Recorder>()->target.get(), &outside);
    EXPECT_EQ(copied->events.calls()[0].target.get(), copiedInner->getComponent<Recorder>());
    // The parent's component wakes before the child's.
    EXPECT_EQ(journal(),
              (Journal{"Source.onCreate", "Source.onEnable", "Inner.onCreate", "Inner.onEnable"}));
}

TEST_F(Lifecycle, FindsActiveObjectsInSceneOrderThenKeptOnes) {
    SceneObject& kept = world.createObject("Twin");
    // The kept object was created first, yet the lookups below list it after the scene's own
    // objects.
    world.keepAcrossLoads(kept);
    SceneObject& a = world.createObject("A");
    SceneObject& twinInA = world.createObject("Twin", &a);
    SceneObject& hidden = world.createObject("Hidden");
    hidden.setTag("doorNumber");
    hidden.setActive(false);
    twinInA.setTag("doorNumber");
    twinInA.addComponent<Listener>();
    kept.addComponent<Listener>();

    EXPECT_EQ(world.findByName("Twin"), &twinInA);
    EXPECT_EQ(world.findByName("Hidden"), nullptr);
    EXPECT_EQ(world.findFirst<Listener>(), twinInA.getComponent<Listener>());
    // The flag decides whether inactive objects are listed too; hidden appears only with true.
    EXPECT_EQ(world.findAllWithTag("doorNumber", true),
              (std::vector<SceneObject*>{&twinInA, &hidden}));
    EXPECT_EQ(world.findAllWithTag("doorNumber", false), (std::vector<SceneObject*>{&twinInA}));
    twinInA.setActive(false);
    EXPECT_EQ(world.findByName("Twin"), &kept);
}

TEST_F(Lifecycle, AnExceptionInAHandlerIsLoggedAndTheFrameGoesOn) {
    world.createObject("T").addComponent<Thrower>();
    world.createObject("R").addComponent<Recorder>();
    frames(2);
    EXPECT_TRUE(log::contains("Exception in Thrower.update on \"T\": boom"));
    // The Thrower was created first and throws in both frames, and the Recorder still gets its
    // update in each.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "R.update"), 2);
}

}  // namespace
}  // namespace lk::testing
