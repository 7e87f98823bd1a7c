// Makes the scene-animation component classes known by name to scene files.
#pragma once

namespace lk {

void registerGameAnimComponents();

}  // namespace lk
