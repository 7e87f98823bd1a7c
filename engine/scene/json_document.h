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

// Data files read through parseJson are small; anything larger is a mistake, not data to read.
inline constexpr std::uintmax_t kMaxJsonFileBytes = 16u * 1024u * 1024u;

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

// Reads JSON text as parseJson does (strictly, comments allowed, never throwing, nothing
// nested deeper than kMaxJsonDepth), but hands each value to the hooks as it is read instead
// of building a tree, so that a reader can fill a result of its own and skip what it does not
// use. The hooks add the reader's own checks; parseJson's tree is built by one such reader.
class JsonEventReader {
public:
    virtual ~JsonEventReader() = default;

    // True when the whole text was read and no hook refused it; otherwise error() and
    // errorLine() say what went wrong and on which line.
    bool read(std::string_view text);
    const std::string& error() const { return error_; }
    int errorLine() const { return errorLine_; }

protected:
    // Each hook returns true to read on, or fail(...) to stop.
    // A value that is not a container, filled as in the tree, with its line.
    virtual bool scalar(JsonValue value) = 0;
    // A container opens; its items, or its keys and their values, follow, then close().
    virtual bool open(JsonValue::Kind kind) = 0;
    virtual bool close() = 0;
    // The key of the object member whose value comes next.
    virtual bool key(std::string name) = 0;
    // Told once, when the first error is recorded, so a reader can note where it stood.
    virtual void onFail() {}

    // Records the first error, at the line of the token just read, and returns false.
    bool fail(std::string message);
    // The 1-based line of the token just read.
    int line() const { return position_.tokenLine; }
    // How many containers enclose the value being reported (in open() and close(): the
    // containers around the one opening or closing).
    int depth() const { return depth_; }

private:
    // The parser's side, in the .cpp.
    friend class JsonEventSource;
    struct Position {
        const char* data = nullptr;
        int line = 1;       // of the last character consumed
        int tokenLine = 1;  // of the last non-blank character consumed
    };

    Position position_;
    int depth_ = 0;
    std::string error_;
    int errorLine_ = 0;
};

// The text with every byte outside printable ASCII written as <0xNN>, for error lines.
std::string printable(const std::string& text);

// Appends one JSON pointer segment ("~" and "/" escaped).
std::string jsonPointerAppend(const std::string& base, std::string_view key);
std::string jsonPointerAppend(const std::string& base, std::size_t index);

}  // namespace lk
