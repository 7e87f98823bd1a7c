// State machine controllers read from the game's animation files, each loaded once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"

namespace lk {

// A controller, or the reason there is none: "file:line: /json/path: problem", or the file and
// the problem when it cannot be read.
struct ControllerResult {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;

    explicit operator bool() const { return controller != nullptr; }
};

class AnimationLibrary {
public:
    // `assetRoot` holds animations/<name>.json.
    explicit AnimationLibrary(std::string assetRoot);

    // The controller of that name, read on first use; a failure is kept too, so a broken file
    // is read once. Names are relative resource names: absolute ones and ".." are refused.
    ControllerResult controller(std::string_view name);

    // Reads a controller from JSON text; `source` names the text in errors.
    static ControllerResult parseController(std::string_view json, const std::string& source);

    const std::string& assetRoot() const { return assetRoot_; }

private:
    std::string assetRoot_;
    // The asset folder's own name, which starts the file names in errors ("assets").
    std::string shownRoot_;
    std::map<std::string, ControllerResult, std::less<>> cache_;
};

}  // namespace lk
