// The keyframe player: the push-into-a-slot clip, one player per object, clip replacement and
// properties added by other modules.
#include "engine/anim/keyframe_player.h"

#include <gtest/gtest.h>

#include "engine/anim/animated_property.h"
#include "tests/engine/anim/anim_test_support.h"

namespace lk {
namespace {

using test::AnimFixture;

// The clip an item plays when it goes into an inventory slot: it grows, holds, and shrinks to
// `fit` while it moves to the slot's centre.
AnimationClip pushClip(Vec3 from, float fit) {
    AnimationClip clip;
    // The empty path means the object that holds the player. The bindings run on different
    // schedules: z moves from time 0, x and y wait until 0.2 s, and the scale keys at 0.7 s come
    // last.
    clip.bindings = {
        {"", "localPosition.x", Curve::easeInOut(0.2f, from.x, 0.6f, 0)},
        {"", "localPosition.y", Curve::easeInOut(0.2f, from.y, 0.6f, 0)},
        {"", "localPosition.z", Curve::easeInOut(0.0f, from.z, 0.3f, 0)},
        {"", "localScale.x", Curve({{0, 1}, {0.2f, 2}, {0.3f, 2}, {0.7f, fit}})},
        {"", "localScale.y", Curve({{0, 1}, {0.2f, 2}, {0.3f, 2}, {0.7f, fit}})},
        {"", "localScale.z", Curve::constant(1)},
    };
    return clip;
}

void playPush(SceneObject& item, float fit) {
    // Taken from where the item stands now, so each push starts without a jump; the clip has to be
    // rebuilt for every push.
    AnimationClip clip = pushClip(item.localPosition(), fit);
    KeyframePlayer& player = KeyframePlayer::getOrAdd(item);
    player.playAutomatically = false;
    player.setDefaultClip(clip);
    // The name is the same on each push, so a second push replaces the stored clip instead of
    // adding one.
    player.addClip(clip, "pushToInventory");
    player.play("pushToInventory");
}

using KeyframePlayerTest = AnimFixture;

TEST_F(KeyframePlayerTest, PushClipEndsAtItsLastKeysAndThenStopsWriting) {
    SceneObject& item = world().createObject("Key");
    item.setLocalPosition({3, -2, 5});
    playPush(item, 0.5f);

    frames(7);  // The first step shows time 0, so this is 0.1 s in.
    EXPECT_FLOAT_EQ(item.localPosition().x, 3);  // x waits until 0.2 s.
    // 0.1 s is halfway through the first scale segment, and the flat-ended cubic gives 1 + (2 - 1)
    // * 0.5 = 1.5 there.
    EXPECT_NEAR(item.localScale().x, 1.5f, 1e-3f);
    EXPECT_TRUE(item.getComponent<KeyframePlayer>()->isPlaying());

    // Now 67 frames have run, which is 66 steps after time 0, or 1.1 s: well past the last key at
    // 0.7 s.
    frames(60);
    KeyframePlayer& player = *item.getComponent<KeyframePlayer>();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(item.localPosition().approx({0, 0, 0}));
    EXPECT_TRUE(item.localScale().approx({0.5f, 0.5f, 1}));

    // Once ended the clip leaves the values to others.
    item.setLocalPosition({1, 1, 1});
    frames(5);
    EXPECT_TRUE(item.localPosition().approx({1, 1, 1}));
}

TEST_F(KeyframePlayerTest, PushingAgainReusesThePlayerAndReplacesTheClip) {
    SceneObject& item = world().createObject("Key");
    item.setLocalPosition({3, 0, 0});
    playPush(item, 0.5f);
    frames(60);
    item.setLocalPosition({-4, 0, 0});
    // The different fit tells the two clips apart: if the first were still stored under the name,
    // the scale would end at 0.5 again.
    playPush(item, 0.25f);
    frames(60);

    ASSERT_EQ(item.getComponents<KeyframePlayer>().size(), 1u);
    EXPECT_EQ(item.getComponent<KeyframePlayer>()->clipCount(), 1u);
    EXPECT_TRUE(item.localScale().approx({0.25f, 0.25f, 1}));
}

TEST_F(KeyframePlayerTest, RestartedClipRunsFromItsStart) {
    SceneObject& item = world().createObject("Key");
    playPush(item, 0.5f);
    // 20 frames reach about 0.32 s, where the scale is close to 2. Reading 1 after one more frame
    // therefore shows that the clip went back to time 0 and did not carry on.
    frames(20);
    playPush(item, 0.5f);
    frames(1);
    EXPECT_TRUE(item.localScale().approx({1, 1, 1}));
}

TEST_F(KeyframePlayerTest, DoesNotPlayInPausedGameTime) {
    SceneObject& item = world().createObject("Key");
    playPush(item, 0.5f);
    world().time().setTimeScale(0);
    // With a time scale of 0 the clip's first step still shows time 0, where the scale is 1, and
    // no later step moves it. It has not reached its end, so it still counts as playing.
    frames(30);
    EXPECT_TRUE(item.localScale().approx({1, 1, 1}));
    EXPECT_TRUE(item.getComponent<KeyframePlayer>()->isPlaying());
}

TEST_F(KeyframePlayerTest, UnknownClipNameIsAnErrorAndPlaysNothing) {
    SceneObject& item = world().createObject("Key");
    KeyframePlayer& player = KeyframePlayer::getOrAdd(item);
    EXPECT_FALSE(player.play("missing"));
    EXPECT_TRUE(log::contains("no clip named \"missing\""));
    EXPECT_FALSE(player.isPlaying());
}

// Stands for a drawing component whose values another module makes animatable.
class Gauge : public Component {
public:
    static constexpr const char* kTypeName = "AnimTestGauge";
    static void describe(TypeBuilder<Gauge>& type) { type.base<Component>(); }
    float level = 0;
};

TEST_F(KeyframePlayerTest, RegisteredPropertiesAnimateOtherComponentsAndUnknownOnesAreReported) {
    // The resolver receives the full property name, prefix included, and answers with a setter.
    // The setter looks the component up at each write and does nothing when the object has no
    // Gauge.
    registerAnimatedProperty("AnimTestGauge.", [](std::string_view property) -> AnimatedProperty {
        if (property == "AnimTestGauge.level") {
            return {[](SceneObject& o, float v) {
                if (auto* g = o.getComponent<Gauge>()) g->level = v;
            }};
        }
        if (property == "AnimTestGauge.enabled") {
            // The curve delivers a float, so 0.5 and above counts as on. The true after the setter
            // marks the property as one that steps from key to key instead of blending.
            return {[](SceneObject& o, float v) {
                        if (auto* g = o.getComponent<Gauge>()) g->setEnabled(v >= 0.5f);
                    },
                    true};
        }
        // An empty result means the name is not known here. The "colour" binding below ends up at
        // this line, which leads to the logged error.
        return {};
    });
    SceneObject& root = world().createObject("Panel");
    SceneObject& needle = world().createObject("Needle", &world().createObject("Dial", &root));
    Gauge* gauge = needle.addComponent<Gauge>();
    AnimationClip clip;
    // Paths start below the player's object, so "Dial/Needle" is looked up under Panel. Two good
    // bindings share the clip with two bad ones, to show that a bad one is reported without
    // stopping the others.
    clip.bindings = {{"Dial/Needle", "AnimTestGauge.level", Curve::easeInOut(0, 0, 0.5f, 8)},
                     // A smooth curve on an on/off value still switches as a step.
                     {"Dial/Needle", "AnimTestGauge.enabled", Curve({{0, 1}, {0.5f, 0}})},
                     {"Dial/Needle", "AnimTestGauge.colour", Curve::constant(1)},
                     {"Dial/Missing", "localPosition.x", Curve::constant(1)}};
    KeyframePlayer& player = KeyframePlayer::getOrAdd(root);
    player.addClip(clip, "sweep");
    player.play("sweep");
    // Both messages are expected before any frame has run, so names and paths must have been
    // resolved by the time play returns.
    EXPECT_TRUE(log::contains("unknown property \"AnimTestGauge.colour\""));
    EXPECT_TRUE(log::contains("no object \"Dial/Missing\""));

    frames(16);  // 0.25 s: halfway, and still before the switch-off key.
    // 0.25 s is halfway along the 0.5 s curve from 0 to 8, hence 4.
    EXPECT_NEAR(gauge->level, 4, 1e-3f);
    EXPECT_TRUE(gauge->enabled());
    // 46 frames in all make 0.75 s, past the last keys at 0.5 s.
    frames(30);
    EXPECT_FLOAT_EQ(gauge->level, 8);
    EXPECT_FALSE(gauge->enabled());
}

TEST_F(KeyframePlayerTest, ActiveFlagIsAnimatedAsAStep) {
    SceneObject& root = world().createObject("Door");
    SceneObject& light = world().createObject("Light", &root);
    AnimationClip clip;
    // The child is switched, not Door, so the object that carries the player stays active.
    clip.bindings = {{"Light", "active", Curve({{0, 1}, {0.5f, 0}})}};
    KeyframePlayer::getOrAdd(root).addClip(clip, "blink");
    KeyframePlayer::getOrAdd(root).play("blink");
    // 25 frames show 0.4 s. A blended curve would have fallen to about 0.1 by then, which would
    // read as off; a step still holds the 1 of the first key. Ten more frames pass the key at 0.5
    // s.
    frames(25);
    EXPECT_TRUE(light.activeSelf());
    frames(10);
    EXPECT_FALSE(light.activeSelf());
}

// Switches its object's player to another clip from inside an animation event.
class Switcher : public Component {
public:
    static constexpr const char* kTypeName = "AnimTestSwitcher";
    static void describe(TypeBuilder<Switcher>& type) {
        // Animation events find their method by this text, so it must match the Name used in the
        // clip's events.
        type.base<Component>().method("switchClip", &Switcher::switchClip);
    }
    int calls = 0;
    void switchClip() {
        ++calls;
        // Dereferenced without a check: the player has to sit on the same object as this
        // component.
        KeyframePlayer& player = *object().getComponent<KeyframePlayer>();
        // This runs while the player is still handling the event, so the player may not use the
        // old clip's events or bindings after the call returns.
        player.addClip(AnimationClip{}, "first");  // Frees the clip now playing.
        player.play("second");
    }
};

TEST_F(KeyframePlayerTest, EventMayReplaceThePlayingClip) {
    SceneObject& o = world().createObject("Lever");
    auto* switcher = o.addComponent<Switcher>();
    AnimationClip first;
    // Both events fall due in the same step. The first call replaces the clip, so a count of 2
    // would mean the player went on through the old clip's list.
    first.events = {{0.1f, Name("switchClip"), {}}, {0.1f, Name("switchClip"), {}}};
    first.bindings = {{"", "localPosition.x", Curve::constant(1)}};
    AnimationClip second;
    second.bindings = {{"", "localPosition.x", Curve::easeInOut(0, 5, 1, 6)}};
    KeyframePlayer& player = KeyframePlayer::getOrAdd(o);
    player.addClip(first, "first");
    player.addClip(second, "second");
    player.play("first");
    frames(10);
    // The second event of the replaced clip no longer fires.
    EXPECT_EQ(switcher->calls, 1);
    EXPECT_EQ(player.playingName(), "second");
    // The first clip would hold x at 1; the second starts at 5 and rises, so anything above 5
    // shows that it is running and has moved on.
    EXPECT_GT(o.localPosition().x, 5);
}

}  // namespace
}  // namespace lk
