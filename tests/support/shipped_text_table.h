// A text table the game ships (help, start hints, interface texts), read for a test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "game/hints/help_table.h"

namespace lk::testing {

// `resource` is the table's name, such as "LevelsHelp/HelpEn"; a table that does not read is a
// test failure, and an empty table is returned.
inline HelpTable shippedTextTable(const std::string& resource) {
    std::ifstream in(std::string(LATCHKEY_TEST_ASSET_DIR) + "/resources/" + resource + ".json",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<HelpTable> table = parseHelpTable(text.str(), resource, error);
    EXPECT_TRUE(table) << error;
    return table.value_or(HelpTable{});
}

}  // namespace lk::testing
