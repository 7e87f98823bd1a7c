// Turns a parsed scene file or prepared-object file into a checked PreparedScene.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/json_document.h"
#include "engine/scene/prepared_scene.h"

namespace lk {

// Finds a prepared object by name for a file that places one. Returns null with `error`
// left empty when there is no such file, set to kPreparedLoop when the prepared object is
// being read already (it would contain itself), or set to the file's own error line when it
// is bad.
using PreparedLookup =
    std::function<std::shared_ptr<const PreparedScene>(std::string_view name, std::string* error)>;

inline constexpr std::string_view kPreparedLoop = "contains itself";
// Set instead when reading the prepared object would go past kMaxPreparedNesting levels.
inline constexpr std::string_view kPreparedTooDeep = "nested too deep";

// Limits that keep a damaged or hostile file from exhausting the stack or the memory.
inline constexpr int kMaxPreparedNesting = 32;
inline constexpr std::size_t kMaxSceneObjects = 50000;
// Positions and scales of objects stay this close to the origin and to 1.
inline constexpr float kMaxWorldUnits = 10000.0f;

enum class SceneFileKind {
    Scene,     // {"objects": [ ... ]}
    Prepared,  // one object, the root of the prepared object
};

// Reads and checks everything: keys, component types, field kinds, references. On the first
// problem returns nothing and sets `error` to one line: "file:line: /json/path: problem".
std::optional<PreparedScene> readSceneFile(std::string_view text, SceneFileKind kind,
                                           std::string name, std::string file,
                                           const PreparedLookup& lookup, std::string* error);

// Whether a name from a file or from game code stays inside its folder: plain names joined by
// '/', no "..", "." or empty parts, no leading '/', no backslash, no control characters.
bool isSafeAssetName(std::string_view name);

}  // namespace lk
