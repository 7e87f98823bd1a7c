// Particle emission cycles, ageing, and drawing each particle as a small square or sprite.
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace lk {

namespace {
// A bound on live particles, so a mistyped rate cannot eat the frame.
constexpr std::size_t kMaxParticles = 2000;
// Shorter cycles are treated as this long, so a zero duration cannot spin a looping effect.
constexpr float kMinDuration = 0.01f;
}  // namespace

void ParticleEffect::describe(TypeBuilder<ParticleEffect>& type) {
    type.base<RendererComponent>()
        .field("looping", &ParticleEffect::looping)
        .field("playOnCreate", &ParticleEffect::playOnCreate)
        .field("duration", &ParticleEffect::duration)
        .field("rate", &ParticleEffect::rate)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("startSize", &ParticleEffect::startSize)
        .field("endSize", &ParticleEffect::endSize)
        .field("startColor", &ParticleEffect::startColor)
        .field("endColor", &ParticleEffect::endColor)
        .field("speed", &ParticleEffect::speed)
        .field("sprite", &ParticleEffect::sprite)
        .field("simulationSpace", &ParticleEffect::simulationSpace,
               {{"World", Space::World}, {"Local", Space::Local}})
        .field("unscaledTime", &ParticleEffect::unscaledTime)
        .field("seed", &ParticleEffect::seed)
        .method("play", &ParticleEffect::play)
        .method("stop", &ParticleEffect::stop)
        .method("clear", &ParticleEffect::clear)
        .method("setLooping", &ParticleEffect::setLooping);
}

void ParticleEffect::onCreate() {
    if (playOnCreate) play();
}

void ParticleEffect::play() {
    // Playing again while emitting changes nothing. After a stop or clear, play starts a fresh
    // cycle from the same seed, so the directions repeat.
    if (emitting_) return;
    emitting_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    // Seed 0 starts from 1, because xorshift cannot leave a state of 0.
    rng_ = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
}

void ParticleEffect::stop() {
    // Particles already out stay and age away in advance; clear removes them at once.
    emitting_ = false;
}

void ParticleEffect::clear() {
    emitting_ = false;
    particles_.clear();
}

float ParticleEffect::nextUnit() {
    // xorshift32: tiny, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits over 2^24 give a value from 0 up to but not including 1, which a float holds
    // exactly.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleEffect::advance(float dt) {
    if (dt <= 0) return;
    // Live particles age before new ones are emitted, so a new particle starts at age 0 and first
    // moves in the next step.
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [&](const Particle& p) { return p.age >= lifetime; }),
                     particles_.end());
    if (!emitting_) return;

    float cycle = std::max(duration, kMinDuration);
    float emitTime = dt;
    cycleTime_ += dt;
    if (cycleTime_ >= cycle) {
        if (looping) {
            // The remainder carries over so the cycle keeps its rhythm: 1.05 s in a 1 s cycle goes
            // on from 0.05.
            cycleTime_ = std::fmod(cycleTime_, cycle);
        } else {
            // Only the part of this step inside the cycle emits; then the effect is done.
            emitTime = dt - (cycleTime_ - cycle);
            // In a 1 s cycle at 0.95 s, a step of 0.1 s makes cycleTime_ 1.05 and emitTime 0.05.
            // That share is still emitted below, and later steps only age what is out.
            emitting_ = false;
        }
    }
    // The carry keeps fractions of a particle between steps: at 30 per second and steps of 0.05 s,
    // the first adds 1.5 and emits one, the next reaches 2 and emits two.
    emitCarry_ += std::max(rate, 0.0f) * emitTime;
    while (emitCarry_ >= 1) {
        emitCarry_ -= 1;
        emit();
    }
}

void ParticleEffect::emit() {
    // advance spends the carry even when this refuses, so a full effect does not save up a burst
    // for later.
    if (particles_.size() >= kMaxParticles || lifetime <= 0) return;
    float angle = nextUnit() * 2 * kPi;
    Particle p;
    // World particles keep the place the object had at their birth; local ones start at its origin
    // and follow it through worldPositionOf.
    p.position = simulationSpace == Space::World ? object().worldPosition() : Vec3{};
    p.velocity = Vec3{std::cos(angle), std::sin(angle), 0} * speed;
    particles_.push_back(p);
}

Vec3 ParticleEffect::worldPositionOf(const Particle& p) const {
    return simulationSpace == Space::World ? p.position : object().transformPoint(p.position);
}

Bounds ParticleEffect::bounds() const {
    Bounds box = Bounds::at(object().worldPosition());
    // A particle's side runs between the two sizes, so half the larger one covers it at any age.
    // The box also takes in the object's own position, even with no particles.
    float half = std::max(std::fabs(startSize), std::fabs(endSize)) * 0.5f;
    for (const Particle& p : particles_) {
        Vec3 at = worldPositionOf(p);
        box.encapsulate(at - Vec3{half, half, 0});
        box.encapsulate(at + Vec3{half, half, 0});
    }
    return box;
}

void ParticleEffect::collect(DrawContext& context) const {
    if (particles_.empty()) return;
    const Camera& camera = *context.camera;
    Vec2 ppu = camera.pixelsPerUnit();
    std::optional<std::string> file;
    if (!sprite.empty()) file = context.spriteFile(sprite, object());
    for (const Particle& p : particles_) {
        float t = lifetime > 0 ? clamp01(p.age / lifetime) : 1;
        float side = std::fabs(lerp(startSize, endSize, t));
        Color tint = Color::lerp(startColor, endColor, t) * materialColor;
        Vec3 at = camera.worldToScreen(worldPositionOf(p));
        // World units become pixels on each axis separately, and the square is centred on `at`.
        Vec2 half{side * ppu.x * 0.5f, side * ppu.y * 0.5f};
        Corners corners = cornersOf({at.x - half.x, at.y - half.y, half.x * 2, half.y * 2});
        // Without a sprite, or when its path gives no file, the particle is a plain square of the
        // same size and colour.
        if (file) {
            context.list.addSprite({*file, corners, tint, UvRect{}, true}, sortingOrder, at.z);
        } else {
            context.list.addSolid({corners, tint}, sortingOrder, at.z);
        }
    }
}

}  // namespace lk
