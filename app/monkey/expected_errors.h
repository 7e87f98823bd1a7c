// The error lines the game writes on purpose while it is played at random.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lk {

// The expected start of a line that `line` begins with, or null when random play should never
// make the game write it.
const char* expectedErrorMatching(std::string_view line);

// Whether `line` is the scene library's missing-file line for a scene of the game's scene
// table (`sceneTable`) that `buildScenes` does not hold: a build that holds only some of the
// levels lets the player walk out of a door into one it lacks, wherever the gap is.
bool isMissingFromBuild(std::string_view line, const std::vector<std::string>& buildScenes,
                        const std::vector<std::string>& sceneTable);

}  // namespace lk
