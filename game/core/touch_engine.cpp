// The touch engine's frame: touch mode for fingers, mouse mode for the left mouse button.
#include "game/core/touch_engine.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "game/core/extra_manager.h"
#include "game/core/hit_testing.h"

namespace lk {

namespace {

// Polls the input once per frame and turns pointer states into named messages. `update` picks
// mouse or touch mode, and both take the same path: skip pointers the UI has claimed, name the
// phase, send the forced message to what lies under the pointer, then send the plain one to the
// object remembered at the press. That object keeps receiving messages when the pointer slides off
// it, and gets a click only if the release hits it again. Receivers run in the middle of this, so
// remembered objects are held as references and fetched again after messages.
const Name kTouchDown("OnTouchDown");
const Name kTouchDrag("OnTouchDrag");
const Name kTouch("OnTouch");
const Name kTouchUp("OnTouchUp");
const Name kTouchClick("OnTouchClick");

}  // namespace

void TouchEngine::describe(TypeBuilder<TouchEngine>& type) {
    type.base<Component>()
        .field("isForced", &TouchEngine::isForced)
        .field("mainCamera", &TouchEngine::mainCamera)
        .field("particle", &TouchEngine::particle);
}

void TouchEngine::onCreate() {
    // The mode is chosen once here; `update` only reads the flag.
    isDesktop = ExtraManager::isDesktop();
    hits.clear();
    if (!mainCamera) mainCamera = Camera::main();
}

void TouchEngine::update() {
    Input* input = InputSystem::current();
    if (!input) return;
    ParticleEffect* effect = particle.get();
    if (!effect) {
        // Scene data without the required effect: the engine stays deaf, as it was built to.
        if (!reportedNoParticle_) {
            // Logged once per component, since this branch is reached again on every frame.
            log::error("TouchEngine on \"" + object().name() +
                       "\": no particle set, touches are ignored");
            reportedNoParticle_ = true;
        }
        return;
    }
    if (isDesktop) {
        runMouseMode(*input, *effect);
    } else {
        runTouchMode(*input, *effect);
    }
}

SceneObject* TouchEngine::checkTouch(Vec2 pos) const {
    const Camera* camera = mainCamera.get();
    // Falls back at each call, so a camera reference that became empty after creation still leaves
    // the main camera to test with; with no camera at all nothing is hit.
    if (!camera) camera = Camera::main();
    return camera ? rayHitTest(*camera, pos) : nullptr;
}

void TouchEngine::hit(SceneObject* hitObject, Name hitPhase, Vec2 pos) {
    if (hitObject) hitObject->callNamed(hitPhase, MessageArg(pos));
}

std::optional<Name> TouchEngine::getMouseHitPhase(const Input& input) const {
    // The press is tested before the hold, so a frame that reports both counts as a touch down and
    // the pressed object gets picked.
    if (input.mouseButtonWentDown()) return kTouchDown;
    if (input.mouseButtonHeld()) return kTouchDrag;
    if (input.mouseButtonReleased()) return kTouchUp;
    return std::nullopt;
}

Name TouchEngine::getHitPhase(const Touch& touch) const {
    switch (touch.phase) {
        case TouchPhase::Began:
            return kTouchDown;
        case TouchPhase::Moved:
            return kTouchDrag;
        case TouchPhase::Stationary:
            return kTouch;
        case TouchPhase::Ended:
        // A cancelled touch ends like a lifted one, so its pressed object still gets the up
        // message and its entry in `hits` is removed.
        case TouchPhase::Cancelled:
            return kTouchUp;
    }
    return kTouch;
}

void TouchEngine::sendForced(Name phase, Vec2 pos) {
    if (!isForced) return;
    SceneObject* under = checkTouch(pos);
    // Nothing under the pointer means no message, and no name is made yet.
    if (!under) return;
    // Touch messages go out several times a frame: the forced names are made once.
    for (const auto& [plain, forced] : forcedNames_) {
        if (plain == phase) {
            hit(under, forced, pos);
            return;
        }
    }
    // First use of this phase: "OnTouchDrag" becomes "OnTouchDragForced" and is kept for later
    // calls. The list stays tiny because callers pass only the down, drag, held and up names;
    // clicks have no forced form.
    Name forced(phase.str() + forcedTag);
    forcedNames_.emplace_back(phase, forced);
    hit(under, forced, pos);
}

void TouchEngine::moveEffectTo(ParticleEffect& effect, Vec2 pos) const {
    const Camera* camera = mainCamera.get();
    if (!camera) camera = Camera::main();
    if (!camera) return;
    Vec3 world = worldPointUnder(*camera, pos);
    SceneObject& holder = effect.object();
    // Only x and y follow the pointer; the effect keeps its own depth.
    holder.setWorldPosition({world.x, world.y, holder.worldPosition().z});
}

bool TouchEngine::claimedByUi(int fingerId) {
    const UiSystem* ui = UiSystem::current();
    return ui && ui->isClaimed(fingerId);
}

void TouchEngine::runMouseMode(const Input& input, ParticleEffect& effect) {
    // The mouse is pointer 0 for the UI kit, as finger 0 is.
    if (claimedByUi(0)) return;
    std::optional<Name> phase = getMouseHitPhase(input);
    if (!phase) return;
    Vec2 pos = input.mousePosition();
    sendForced(*phase, pos);

    if (*phase == kTouchDown) {
        // Overwritten on every press, so a press on empty space also clears the object left from
        // before.
        hitObjectDesctop = checkTouch(pos);
        moveEffectTo(effect, pos);
        effect.setLooping(true);
        effect.play();
    } else {
        effect.setLooping(false);
    }

    SceneObject* pressed = hitObjectDesctop.get();
    if (!pressed) return;
    // A held button reports a drag each frame, so a resting mouse is filtered out here. The limit
    // is on the squared distance, 0.00001 pixels in length: staying at (100, 200) gives 0 and
    // sends nothing, moving to (101, 200) gives 1 and passes. Down and up skip the test, and the
    // press stores the first position to compare with.
    if (*phase == kTouchDrag && (pos - prevPosDesktop).sqrMagnitude() < 1e-10f) return;

    prevPosDesktop = pos;
    moveEffectTo(effect, pos);
    hit(pressed, *phase, pos);

    if (*phase == kTouchUp) {
        effect.setLooping(false);
        // The receivers of "OnTouchUp" may have destroyed the object meanwhile.
        pressed = hitObjectDesctop.get();
        if (pressed && checkTouch(pos) == pressed) hit(pressed, kTouchClick, pos);
        hitObjectDesctop.reset();
    }
}

void TouchEngine::runTouchMode(const Input& input, ParticleEffect& effect) {
    // Receivers run inside this loop; Input does not change until the next frame.
    for (const Touch& touch : input.touches()) {
        // A receiver of an earlier message may have destroyed this component, so the remaining
        // touches are dropped.
        if (destroyed()) return;
        if (claimedByUi(touch.fingerId)) continue;
        Name phase = getHitPhase(touch);
        Vec2 pos = touch.position;
        sendForced(phase, pos);

        if (phase == kTouchDown) {
            // A finger that went down on empty space keeps no pressed object, even a stale one.
            if (SceneObject* pressed = checkTouch(pos)) {
                // Kept per finger id, so several fingers can each hold an object of their own.
                hits[touch.fingerId] = pressed;
            } else {
                hits.erase(touch.fingerId);
            }
            moveEffectTo(effect, pos);
            effect.setLooping(true);
            effect.play();
        } else if (phase == kTouchDrag) {
            moveEffectTo(effect, pos);
        } else {
            effect.setLooping(false);
        }

        auto entry = hits.find(touch.fingerId);
        if (entry == hits.end()) continue;
        hit(entry->second.get(), phase, pos);

        if (phase == kTouchUp) {
            effect.setLooping(false);
            // Looked up again because receivers ran since the first search, and the old iterator
            // is not relied on.
            entry = hits.find(touch.fingerId);
            if (entry == hits.end()) continue;
            SceneObject* pressed = entry->second.get();
            if (pressed && checkTouch(pos) == pressed) hit(pressed, kTouchClick, pos);
            hits.erase(touch.fingerId);
        }
    }
}

}  // namespace lk
