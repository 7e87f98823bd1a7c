// The built-in animated values and the table of properties other modules register.
#include "engine/anim/animated_property.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"

namespace lk {
namespace {

// Turns a property name into a setter that writes a float to a scene object. A lookup tries the
// built-in names first, then a process-wide table of prefixes and resolvers guarded by one mutex,
// where the longest matching prefix wins. Modules must register before the lookups that need them,
// and an unknown name yields an empty property.
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<std::string, AnimatedPropertyResolver>> resolvers;
};

// Built on first use, so registering during static initialisation finds the table ready.
Registry& registry() {
    static Registry r;
    return r;
}

float& axis(Vec3& v, char c) {
    return c == 'x' ? v.x : (c == 'y' ? v.y : v.z);
}

// "prefix.x" and friends: the axis letter, or 0 when the name is not of that form.
char axisOf(std::string_view property, std::string_view prefix) {
    // The length test comes first and keeps the later indexing in range: "localPosition.x" has 15
    // characters, 13 for the prefix plus 2.
    if (property.size() != prefix.size() + 2 || property.substr(0, prefix.size()) != prefix ||
        property[prefix.size()] != '.')
        return 0;
    char c = property.back();
    return (c == 'x' || c == 'y' || c == 'z') ? c : 0;
}

AnimatedProperty builtIn(std::string_view property) {
    if (char c = axisOf(property, "localPosition")) {
        return {[c](SceneObject& o, float value) {
            // The whole vector is read at the time of the write, so the other two axes keep their
            // current values.
            Vec3 p = o.localPosition();
            axis(p, c) = value;
            o.setLocalPosition(p);
        }};
    }
    if (char c = axisOf(property, "localScale")) {
        return {[c](SceneObject& o, float value) {
            Vec3 s = o.localScale();
            axis(s, c) = value;
            o.setLocalScale(s);
        }};
    }
    if (char c = axisOf(property, "localEulerAngles")) {
        return {[c](SceneObject& o, float value) {
            Vec3 e = o.localEulerAngles();
            axis(e, c) = value;
            o.setLocalEulerAngles(e);
        }};
    }
    if (property == "active") {
        return {[](SceneObject& o, float value) { o.setActive(value >= 0.5f); }, true};
    }
    return {};
}

}  // namespace

void registerAnimatedProperty(std::string prefix, AnimatedPropertyResolver resolver) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Registering a prefix again replaces its resolver, which keeps prefixes unique.
    for (auto& entry : r.resolvers) {
        if (entry.first == prefix) {
            entry.second = std::move(resolver);
            return;
        }
    }
    r.resolvers.emplace_back(std::move(prefix), std::move(resolver));
}

AnimatedProperty resolveAnimatedProperty(std::string_view property) {
    if (AnimatedProperty p = builtIn(property)) return p;
    AnimatedPropertyResolver best;
    std::size_t bestLength = 0;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        for (const auto& [prefix, resolver] : r.resolvers) {
            // For "mat.tint.r", "mat.tint." (9) beats "mat." (4) in either order of registration.
            // Testing best as well lets an empty prefix match, which its length of 0 alone would
            // not.
            if (property.substr(0, prefix.size()) == prefix &&
                (!best || prefix.size() > bestLength)) {
                best = resolver;
                bestLength = prefix.size();
            }
        }
    }
    // Called outside the lock, so a resolver may itself look properties up.
    return best ? best(property) : AnimatedProperty{};
}

}  // namespace lk
