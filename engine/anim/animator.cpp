// Triggers, transitions and the current state's clip.
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/animation_library.h"
#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace lk {

// Runs a state machine over a shared, constant controller. Each step loads the controller if
// needed, then enters the default state, takes one transition or moves the current clip on.
// Triggers set by code wait in a list until a transition uses them or they are reset. The current
// state is an index into the controller's states, -1 before the first step, so replacing the
// controller must also reset it.
int AnimatorController::findState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

void Animator::describe(TypeBuilder<Animator>& type) {
    type.base<Component>()
        .field("controller", &Animator::controller)
        .field("updateInRealTime", &Animator::updateInRealTime)
        .method("setTrigger", &Animator::setTrigger)
        .method("resetTrigger", &Animator::resetTrigger);
}

namespace {

// Controllers made by code get the checks the file loader makes of state indices.
bool indicesValid(const AnimatorController& c) {
    // With no states every index is out of range, so a controller without states is refused too.
    auto inRange = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < c.states.size(); };
    if (!inRange(c.defaultState)) return false;
    for (const AnimatorTransition& t : c.transitions) {
        if (!inRange(t.from) || !inRange(t.to)) return false;
    }
    return true;
}

}  // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    if (c && !indicesValid(*c)) {
        log::error("Animator on \"" + object().name() + "\": controller \"" + c->name +
                   "\" names a state it does not have");
        c.reset();
    }
    controller_ = std::move(c);
    // A refused controller leaves the machine idle rather than falling back to the file.
    failedController_ = controller_ ? std::string() : controller;
    // Makes the next step enter the new controller's default state; triggers already set are kept.
    state_ = -1;
    playback_.stop();
}

void Animator::setTrigger(const std::string& trigger) {
    Name n(trigger);
    // A trigger is held once however often it is set: two "show_menu" calls before a step cause
    // one transition, not open and then closed again.
    if (std::find(triggers_.begin(), triggers_.end(), n) == triggers_.end()) triggers_.push_back(n);
}

void Animator::resetTrigger(const std::string& trigger) {
    std::erase(triggers_, Name(trigger));
}

bool Animator::isTriggerSet(const std::string& trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), Name(trigger)) != triggers_.end();
}

std::string Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states[static_cast<std::size_t>(state_)].name;
}

bool Animator::isInState(const std::string& state) const {
    return state_ >= 0 && currentStateName() == state;
}

bool Animator::ensureController() {
    if (controller_) return true;
    // A name that failed is remembered, so its error is logged once instead of at every step; a
    // different name is tried afresh.
    if (controller.empty() || controller == failedController_) return false;
    AnimationSystem* system = world().service<AnimationSystem>();
    if (!system) {
        log::error("Animator on \"" + object().name() + "\": no animation system to load \"" +
                   controller + "\"");
        failedController_ = controller;
        return false;
    }
    ControllerResult loaded = system->library().controller(controller);
    if (!loaded) {
        log::error("Animator on \"" + object().name() + "\": " + loaded.error);
        failedController_ = controller;
        return false;
    }
    controller_ = loaded.controller;
    return true;
}

void Animator::enterState(int index) {
    state_ = index;
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(index)];
    if (s.clip) {
        playback_.start(object(), s.clip, s.loop);
    } else {
        playback_.stop();
    }
    // The new state's clip shows its first frame in the step that entered it.
    playback_.advance(*this, 0);
}

void Animator::advance(float delta) {
    if (!ensureController() || controller_->states.empty()) return;
    if (state_ < 0) {
        enterState(controller_->defaultState);
        // The entering step ignores delta and tests no transitions, so the clip starts at time 0
        // and waiting triggers are looked at from the next step on.
        return;
    }
    // Held here: an animation event may give this machine another controller.
    std::shared_ptr<const AnimatorController> held = controller_;
    // One transition per step: the first listed one out of this state whose trigger is set.
    for (const AnimatorTransition& t : held->transitions) {
        if (t.from != state_) continue;
        bool take = false;
        if (t.trigger.empty()) {
            // Entering a state without a clip stops playback, so a transition without a trigger
            // leaves such a state on the following step.
            take = !playback_.playing();
        } else if (auto it = std::find(triggers_.begin(), triggers_.end(), t.trigger);
                   it != triggers_.end()) {
            // Only the trigger of the transition taken is used up; others stay set for later
            // states.
            triggers_.erase(it);
            take = true;
        }
        if (take) {
            enterState(t.to);
            return;
        }
    }
    playback_.advance(*this, delta);
}

}  // namespace lk
