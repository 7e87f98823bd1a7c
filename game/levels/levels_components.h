// Makes the level scripts' component classes known by name to scene files.
#pragma once

namespace lk {

void registerLevelsComponents();

}  // namespace lk
