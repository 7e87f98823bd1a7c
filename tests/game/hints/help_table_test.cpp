// Reading the text tables: the accepted shape, every refusal with its place, and the tables
// the game ships.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/hints/help_table.h"

namespace lk {
namespace {

// Checks the parser that turns JSON text into a table of keys and texts, the choice of language,
// and the tables in the asset folder. A refused text gives no table and a single error line with
// the resource and the place; an accepted one gives a table and leaves the error string alone. The
// tests of shipped tables read the files from disk and send them through the same parser, so a
// badly formed file fails there too.
struct RefusedCase {
    const char* name;
    const char* json;
    const char* problem;  // a part of the error line
};

class HelpTableRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(HelpTableRefuses, BadTextWithOneLineNamingTheResourceAndTheProblem) {
    const RefusedCase& c = GetParam();
    std::string error;
    EXPECT_FALSE(parseHelpTable(c.json, "LevelsHelp/HelpEn", error).has_value());
    // The quotes belong to the expected text, so the resource name must stand in the message as
    // given.
    EXPECT_NE(error.find("\"LevelsHelp/HelpEn\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Puts the arrays under a member the table does not use. The depth limit therefore has to hold for
// the whole text, not just for the items.
std::string deeplyNested(int levels) {
    std::string text = R"({"items": [], "x": )";
    for (int i = 0; i < levels; ++i) text += "[";
    for (int i = 0; i < levels; ++i) text += "]";
    return text + "}";
}
// RefusedCase keeps only a pointer to the text, so the string needs to live as long as the tests
// run; a temporary would be gone by then.
const std::string kDeep = deeplyNested(100000);

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpTableRefuses,
    ::testing::Values(
        RefusedCase{"Empty", "", "line 1"},
        RefusedCase{"MissingComma", "{\"items\": [\n{\"key\": \"1\" \"value\": \"a\"}]}", "line 2"},
        RefusedCase{"TrailingGarbage", R"({"items": []} x)", "syntax error"},
        RefusedCase{"TooDeep", kDeep.c_str(), "nested deeper than 64 levels"},
        RefusedCase{"TopIsArray", "[]",
                    "expected an object with an \"items\" array, found an array"},
        RefusedCase{"NoItems", R"({"entries": []})", "missing \"items\""},
        RefusedCase{"ItemsNotArray", R"({"items": {"key": "1"}})", "/items: expected an array"},
        RefusedCase{"ItemNotObject", R"({"items": [{"key": "1", "value": "a"}, "2"]})",
                    "/items/1: expected an object"},
        RefusedCase{"KeyNotString", R"({"items": [{"key": 1, "value": "a"}]})",
                    "/items/0/key: expected a string, found a number"},
        RefusedCase{"ValueMissing", R"({"items": [{"key": "1"}]})", "/items/0: missing \"value\""},
        RefusedCase{"KeyTwiceInTable",
                    R"({"items": [{"key": "7", "value": "a"}, {"key": "7", "value": "b"}]})",
                    "/items/1: the key \"7\" is given twice (first at /items/0)"},
        RefusedCase{"ItemsTwice", R"({"items": [], "items": []})", "\"items\" is given twice"},
        RefusedCase{"BrokenUtf8", "{\"items\": [{\"key\": \"1\", \"value\": \"\xC3\x28\"}]}",
                    "line 1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HelpTableReads, ItemsInOrderIgnoringOtherMembersAndComments) {
    std::string error;
    auto table = parseHelpTable(R"({
        // Comments are allowed, as in scene files.
        "version": 3, "notes": {"deep": [[1, 2], {"key": "not an item"}]},
        "items": [
            {"key": "1", "value": "Open the locker.", "author": {"name": "x"}},
            {"key": "find_object", "value": "Find:\nthis"},
            {"key": "", "value": ""}
        ],
        "after": [{"key": "9", "value": "ignored"}]
    })",
                                "LevelsHint/HintEn", error);
    // The table is dereferenced below, so a refusal has to end the test here.
    ASSERT_TRUE(table.has_value()) << error;
    // Only members of the top-level "items" count: the key inside "notes" and the key "9" under
    // "after" stay out. Extra members of an item, such as "author", are skipped without refusing
    // it.
    EXPECT_EQ(*table,
              (HelpTable{{"1", "Open the locker."}, {"find_object", "Find:\nthis"}, {"", ""}}));
    EXPECT_TRUE(error.empty());
    // A table without items is valid and differs from a refusal, which gives no table at all.
    EXPECT_TRUE(parseHelpTable(R"({"items": []})", "x", error)->empty());
}

TEST(HelpTableLanguage, RussianUkrainianAndBelarusianReadRussian) {
    for (const char* code : {"ru", "uk", "be"}) EXPECT_TRUE(usesRussianTexts(code)) << code;
    for (const char* code : {"en", "fr", "de", "pl", "kk", ""})
        EXPECT_FALSE(usesRussianTexts(code)) << code;
}

// The four shipped tables: the same keys in both languages, a text for every level that has
// or will soon have a room, and the named texts the level scripts ask for.
class ShippedTable : public ::testing::TestWithParam<const char*> {
protected:
    // Reads the bytes unchanged and parses them. On a refusal it reports the error and returns an
    // empty table, so the calling test goes on and its checks for the levels fail as well.
    static HelpTable read(const std::string& resource) {
        std::ifstream in(std::string(LATCHKEY_TEST_ASSET_DIR) + "/resources/" + resource + ".json",
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto table = parseHelpTable(text.str(), resource, error);
        EXPECT_TRUE(table.has_value()) << error;
        return table.value_or(HelpTable{});
    }
};

TEST_P(ShippedTable, HoldsEveryLevelAndMatchesItsOtherLanguage) {
    std::string family = GetParam();
    HelpTable ru = read(family + "Ru");
    HelpTable en = read(family + "En");
    for (int level = 1; level <= 25; ++level) {
        std::string key = std::to_string(level);
        // Looking up a missing key with [] adds it with an empty text. A level absent from one
        // language is therefore caught by these checks, and not by the comparison of keys at the
        // end.
        EXPECT_FALSE(ru[key].empty()) << family << " Ru " << key;
        EXPECT_FALSE(en[key].empty()) << family << " En " << key;
        // Russian texts are written in Cyrillic (two-byte UTF-8 starting 0xD0 or 0xD1).
        EXPECT_NE(ru[key].find('\xD0'), std::string::npos) << key;
    }
    // Gathers the keys without their texts, which differ by language. This finds a named text that
    // was added to one table and forgotten in the other.
    std::vector<std::string> ruKeys, enKeys;
    for (auto& [key, value] : ru) ruKeys.push_back(key);
    for (auto& [key, value] : en) enKeys.push_back(key);
    EXPECT_EQ(ruKeys, enKeys);
}

// Each value is the part of the name shared by both languages; the test adds "Ru" or "En". The
// four letters from position 6 name the test, "Help" or "Hint", since the slash is not allowed in
// a test name.
INSTANTIATE_TEST_SUITE_P(Tables, ShippedTable,
                         ::testing::Values("LevelsHelp/Help", "LevelsHint/Hint"),
                         [](const auto& p) { return std::string(p.param).substr(6, 4); });

TEST(ShippedHelpTable, HoldsTheNamedTextsOfTheLevelScripts) {
    for (const char* resource : {"LevelsHelp/HelpRu", "LevelsHelp/HelpEn"}) {
        std::ifstream in(std::string(LATCHKEY_TEST_ASSET_DIR) + "/resources/" + resource + ".json");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto table = parseHelpTable(text.str(), resource, error);
        // Stops at the first table that cannot be read, because the lookups below need one.
        ASSERT_TRUE(table.has_value()) << error;
        for (const char* key : {"find_object", "association_Level18_Text"})
            EXPECT_FALSE((*table)[key].empty()) << resource << " " << key;
    }
}

}  // namespace
}  // namespace lk
