// The desktop system services, backed by SDL's video subsystem.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/system_services.h"

namespace lk {

struct SdlSystemServicesOptions {
    // The `--lang` value; when absent the language comes from the system's preferred locales,
    // then from the locale variables.
    std::optional<std::string> languageOverride;
    // Width in pixels of the area the game is drawn in; when absent, the width of the first
    // display. The screen's safe area on a desktop is the game's window.
    std::function<int()> viewWidthPixels;
};

// Call after SDL's video subsystem is up; screen queries fall back to the null values
// without it.
std::unique_ptr<SystemServices> makeSdlSystemServices(SdlSystemServicesOptions options);

}  // namespace lk
