// Reads JSON text through the parser's event interface, recording lines: into a JsonValue tree,
// or into a reader's own result.
#include "engine/scene/json_document.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

namespace lk {

// Feeds JSON text to the library's event parser and turns its events into hook calls on a
// JsonEventReader; parseJson uses one such reader to build a tree. read() resets the reader and
// runs the parse. JsonEventSource walks the text with an iterator that keeps the line counts in
// the reader's Position, wraps each scalar in a JsonValue and forwards containers and keys.
// TreeBuilder keeps a stack of unfinished containers and attaches each completed value to the one
// on top. A hook that returns false ends the parse, and the first message given to fail() is kept.
const JsonValue* JsonValue::find(std::string_view key) const {
    for (const JsonMember& m : members) {
        if (m.key == key) return &m.value;
    }
    return nullptr;
}

const char* jsonKindName(const JsonValue& value) {
    switch (value.kind) {
        case JsonValue::Kind::Null:
            return "null";
        case JsonValue::Kind::Bool:
            return "true/false";
        case JsonValue::Kind::Int:
            return "an integer";
        case JsonValue::Kind::Float:
            return "a number";
        case JsonValue::Kind::String:
            return "a string";
        case JsonValue::Kind::Array:
            return "an array";
        case JsonValue::Kind::Object:
            return "an object";
    }
    return "a value";
}

std::string jsonPointerAppend(const std::string& base, std::string_view key) {
    std::string out = base + "/";
    // One pass over the key, so the "~" that an escape adds is not escaped again: "a/b~c" appended
    // to "/x" gives "/x/a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string jsonPointerAppend(const std::string& base, std::size_t index) {
    return base + "/" + std::to_string(index);
}

std::string printable(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Where char is signed, a byte such as 0xE9 would be negative and index before the hex
        // table; as unsigned it gives "<0xE9>".
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f) {
            out += c;
        } else {
            out += "<0x";
            out += hex[u >> 4];
            out += hex[u & 15];
            out += '>';
        }
    }
    return out;
}

using json = nlohmann::json;

// Turns the parser's events into the reader's hooks, keeping the line and the depth.
class JsonEventSource {
public:
    explicit JsonEventSource(JsonEventReader& reader) : reader_(reader) {}

    // Walks the text for the parser, noting the line of every token it consumes.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Iterator(JsonEventReader::Position* position, std::size_t pos)
            : position_(position), pos_(pos) {}
        reference operator*() const { return position_->data[pos_]; }
        Iterator& operator++() {
            char c = position_->data[pos_];
            if (c == '\n') ++position_->line;
            else if (c != ' ' && c != '\t' && c != '\r') position_->tokenLine = position_->line;
            ++pos_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& o) const { return pos_ == o.pos_; }
        bool operator!=(const Iterator& o) const { return pos_ != o.pos_; }

