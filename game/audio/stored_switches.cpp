// Reading and writing the switches' preference keys.
#include "game/audio/stored_switches.h"

#include "engine/platform/preferences_store.h"
#include "game/flow/progress_manager.h"

namespace lk {

// Reduces whatever is stored to a value the switch knows: "Music" holding 7 matches neither 0 nor
// 1, so it reads as 1.
int readSwitch(const SwitchKey& key, int absent) {
    PreferencesStore* store = gamePreferences();
    // The loop below checks `absent` too, so it must be one of the key's values to be returned.
    const int stored = store ? store->getInt(key.name, absent) : absent;
    for (int i = 0; i < key.count; ++i) {
        if (stored == key.values[static_cast<std::size_t>(i)]) return stored;
    }
    return key.fallback;
}

void writeSwitch(const SwitchKey& key, int value) {
    if (PreferencesStore* store = gamePreferences()) store->setInt(key.name, value);
}

bool musicSwitchedOn() {
    return readSwitch(kMusicKey, 1) == 1;
}

}  // namespace lk
