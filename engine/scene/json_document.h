// A parsed JSON document that remembers the line of every value, so scene errors can name it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };

    Kind kind = Kind::Null;
    int line = 0;  // 1-based line where the value starts (ends, for a scalar) in its file.
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0;  // For Int values too, so a float field can read either.
    std::string text;
    std::vector<JsonValue> items;     // Array
    std::vector<JsonMember> members;  // Object, in file order

    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    const JsonValue* find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    int line = 0;
    JsonValue value;
};

// "a string", "an array", ... for error messages.
const char* jsonKindName(const JsonValue& value);

// Containers nested deeper than this are refused before the tree grows any further.
inline constexpr int kMaxJsonDepth = 64;

struct JsonParseResult {
    bool ok = false;
    JsonValue root;
    // On failure: the line, the JSON pointer of the innermost container being read, and what
    // went wrong.
    int errorLine = 0;
    std::string errorPath;
    std::string error;
};

// Parses strictly (comments allowed), without throwing: bad syntax, invalid UTF-8, raw
// control characters, duplicate keys and nesting deeper than kMaxJsonDepth are errors.
JsonParseResult parseJson(std::string_view text);

// The text with every byte outside printable ASCII written as <0xNN>, for error lines.
std::string printable(const std::string& text);

// Appends one JSON pointer segment ("~" and "/" escaped).
std::string jsonPointerAppend(const std::string& base, std::string_view key);
std::string jsonPointerAppend(const std::string& base, std::size_t index);

}  // namespace lk
