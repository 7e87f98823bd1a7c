// The values a clip can animate, addressed by name ("localPosition.x", "active"), so that
// animation needs no knowledge of the modules whose values it writes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lk {

class SceneObject;

// Writes one sampled value to the binding's target object.
using AnimatedWriter = std::function<void(SceneObject& target, float value)>;

struct AnimatedProperty {
    AnimatedWriter write;
    // On/off values (flags) are sampled as steps and written as value >= 0.5.
    bool discrete = false;

    explicit operator bool() const { return static_cast<bool>(write); }
};

// Turns a full property name that starts with the registered prefix into its writer; an
// empty result means the name is not one the resolver knows.
using AnimatedPropertyResolver = std::function<AnimatedProperty(std::string_view property)>;

// Lets a module add properties, e.g. the drawing module with prefix "SpriteRenderer." for
// "SpriteRenderer.color.a" and "SpriteRenderer.enabled". The longest matching prefix wins; a
// prefix registered again replaces the earlier resolver. Any thread; usually at start-up.
void registerAnimatedProperty(std::string prefix, AnimatedPropertyResolver resolver);

// The writer of a property name: the built-in transform values ("localPosition.x/y/z",
// "localScale.x/y/z", "localEulerAngles.x/y/z"), "active" (the target's own flag), then the
// registered prefixes. Empty when nothing knows the name.
AnimatedProperty resolveAnimatedProperty(std::string_view property);

}  // namespace lk
