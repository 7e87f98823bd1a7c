// Animated properties of the drawing module's renderers.
#include "engine/anim/sprite_properties.h"

#include <string>

#include "engine/anim/animated_property.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace lk {
namespace {

// Turns property names into writers that set sprite or material values on a target object.
// Registration ties each resolver to a name prefix; a resolver returns a writer with a flag
// telling whether the value is discrete, or an empty property for a name it does not know. The
// writers look the component up on every write, so a target without it is skipped quietly.
float* channel(Color& c, std::string_view name) {
    if (name == "r") return &c.r;
    if (name == "g") return &c.g;
    if (name == "b") return &c.b;
    if (name == "a") return &c.a;
    return nullptr;
}

AnimatedProperty spriteProperty(std::string_view property) {
    constexpr std::string_view colorPrefix = "SpriteRenderer.color.";
    if (property == "SpriteRenderer.enabled") {
        return {[](SceneObject& target, float value) {
                    if (auto* sprite = target.getComponent<SpriteRenderer>()) {
                        // Curves carry floats, so the flag is cut at one half: 0.5 enables, 0.49
                        // disables. The property is marked discrete so that its curve is held
                        // between keys, not blended.
                        sprite->setEnabled(value >= 0.5f);
                    }
                },
                true};
    }
    if (property.substr(0, colorPrefix.size()) == colorPrefix) {
        // An owned copy, because the writer outlives this call and the view may not.
        std::string which(property.substr(colorPrefix.size()));
        Color probe;
        // Tries the name on a throwaway colour. This is what lets the writer dereference channel()
        // without a null check: "SpriteRenderer.color.x" is turned down here and never gets a
        // writer.
        if (!channel(probe, which)) return {};
        return {[which](SceneObject& target, float value) {
                    if (auto* sprite = target.getComponent<SpriteRenderer>()) {
                        *channel(sprite->color, which) = value;
                    }
                },
                false};
    }
    return {};
}

AnimatedProperty materialProperty(std::string_view property) {
    if (property != "Renderer.material.a") return {};
    return {[](SceneObject& target, float value) {
                if (auto* renderer = target.getComponent<RendererComponent>()) {
                    renderer->materialColor.a = value;
                }
            },
            false};
}

}  // namespace

void registerSpriteAnimationProperties() {
    registerAnimatedProperty("SpriteRenderer.", spriteProperty);
    registerAnimatedProperty("Renderer.", materialProperty);
}

}  // namespace lk