    private:
        // A pointer, because the library takes iterators by value and the counts must still reach
        // the reader.
        JsonEventReader::Position* position_;
        std::size_t pos_;
    };

    static bool parse(JsonEventReader& reader, std::size_t size) {
        JsonEventSource source(reader);
        return json::sax_parse(Iterator(&reader.position_, 0), Iterator(&reader.position_, size),
                               &source, nlohmann::detail::input_format_t::json, /*strict=*/true,
                               /*ignore_comments=*/true);
    }

    bool null() { return scalar(JsonValue{}); }
    bool boolean(bool v) {
        JsonValue j;
        j.kind = JsonValue::Kind::Bool;
        j.boolean = v;
        return scalar(std::move(j));
    }
    bool number_integer(json::number_integer_t v) {
        JsonValue j;
        j.kind = JsonValue::Kind::Int;
        j.integer = v;
        j.number = static_cast<double>(v);
        return scalar(std::move(j));
    }
    bool number_unsigned(json::number_unsigned_t v) {
        JsonValue j;
        j.number = static_cast<double>(v);
        // 9223372036854775807 still fits and stays an Int. One more becomes a Float that keeps
        // only the double, with integer left at 0.
        if (v <= static_cast<json::number_unsigned_t>(INT64_MAX)) {
            j.kind = JsonValue::Kind::Int;
            j.integer = static_cast<std::int64_t>(v);
        } else {
            j.kind = JsonValue::Kind::Float;
        }
        return scalar(std::move(j));
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        JsonValue j;
        j.kind = JsonValue::Kind::Float;
        j.number = v;
        return scalar(std::move(j));
    }
    bool string(json::string_t& v) {
        JsonValue j;
        j.kind = JsonValue::Kind::String;
        j.text = std::move(v);
        return scalar(std::move(j));
    }
    bool binary(json::binary_t&) { return reader_.fail("binary values are not JSON text"); }
    bool start_object(std::size_t) { return open(JsonValue::Kind::Object); }
    bool start_array(std::size_t) { return open(JsonValue::Kind::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& k) { return reader_.key(std::move(k)); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // The library's text carries its own position prefix; the caller adds ours.
        std::size_t at = what.find("column ");
        if (at != std::string::npos) at = what.find(": ", at);
        return reader_.fail(printable(at == std::string::npos ? what : what.substr(at + 2)));
    }

private:
    bool scalar(JsonValue v) {
        v.line = reader_.line();
        return reader_.scalar(std::move(v));
    }
    bool open(JsonValue::Kind kind) {
        // Refused before the reader sees it, so no reader's result grows any deeper.
        if (reader_.depth_ >= kMaxJsonDepth) {
            return reader_.fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        bool ok = reader_.open(kind);
        // Raised after the hook, and lowered before it in close(), so both hooks see the same
        // depth: 0 for the outermost container.
        ++reader_.depth_;
        return ok;
    }
    bool close() {
        --reader_.depth_;
        return reader_.close();
    }

    JsonEventReader& reader_;
};

bool JsonEventReader::read(std::string_view text) {
    // Both line counts restart at 1. The text is not copied: position_ points into it, so it must
    // stay alive while the parse runs.
    position_ = Position{text.data()};
    depth_ = 0;
    error_.clear();
    errorLine_ = 0;
    bool ok = false;
    try {
        ok = JsonEventSource::parse(*this, text.size());
    } catch (const std::exception& e) {
        // The event interface reports errors itself; this only guards against the
        // unexpected (such as running out of memory), which must not leave this file.
        error_ = e.what();
        errorLine_ = position_.tokenLine;
        ok = false;
    }
    // Both are checked: a hook that called fail() but returned true still fails the read, and one
    // that returned false without fail() gets the generic message below.
    if (ok && error_.empty()) return true;
    if (error_.empty()) {
        error_ = "unreadable JSON";
        errorLine_ = position_.tokenLine;
    }
    return false;
}

bool JsonEventReader::fail(std::string message) {
    // The error is stored before onFail() runs, so an override can already read error() and
    // errorLine().
    if (error_.empty()) {
        error_ = std::move(message);
        errorLine_ = position_.tokenLine;
        onFail();
    }
    return false;
}

namespace {

// Builds the JsonValue tree, refusing what scene data may not hold.
class TreeBuilder final : public JsonEventReader {
public:
    JsonValue root;
    std::string errorPath;

protected:
    bool scalar(JsonValue v) override {
        if (v.kind == JsonValue::Kind::String && !checkText(v.text)) return false;
        return attach(std::move(v));
    }
    bool open(JsonValue::Kind kind) override {
        Frame f;
        f.value.kind = kind;
        f.value.line = line();
        // Taken before the push, because childPath() reads the parent from the top of the stack:
        // the third item of the array at "/objects" gets "/objects/2".
        f.path = childPath();
        stack_.push_back(std::move(f));
        return true;
    }
    bool close() override {
        // Moved out before its frame is destroyed. After the pop the parent is on top again, with
        // its pendingKey still waiting for this value.
        JsonValue done = std::move(stack_.back().value);
        stack_.pop_back();
        return attach(std::move(done));
    }
    bool key(std::string k) override {
        if (!checkText(k)) return false;
        Frame& f = stack_.back();
        // The set belongs to one object, so {"a":{"a":1}} passes and {"a":1,"a":2} fails at the
        // second key, before its value is read. insert() copies k, which is still needed below.
        if (!f.keys.insert(k).second) return fail("duplicate key \"" + k + "\"");
        f.pendingKey = std::move(k);
        // Kept now, since line() will have moved on by the time the value is attached.
        f.pendingKeyLine = line();
        return true;
    }
    void onFail() override { errorPath = stack_.empty() ? "" : stack_.back().path; }

private:
    struct Frame {
        JsonValue value;
        std::string path;
        std::set<std::string> keys;
        std::string pendingKey;
        int pendingKeyLine = 0;
    };

    bool checkText(const std::string& s) {
        if (s.find('\0') != std::string::npos) {
            return fail("text may not contain the NUL character");
        }
        return true;
    }

    std::string childPath() const {
        if (stack_.empty()) return "";
        const Frame& f = stack_.back();
        if (f.value.kind == JsonValue::Kind::Object) return jsonPointerAppend(f.path, f.pendingKey);
        // An item joins the list only once it is complete, so the current size is the index of the
        // one being read.
        return jsonPointerAppend(f.path, f.value.items.size());
    }

    bool attach(JsonValue v) {
        if (stack_.empty()) {
            // With no container open this is the top-level value, whether a scalar or the last
            // container to close.
            root = std::move(v);
            return true;
        }
        Frame& f = stack_.back();
        if (f.value.kind == JsonValue::Kind::Array) {
            f.value.items.push_back(std::move(v));
        } else {
            f.value.members.push_back({std::move(f.pendingKey), f.pendingKeyLine, std::move(v)});
            // A moved-from string has no specified content, so it is emptied explicitly.
            f.pendingKey.clear();
        }
        return true;
    }

    std::vector<Frame> stack_;
};

}  // namespace

JsonParseResult parseJson(std::string_view text) {
    TreeBuilder builder;
    JsonParseResult result;
    // On failure the partial tree is dropped with the builder, and result.root stays Null.
    result.ok = builder.read(text);
    if (result.ok) {
        result.root = std::move(builder.root);
    } else {
        result.errorLine = builder.errorLine();
        result.errorPath = std::move(builder.errorPath);
        result.error = builder.error();
    }
    return result;
}

}  // namespace lk
