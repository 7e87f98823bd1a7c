// Every freshly loaded scene comes out of black: a full-view veil that clears over a short
// stretch of real time, while pointers wait.
#pragma once

#include "engine/core/world.h"
#include "engine/runtime/frame_system.h"

namespace lk {

struct DrawContext;

// The veil starts opaque in the frame of each load and clears linearly over `seconds` of real
// time, so a paused game (time scale 0) fades in all the same. While it is there every touch
// and mouse press is swallowed, including one already down at the load, for the rest of that
// press; keys (the back key among them) still act, since a key cannot land by accident on
// something the player has not seen yet. Game time, delayed calls, tweens and the load itself
// are untouched: only pointers wait.
class SceneFadeIn final : public FrameSystem, public WorldService {
public:
    SceneFadeIn(World& world, double seconds) : world_(&world), seconds_(seconds) {}

    // How opaque the veil is now: 1 in the frame of a load, 0 once it has cleared (and before
    // the first load).
    float veilAlpha() const;
    // Whether pointers are swallowed in the current frame.
    bool holdsPointers() const;

    FrameSlot slot() const override { return FrameSlot::SceneFade; }
    // Step 2, after the input is read and before the UI claims pointers.
    void readInput(World& world) override;
    // Step 11, right after the frame's scene change: notes a load; the veil goes over
    // everything drawn before it.
    void draw(World& world) override;

    void collectOverlay(DrawContext& context) const;

private:
    void connectDrawing();

    World* world_;
    double seconds_;
    long long seenLoads_ = 0;
    // Real time of the frame the latest scene loaded in.
    double loadedAt_ = 0;
    bool loaded_ = false;
    bool drawingConnected_ = false;
};

}  // namespace lk
