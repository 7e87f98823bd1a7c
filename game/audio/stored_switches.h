// The stored states of the music and sound switches, read the same way by every reader.
#pragma once

#include <array>

namespace lk {

// A stored switch: its key, the values the game writes, and what any other value reads as.
struct SwitchKey {
    const char* name;
    std::array<int, 3> values;
    int count;
    int fallback;
};

// "Music": 1 on, 0 off.
inline constexpr SwitchKey kMusicKey{"Music", {0, 1}, 2, 1};
// "Sounds": 1 on, 2 off.
inline constexpr SwitchKey kSoundsKey{"Sounds", {1, 2}, 2, 1};
// "Sound", the combined switch: 1 everything on, 2 sounds only, 0 everything off.
inline constexpr SwitchKey kSoundKey{"Sound", {1, 2, 0}, 3, 1};

// The stored value, `absent` when the key is missing (or there is no store). A value the game
// never writes (edited by hand, or left by another version) reads as the key's fallback, so
// the switch still works; its next write stores a valid value.
int readSwitch(const SwitchKey& key, int absent);
void writeSwitch(const SwitchKey& key, int value);

// Whether the music is switched on: "Music" absent or 1, or any value but 0 and 1.
bool musicSwitchedOn();

}  // namespace lk
