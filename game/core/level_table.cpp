// The 100-entry level table.
#include "game/core/level_table.h"

namespace lk {

namespace {

std::array<std::string, kLevelTableSize> makeTable() {
    std::array<std::string, kLevelTableSize> table;
    auto levelName = [](int n) {
        std::string digits = std::to_string(n);
        return "Level" + std::string(3 - digits.size(), '0') + digits;
    };
    for (int id = 1; id <= 30; ++id) table[id - 1] = levelName(id);
    // Ids 31 to 100, ten a row. The tail repeats 22 of the first 30 rooms and names others
    // that the build may lack.
    // clang-format off
    const int tail[70] = {
        15, 94, 92, 38, 24, 29, 79, 57, 63, 40,
        85, 36, 73, 54, 96, 82, 13, 68, 100, 51,
        11, 43, 77, 16, 18, 23, 71, 52, 2, 66,
        91, 9, 69, 67, 26, 39, 70, 78, 22, 25,
        17, 30, 84, 42, 10, 31, 93, 41, 21, 8,
        28, 33, 61, 14, 60, 95, 99, 34, 56, 32,
        53, 35, 59, 72, 102, 81, 46, 7, 6, 98};
    // clang-format on
    for (int i = 0; i < 70; ++i) table[30 + i] = levelName(tail[i]);
    return table;
}

}  // namespace

const std::array<std::string, kLevelTableSize>& levelTable() {
    static const std::array<std::string, kLevelTableSize> table = makeTable();
    return table;
}

int levelIdOfScene(const std::string& sceneName) {
    const auto& table = levelTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == sceneName) return static_cast<int>(i) + 1;
    }
    return 1;
}

}  // namespace lk
