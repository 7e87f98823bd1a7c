// The helper object: made on demand per scene, level-number formatting, hit tests at screen
// and world points, hits through a dragged object, child lists; and the per-world statics.
#include "game/core/extra_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/constants.h"
#include "tests/game/core/core_fixture.h"

namespace lk::testing {
namespace {

// Exercises a helper that is reached through a static accessor and makes its own scene object on
// first use. The tests format level numbers, cast hits at screen or world points, look beneath an
// object by leaving its collider out, and list direct children. They also pin down lifetimes: the
// helper goes with its scene, while the static settings are stored per world and follow whichever
// world is current.
struct LevelIdCase {
    int levelId;
    const char* text;
};

class LevelIds : public CoreTest, public ::testing::WithParamInterface<LevelIdCase> {};

TEST_P(LevelIds, PadToThreeDigits) {
    EXPECT_EQ(ExtraManager::Instance()->getLevelId(GetParam().levelId), GetParam().text);
}

// The cases sit on both sides of each change in length: 9 gets two zeros and 10 gets one, 99 gets
// one and 100 none. A number longer than three digits, such as 1234, is kept whole and not cut.
INSTANTIATE_TEST_SUITE_P(ExtraManager, LevelIds,
                         ::testing::Values(LevelIdCase{7, "007"}, LevelIdCase{9, "009"},
                                           LevelIdCase{10, "010"}, LevelIdCase{42, "042"},
                                           LevelIdCase{99, "099"}, LevelIdCase{100, "100"},
                                           LevelIdCase{1234, "1234"}));

using ExtraManagerTest = CoreTest;

// The helper is not marked as kept, so a scene change destroys it, and the next call has to make a
// new one instead of returning a stale pointer.
TEST_F(ExtraManagerTest, InstanceIsMadeOncePerScene) {
    ExtraManager* first = ExtraManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "ExtraManager");
    EXPECT_EQ(ExtraManager::Instance(), first);
    EXPECT_FALSE(world.isKept(first->object()));

    // The change is only requested here and is carried out during the next frame. Afterwards
    // `first` must not be used, nor compared with `second`, since a new object may get the old
    // address.
    world.requestSceneChange("Next", [](World&) {});
    frame();
    EXPECT_EQ(world.findByName("ExtraManager"), nullptr);
    ExtraManager* second = ExtraManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(world.findByName("ExtraManager"), nullptr);
    EXPECT_EQ(ExtraManager::Instance(), second);
}

TEST_F(ExtraManagerTest, HitsAtScreenAndWorldPoints) {
    SceneObject& a = box("A", {1, 1, 0});
    ExtraManager* extra = ExtraManager::Instance();
    EXPECT_EQ(extra->hit(screen({1, 1})), &a);
    // Passing false means that the point is already in world units. Without it the point is taken
    // as screen pixels.
    EXPECT_EQ(extra->hit({1, 1}, false), &a);
    EXPECT_EQ(extra->hit({-1, 1}, false), nullptr);
    // The ignore-ray layer is never hit.
    a.setLayer(2);
    EXPECT_EQ(extra->hit(screen({1, 1})), nullptr);
}

struct ThroughCase {
    const char* name;
    bool colliderEnabledBefore;
};

class HitThroughObject : public CoreTest, public ::testing::WithParamInterface<ThroughCase> {};

// The item lies in front of the base at the same spot. The query must see past it and then put its
// collider back as it was, so a collider that was disabled must not come out enabled.
TEST_P(HitThroughObject, FindsWhatLiesBeneathAndRestoresTheCollider) {
    SceneObject& base = box("Base", {0, 0, 0}, {3, 3});
    SceneObject& item = box("Item", {0, 0, -1});
    auto* collider = item.getComponent<Collider2D>();
    collider->setEnabled(GetParam().colliderEnabledBefore);
    ExtraManager* extra = ExtraManager::Instance();
    EXPECT_EQ(extra->hitThroughObject(screen({0, 0}), &item), &base);
    EXPECT_EQ(extra->hitThroughObject({0, 0}, &item, false), &base);
    EXPECT_EQ(collider->enabled(), GetParam().colliderEnabledBefore);
    // Nothing beneath but empty space.
    EXPECT_EQ(extra->hitThroughObject(screen({4, 4}), &item), nullptr);
    // A plain hit confirms the restored state in the physics too: with its collider on, the item
    // covers the base again.
    EXPECT_EQ(extra->hit(screen({0, 0})), GetParam().colliderEnabledBefore ? &item : &base);
}

INSTANTIATE_TEST_SUITE_P(ExtraManager, HitThroughObject,
                         ::testing::Values(ThroughCase{"EnabledCollider", true},
                                           ThroughCase{"DisabledColliderStaysDisabled", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The grandchild is there to show that the list goes only one level deep.
TEST_F(ExtraManagerTest, ChildrenAreListedInChildOrder) {
    SceneObject& parent = world.createObject("Parent");
    SceneObject& first = world.createObject("First", &parent);
    SceneObject& second = world.createObject("Second", &parent);
    world.createObject("Grandchild", &first);
    EXPECT_EQ(ExtraManager::Instance()->getChildren(&parent),
              (std::vector<SceneObject*>{&first, &second}));
}

TEST_F(ExtraManagerTest, StaticsBelongToTheirWorld) {
    EXPECT_FALSE(ExtraManager::isDesktop());
    EXPECT_FALSE(Const::isDesktop());
    EXPECT_EQ(Constants::levelID(), 1);
    EXPECT_EQ(Constants::targetPlatform(), "android");
    // Both values are moved off their defaults, so that the second world can be told apart from
    // this one.
    Const::setIsDesktop(true);
    Constants::levelID() = 12;

    World other;
    other.makeCurrent();
    EXPECT_FALSE(Const::isDesktop());
    EXPECT_EQ(Constants::levelID(), 1);
    // Besides the check that the values survived, this makes the fixture's world current again
    // before `other` is destroyed at the end of the body.
    world.makeCurrent();
    EXPECT_TRUE(Const::isDesktop());
    EXPECT_EQ(Constants::levelID(), 12);
}

}  // namespace
}  // namespace lk::testing
