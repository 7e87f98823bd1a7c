// Turns the pointers of each frame into touch messages on the scene objects they pressed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/name.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"

namespace lk {

class SceneObject;

// One per level scene, on the game camera's object. Every frame it follows each finger (touch
// mode) or the left mouse button (mouse mode) and sends its pressed object "OnTouchDown",
// "OnTouchDrag" (or "OnTouch" for a finger held still), "OnTouchUp" and, when the pointer is
// released over the pressed object again, "OnTouchClick", each with the screen position in
// pixels. With `isForced` every pointer also sends the phase name plus "Forced" to whatever
// lies under it now. A particle effect follows the finger.
class TouchEngine : public Component {
public:
    static constexpr const char* kTypeName = "TouchEngine";
    static void describe(TypeBuilder<TouchEngine>& type);

    bool isForced = false;
    // When unset, the scene's main camera is taken on creation.
    Ref<Camera> mainCamera;
    // Required: the effect that follows the finger.
    Ref<ParticleEffect> particle;

    // The object a pointer at `pos` (screen pixels) would press: the ray hit test with
    // `mainCamera`, or the scene's main camera while that is unset.
    SceneObject* checkTouch(Vec2 pos) const;

protected:
    void onCreate() override;
    void update() override;

private:
    void hit(SceneObject* hitObject, Name hitPhase, Vec2 pos);
    std::optional<Name> getMouseHitPhase(const Input& input) const;
    Name getHitPhase(const Touch& touch) const;

    void runMouseMode(const Input& input, ParticleEffect& effect);
    void runTouchMode(const Input& input, ParticleEffect& effect);
    void sendForced(Name phase, Vec2 pos);
    void moveEffectTo(ParticleEffect& effect, Vec2 pos) const;
    static bool claimedByUi(int fingerId);

    std::string forcedTag = "Forced";
    bool isDesktop = false;
    ObjectRef hitObjectDesctop;
    Vec2 prevPosDesktop;
    std::map<int, ObjectRef> hits;
    bool reportedNoParticle_ = false;
    // Phase name and its forced form, filled as phases occur.
    std::vector<std::pair<Name, Name>> forcedNames_;
};

}  // namespace lk
