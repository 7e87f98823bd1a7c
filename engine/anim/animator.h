// The animation state machine component: named triggers move it between states, each of
// which plays one clip on the object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_playback.h"
#include "engine/core/component.h"

namespace lk {

class Animator : public Component {
public:
    static constexpr const char* kTypeName = "Animator";
    static void describe(TypeBuilder<Animator>& type);

    // Scene data. The controller file assets/animations/<controller>.json.
    std::string controller;
    // Runs on while game time stands still (menu panels that open during a pause).
    bool updateInRealTime = false;

    // Uses this controller instead of the file named by `controller`; the machine restarts in
    // the default state at the next animation step.
    void setController(std::shared_ptr<const AnimatorController> data);
    const AnimatorController* controllerData() const { return controller_.get(); }

    // A trigger stays set until a transition out of the current state consumes it.
    void setTrigger(const std::string& trigger);
    void resetTrigger(const std::string& trigger);
    bool isTriggerSet(const std::string& trigger) const;

    // Empty before the first animation step and when the controller could not be loaded.
    std::string currentStateName() const;
    bool isInState(const std::string& state) const;
    // Seconds into the current state's clip.
    float stateTime() const { return playback_.time(); }

private:
    friend class AnimationSystem;
    void advance(float delta);
    bool ensureController();
    void enterState(int index);

    std::shared_ptr<const AnimatorController> controller_;
    // The controller name that failed to load, so the error is written once.
    std::string failedController_;
    std::vector<Name> triggers_;
    int state_ = -1;
    ClipPlayback playback_;
};

}  // namespace lk
