// The check that a read description sets every reference its components declare required.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/prepared_scene.h"

namespace lk {

// A place in the file being read: the line and the JSON path.
struct ValueSpot {
    int line = 0;
    std::string path;
};

// Where the file being read gives one component's values.
struct ComponentSpots {
    // The component's own entry; for a component of a placed prepared object, the override
    // block of the placing file that would hold its values.
    ValueSpot entry;
    // The fields this file sets, at their values.
    std::vector<std::pair<const FieldInfo*, ValueSpot>> fields;
};

// Per object, per component, in description order.
using SceneSpots = std::vector<std::vector<ComponentSpots>>;

// The first required reference that `scene` leaves absent or null, or whose target object
// lacks a component it must carry, as one line "file:line: /path: problem"; empty when
// every requirement is met.
std::string firstUnmetRequirement(const PreparedScene& scene, const SceneSpots& spots);

}  // namespace lk
