// The per-scene helper for hit tests at any point, level-number formatting and child lists.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lk {

class SceneObject;

class ExtraManager : public Component {
public:
    static constexpr const char* kTypeName = "ExtraManager";
    static void describe(TypeBuilder<ExtraManager>& type);

    // The instance of the running scene; the first use after a scene change makes a new scene
    // object "ExtraManager" that goes with that scene.
    static ExtraManager* Instance();
    // Whether mouse mode is on: off in every build, on only in tests that cover it; see
    // CoreStatics.
    static bool isDesktop();

    // The level number with zeros in front up to three digits: 7 -> "007", 1234 -> "1234".
    std::string getLevelId(int levelId) const;

    // The object under a screen position (pixels), by the main camera's ray hit test.
    SceneObject* hit(Vec2 screenPos) const;
    // With isScreenPos false, `pos` is a world point (x, y, 0), first turned into a screen one.
    SceneObject* hit(Vec2 pos, bool isScreenPos) const;
    // The same test with the first 2D collider of `throughObject` switched off for its
    // duration and then set back as it was, so a dragged object finds what lies beneath it.
    SceneObject* hitThroughObject(Vec2 screenPos, SceneObject* throughObject) const;
    SceneObject* hitThroughObject(Vec2 pos, SceneObject* throughObject, bool isScreenPos) const;

    // The direct children of `transform`, in child order.
    std::vector<SceneObject*> getChildren(const SceneObject* transform) const;
};

}  // namespace lk
