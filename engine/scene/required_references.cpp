// Required references: absent, null or empty ones, and object targets missing a component.
#include "engine/scene/required_references.h"

#include "engine/core/component.h"
#include "engine/scene/json_document.h"

namespace lk {

namespace {

// Finds the first required field of a prepared scene that is left unset or points at an object
// lacking a needed component. firstUnmetRequirement goes through objects, components and fields in
// order and asks meets() about each required one. meets() looks up the field's values in the scene
// and its place in the file in the spots, then tests the values with isSet and missingCarried. The
// first Problem found becomes the error line, and nothing after it is examined.
bool isSet(const FieldValue& value) {
    if (const auto* o = std::get_if<ObjectLink>(&value)) return o->object >= 0;
    if (const auto* c = std::get_if<ComponentLink>(&value)) return c->object >= 0;
    return true;
}

// The first component type a required object reference needs that its target lacks.
const TypeInfo* missingCarried(const PreparedScene& scene, const FieldInfo& field,
                               const FieldValue& value) {
    // Other kinds of value, component links included, have no carried components to check, and a
    // null link is left to isSet.
    const auto* link = std::get_if<ObjectLink>(&value);
    if (!link || link->object < 0) return nullptr;
    const PreparedObject& target = scene.objects[static_cast<std::size_t>(link->object)];
    for (auto carried : field.requiredComponents) {
        const TypeInfo& type = carried();
        bool found = false;
        for (const PreparedComponent& c : target.components) found = found || c.type->isA(type);
        if (!found) return &type;
    }
    return nullptr;
}

struct Problem {
    ValueSpot at;
    std::string text;
};

// Whether `component` meets the requirement of `field`; when not, fills `problem`.
bool meets(const PreparedScene& scene, const PreparedComponent& component, const FieldInfo& field,
           const ComponentSpots& spots, Problem& problem) {
    const FieldSetting* setting = nullptr;
    for (const FieldSetting& s : component.fields) {
        // Fields are matched by address, so the description and the spots must point at the same
        // FieldInfo objects that the type's fields() yields.
        if (s.field == &field) setting = &s;
    }
    const ValueSpot* written = nullptr;
    for (const auto& [f, spot] : spots.fields) {
        if (f == &field) written = &spot;
    }
    // A value this file wrote is named where it stands; one it left out, where it would go.
    ValueSpot at =
        written ? *written
                : ValueSpot{spots.entry.line, jsonPointerAppend(spots.entry.path, field.name)};
    if (!setting || setting->values.empty()) {
        problem = {at, field.isList ? "required list of references is empty"
                                    : "required reference is not set"};
        return false;
    }
    for (std::size_t i = 0; i < setting->values.size(); ++i) {
        const FieldValue& value = setting->values[i];
        ValueSpot element = at;
        if (field.isList) element.path = jsonPointerAppend(at.path, i);
        if (!isSet(value)) {
            problem = {element, "required reference is not set"};
            return false;
        }
        if (const TypeInfo* lacking = missingCarried(scene, field, value)) {
            // std::get cannot throw here: missingCarried names a type only for an ObjectLink whose
            // index is not negative.
            const PreparedObject& target =
                scene.objects[static_cast<std::size_t>(std::get<ObjectLink>(value).object)];
            problem = {element, "\"" + target.name + "\" has no " + lacking->name() +
                                    ", which this reference needs"};
            return false;
        }
    }
    return true;
}

}  // namespace

std::string firstUnmetRequirement(const PreparedScene& scene, const SceneSpots& spots) {
    for (std::size_t o = 0; o < scene.objects.size(); ++o) {
        const auto& components = scene.objects[o].components;
        for (std::size_t k = 0; k < components.size(); ++k) {
            for (const FieldInfo& field : components[k].type->fields()) {
                Problem problem;
                // required is tested first, so optional fields never reach meets(). spots must
                // have an entry for each object and component of the scene, at the same indices.
                if (!field.required || meets(scene, components[k], field, spots[o][k], problem)) {
                    continue;
                }
                return scene.file + ":" + std::to_string(problem.at.line) + ": " + problem.at.path +
                       ": " + problem.text;
            }
        }
    }
    return {};
}

}  // namespace lk
