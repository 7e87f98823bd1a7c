// The particle emitter: looping, finishing a cycle when looping is switched off, following its
// object, and repeating exactly.
#include "engine/render/particle_effect.h"

#include <gtest/gtest.h>

#include "render_scene_fixture.h"

namespace lk {
namespace {

// Steps a particle emitter in frames of 1/60 s and checks how many particles live, where they are
// and what is drawn for them. The helper's settings fix the arithmetic of the tests: 60 particles
// a second, half a second of life and a one-second cycle make a cycle 60 frames long and a
// particle's life about 30. Changing a setting there shifts the frame counts and expectations
// below.
class ParticleEffects : public testing::RenderScene {
protected:
    ParticleEffect& addEffect(Vec3 position = {}) {
        SceneObject& o = world().createObject("finger");
        o.setWorldPosition(position);
        ParticleEffect* effect = o.addComponent<ParticleEffect>();
        effect->rate = 60;
        effect->lifetime = 0.5f;
        effect->duration = 1;
        effect->speed = 0;
        return *effect;
    }
};

TEST_F(ParticleEffects, EmitsWhileLoopingThenFinishesItsCycleAndStops) {
    ParticleEffect& effect = addEffect();
    ASSERT_TRUE(effect.isEmitting());  // played on creation
    frames(120);
    EXPECT_TRUE(effect.isEmitting());
    // 60 a second times 0.5 s of life leaves 30 alive in the steady state; the 2 allows for
    // rounding at frame edges.
    EXPECT_NEAR(static_cast<double>(effect.particleCount()), 30, 2);

    frames(30);  // half way through the third cycle
    effect.setLooping(false);
    // 150 + 25 = 175 frames is still inside the third cycle, which ends at frame 180; the next ten
    // pass it.
    frames(25);
    EXPECT_TRUE(effect.isEmitting());
    frames(10);  // past the cycle's end
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_GT(effect.particleCount(), 0u);
    frames(35);  // longer than a particle's lifetime
    EXPECT_EQ(effect.particleCount(), 0u);
    EXPECT_FALSE(effect.isPlaying());

    effect.setLooping(true);
    effect.play();
    frames(10);
    EXPECT_GT(effect.particleCount(), 0u);
}

TEST_F(ParticleEffects, StopEndsEmissionAndParticlesLiveOut) {
    ParticleEffect& effect = addEffect();
    frames(20);
    effect.stop();
    std::size_t alive = effect.particleCount();
    frame();
    EXPECT_LE(effect.particleCount(), alive);
    EXPECT_GT(effect.particleCount(), 0u);
    frames(40);
    EXPECT_EQ(effect.particleCount(), 0u);
}

TEST_F(ParticleEffects, WorldSpaceParticlesStayWhereEmittedWhileEmissionFollowsTheObject) {
    ParticleEffect& effect = addEffect();
    // Without size or speed, the bounds are exactly the points of emission.
    effect.startSize = effect.endSize = 0;
    frames(10);
    effect.object().setWorldPosition({3, 1, 0});
    frames(10);
    Bounds b = effect.bounds();
    // The oldest particles have lived at most 20 of their 30 frames, so the origin still counts.
    EXPECT_TRUE(b.min.approx({0, 0, 0}));
    EXPECT_TRUE(b.max.approx({3, 1, 0}));
}

TEST_F(ParticleEffects, LocalSpaceParticlesMoveWithTheObject) {
    ParticleEffect& effect = addEffect();
    effect.simulationSpace = ParticleEffect::Space::Local;
    effect.startSize = effect.endSize = 0;
    frames(10);
    effect.object().setWorldPosition({3, 1, 0});
    // No frame runs after the move, so the bounds have to use the object's current position.
    Bounds b = effect.bounds();
    EXPECT_TRUE(b.min.approx({3, 1, 0}));
    EXPECT_TRUE(b.max.approx({3, 1, 0}));
}

TEST_F(ParticleEffects, DrawsFadingSquaresThatRepeatExactlyForTheSameSeed) {
    addCamera();
    ParticleEffect& a = addEffect();
    ParticleEffect& b = addEffect();
    a.speed = b.speed = 2;
    // Alpha is the only difference in looks, and the sorting order below tells the two effects'
    // squares apart.
    a.materialColor.a = 0.5f;
    b.sortingOrder = 1;
    frames(15);

    std::vector<SolidItem> firstHalf, secondHalf;
    for (const DrawItem& item : renderer.frameItems()) {
        const auto& solid = std::get<SolidItem>(item.content);
        (item.sortingOrder == 0 ? firstHalf : secondHalf).push_back(solid);
    }
    ASSERT_FALSE(firstHalf.empty());
    ASSERT_EQ(firstHalf.size(), secondHalf.size());
    for (std::size_t i = 0; i < firstHalf.size(); ++i) {
        EXPECT_EQ(firstHalf[i].corners, secondHalf[i].corners);
        EXPECT_FLOAT_EQ(firstHalf[i].color.a * 2, secondHalf[i].color.a);
    }
}

}  // namespace
}  // namespace lk
