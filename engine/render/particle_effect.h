// A small deterministic particle emitter (the finger effect and similar sparkles).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer_component.h"

namespace lk {

// Advanced once a frame by the drawing service, after the every-frame handlers, in game time
// unless `unscaledTime` is set. Its random numbers come from its own generator, seeded from
// `seed` at every play(), so runs repeat exactly.
class ParticleEffect : public RendererComponent {
public:
    static constexpr const char* kTypeName = "ParticleEffect";
    static void describe(TypeBuilder<ParticleEffect>& type);

    enum class Space : int { World, Local };

    bool looping = true;
    bool playOnCreate = true;
    float duration = 1;      // seconds of one emission cycle
    float rate = 10;         // particles per second
    float lifetime = 1;      // seconds
    float startSize = 0.2f;  // world units
    float endSize = 0.0f;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    float speed = 1;  // world units per second, in a direction drawn in the xy plane
    // Optional picture under the sprites folder; without one a solid square is drawn.
    std::string sprite;
    // World: particles stay where they were emitted; Local: they move with the object.
    Space simulationSpace = Space::World;
    bool unscaledTime = false;
    int seed = 1;

    // Starts a cycle of emission unless one is running; live particles are kept.
    void play();
    // Stops emitting; live particles live out their lifetime.
    void stop();
    // Stops emitting and removes every particle.
    void clear();
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    // Switched off while emitting: the current cycle runs to its end, then emission stops.
    void setLooping(bool value) { looping = value; }
    std::size_t particleCount() const { return particles_.size(); }

    // One step of `dt` seconds: ages and moves particles, then emits at the object's current
    // position.
    void advance(float dt);

    Bounds bounds() const override;
    void collect(DrawContext& context) const override;

protected:
    void onCreate() override;

private:
    struct Particle {
        Vec3 position;  // world, or the object's local space for Space::Local
        Vec3 velocity;
        float age = 0;
    };

    void emit();
    float nextUnit();  // uniform in [0, 1)
    Vec3 worldPositionOf(const Particle& p) const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    std::uint32_t rng_ = 1;
};

}  // namespace lk
