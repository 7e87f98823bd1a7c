// Feeds bytes to the reader of the help and start-hint tables. Where the engine's own JSON
// reader also takes the text, both must find the same texts: the tables and the scene files
// are written by the same people with the same tools.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/json_document.h"
#include "game/hints/help_table.h"

namespace {

[[noreturn]] void fail(const char* why, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", why, detail.c_str());
    __builtin_trap();
}

// The table as the documented shape gives it: "items", each item's string "key" and "value",
// every other member ignored. Nothing when the shape is not that, or a key repeats.
std::optional<lk::HelpTable> tableOf(const lk::JsonValue& root) {
    if (root.kind != lk::JsonValue::Kind::Object) return std::nullopt;
    const lk::JsonValue* items = root.find("items");
    if (!items || items->kind != lk::JsonValue::Kind::Array) return std::nullopt;
    lk::HelpTable table;
    for (const lk::JsonValue& item : items->items) {
        if (item.kind != lk::JsonValue::Kind::Object) return std::nullopt;
        const lk::JsonValue* key = item.find("key");
        const lk::JsonValue* value = item.find("value");
        if (!key || !value || key->kind != lk::JsonValue::Kind::String ||
            value->kind != lk::JsonValue::Kind::String) {
            return std::nullopt;
        }
        if (!table.emplace(key->text, value->text).second) return std::nullopt;
    }
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<lk::HelpTable> table = lk::parseHelpTable(text, "LevelsHelp/HelpEn", error);
    if (!table && error.empty()) fail("a refused table gave no reason", std::string(text));

    lk::JsonParseResult parsed = lk::parseJson(text);
    if (!table || !parsed.ok) return 0;
    std::optional<lk::HelpTable> expected = tableOf(parsed.root);
    if (!expected) fail("a table of another shape was taken", std::string(text));
    if (*expected != *table) fail("the two JSON readers found different texts", std::string(text));
    return 0;
}
