// Finding what a play-script target names: a point, or an object by its path of names.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/script/play_script.h"
#include "engine/core/world.h"

namespace lk {

// Matches a path whole name by whole name against the object and its ancestors; an anchored
// path must reach a root. Candidates are every object of the running scene and the kept ones,
// active or not, in scene order; the first match wins.
SceneObject* findTargetObject(World& world, const script::Target& target);

// Where an object stands on screen, in pixels of the game view; nothing when it cannot be
// projected (no camera draws it).
using ScreenPointOf = std::function<std::optional<Vec2>(SceneObject&)>;

}  // namespace lk
