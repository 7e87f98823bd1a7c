// The error lines the game writes on purpose while it is played at random.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lk {

// The expected start of a line that `line` begins with, or null when random play should never
// make the game write it.
const char* expectedErrorMatching(std::string_view line);

// Whether `line` is the scene library's missing-file line for a level numbered past every
// level of `buildScenes`: a build that holds only the first levels lets the player walk out
// of its last door.
bool isPastTheLastLevel(std::string_view line, const std::vector<std::string>& buildScenes);

}  // namespace lk
