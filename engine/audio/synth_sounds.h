// Recipes for the game's short sound effects, each a mono buffer at 44100 Hz.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

namespace lk::synth {

struct SoundRecipe {
    std::string_view name;
    Buffer (*make)();
};

// Every effect the game uses, by name, in a fixed order. Each recipe is deterministic, lasts
// 0.05 to 1.5 s, peaks below full scale and starts and ends at silence.
const std::vector<SoundRecipe>& soundRecipes();

}  // namespace lk::synth
