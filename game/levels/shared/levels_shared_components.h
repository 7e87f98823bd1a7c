// Makes the components in this folder known by name to scene files.
#pragma once

namespace lk {

void registerLevelsSharedComponents();

}  // namespace lk
