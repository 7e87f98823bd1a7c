// A scene or prepared object read from its file and checked: objects, components and field
// values with every reference already resolved to an object and component of the same
// description. Immutable once made, so one description can be built many times.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/name.h"
#include "engine/core/type_info.h"

namespace lk {

// An object of the same description, by index into PreparedScene::objects; -1 is none.
struct ObjectLink {
    int object = -1;
};

// A component of the same description: object index and index in its component list.
struct ComponentLink {
    int object = -1;
    int component = -1;
};

// The stored argument of a delegate; the order matches ArgKind.
using PreparedArg =
    std::variant<std::monostate, Vec2, int, float, std::string, bool, ObjectLink, ComponentLink>;

struct PreparedCall {
    ComponentLink target;
    Name method;
    PreparedArg arg;
};

// One field value; an enum is stored as its int.
using FieldValue = std::variant<bool, int, float, std::string, Vec2, Vec3, Color, Color32,
                                ObjectLink, ComponentLink, std::vector<PreparedCall>>;

struct FieldSetting {
    const FieldInfo* field = nullptr;
    // Exactly one value unless the field is a list.
    std::vector<FieldValue> values;
};

struct PreparedComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSetting> fields;  // Only the fields the file sets.
};

struct PreparedObject {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position;
    Vec3 rotation;  // Euler angles, degrees.
    Vec3 scale{1, 1, 1};
    int parent = -1;  // Index of the parent, always lower than this object's own index.
    std::vector<PreparedComponent> components;
};

struct PreparedScene {
    std::string name;  // Scene or prepared-object name.
    std::string file;  // As shown in errors.
    // Parents come before their children; children of one parent are in file order.
    std::vector<PreparedObject> objects;
    // For a prepared object that leaves a required reference to the file placing it: why it
    // cannot be built on its own, as an error line. Empty otherwise.
    std::string standaloneError;
    // How many levels of prepared objects placing prepared objects this file holds: 0 when it
    // places none.
    int nesting = 0;
};

}  // namespace lk
