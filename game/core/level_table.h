// The level table: level ids 1 to 100 and the scene each one plays.
#pragma once

#include <array>
#include <string>

namespace lk {

inline constexpr int kLevelTableSize = 100;

// Entry i is the scene of level id i + 1. Later ids repeat earlier rooms and name rooms that
// the build may lack.
const std::array<std::string, kLevelTableSize>& levelTable();

// The 1-based position of the first entry equal to `sceneName`; 1 when none is.
int levelIdOfScene(const std::string& sceneName);

}  // namespace lk
