// Key names as play scripts spell them.
#include "engine/input/input_event.h"

#include <array>

namespace lk {
namespace {

// Converts keys to names and back through one table, whose entries must stand in the numeric order
// of Key, since both functions treat a position as the key's value.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {"back", "left",  "right", "up",
                                                               "down", "lctrl", "t"};

}  // namespace

std::string_view keyName(Key key) {
    return kKeyNames[static_cast<std::size_t>(key)];
}

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace lk
