// Makes the component classes of every room listed in game/levels/CMakeLists.txt known by
// name to scene files.
#pragma once

namespace lk {

void registerLevelsComponents();

}  // namespace lk
