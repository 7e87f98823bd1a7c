// Reads JSON text into a JsonValue tree through the parser's event interface, recording lines.
#include "engine/scene/json_document.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

namespace lk {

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
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string jsonPointerAppend(const std::string& base, std::size_t index) {
    return base + "/" + std::to_string(index);
}

namespace {

// Where the parser has got to: the line of the last non-blank character it consumed, which
// is the line of the token it has just read.
struct LineTracker {
    const char* data = nullptr;
    int line = 1;
    int tokenLine = 1;
};

class TrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(LineTracker* tracker, std::size_t pos) : tracker_(tracker), pos_(pos) {}
    reference operator*() const { return tracker_->data[pos_]; }
    TrackingIterator& operator++() {
        char c = tracker_->data[pos_];
        if (c == '\n')
            ++tracker_->line;
        else if (c != ' ' && c != '\t' && c != '\r')
            tracker_->tokenLine = tracker_->line;
        ++pos_;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const TrackingIterator& o) const { return pos_ == o.pos_; }
    bool operator!=(const TrackingIterator& o) const { return pos_ != o.pos_; }

private:
    LineTracker* tracker_;
    std::size_t pos_;
};

}  // namespace

std::string printable(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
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

namespace {

using json = nlohmann::json;

class TreeBuilder {
public:
    explicit TreeBuilder(LineTracker& tracker) : tracker_(tracker) {}

    bool null() { return add(JsonValue{}); }
    bool boolean(bool v) {
        JsonValue j;
        j.kind = JsonValue::Kind::Bool;
        j.boolean = v;
        return add(std::move(j));
    }
    bool number_integer(json::number_integer_t v) {
        JsonValue j;
        j.kind = JsonValue::Kind::Int;
        j.integer = v;
        j.number = static_cast<double>(v);
        return add(std::move(j));
    }
    bool number_unsigned(json::number_unsigned_t v) {
        JsonValue j;
        j.number = static_cast<double>(v);
        if (v <= static_cast<json::number_unsigned_t>(INT64_MAX)) {
            j.kind = JsonValue::Kind::Int;
            j.integer = static_cast<std::int64_t>(v);
        } else {
            j.kind = JsonValue::Kind::Float;
        }
        return add(std::move(j));
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        JsonValue j;
        j.kind = JsonValue::Kind::Float;
        j.number = v;
        return add(std::move(j));
    }
    bool string(json::string_t& v) {
        if (!checkText(v)) return false;
        JsonValue j;
        j.kind = JsonValue::Kind::String;
        j.text = std::move(v);
        return add(std::move(j));
    }
    bool binary(json::binary_t&) { return fail("binary values are not JSON text"); }
    bool start_object(std::size_t) { return open(JsonValue::Kind::Object); }
    bool start_array(std::size_t) { return open(JsonValue::Kind::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& k) {
        if (!checkText(k)) return false;
        Frame& f = stack_.back();
        if (!f.keys.insert(k).second) return fail("duplicate key \"" + k + "\"");
        f.pendingKey = std::move(k);
        f.pendingKeyLine = tracker_.tokenLine;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // The library's text carries its own position prefix; the caller adds ours.
        std::size_t at = what.find("column ");
        if (at != std::string::npos) at = what.find(": ", at);
        return fail(printable(at == std::string::npos ? what : what.substr(at + 2)));
    }

    JsonParseResult result;

private:
    struct Frame {
        JsonValue value;
        std::string path;
        std::set<std::string> keys;
        std::string pendingKey;
        int pendingKeyLine = 0;
    };

    bool fail(std::string message) {
        if (result.error.empty()) {
            result.error = std::move(message);
            result.errorLine = tracker_.tokenLine;
            result.errorPath = stack_.empty() ? "" : stack_.back().path;
        }
        return false;
    }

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
        return jsonPointerAppend(f.path, f.value.items.size());
    }

    bool open(JsonValue::Kind kind) {
        if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
            return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        Frame f;
        f.value.kind = kind;
        f.value.line = tracker_.tokenLine;
        f.path = childPath();
        stack_.push_back(std::move(f));
        return true;
    }

    bool close() {
        JsonValue done = std::move(stack_.back().value);
        stack_.pop_back();
        return attach(std::move(done));
    }

    bool add(JsonValue v) {
        v.line = tracker_.tokenLine;
        return attach(std::move(v));
    }

    bool attach(JsonValue v) {
        if (stack_.empty()) {
            result.root = std::move(v);
            return true;
        }
        Frame& f = stack_.back();
        if (f.value.kind == JsonValue::Kind::Array) {
            f.value.items.push_back(std::move(v));
        } else {
            f.value.members.push_back({std::move(f.pendingKey), f.pendingKeyLine, std::move(v)});
            f.pendingKey.clear();
        }
        return true;
    }

    LineTracker& tracker_;
    std::vector<Frame> stack_;
};

}  // namespace

JsonParseResult parseJson(std::string_view text) {
    LineTracker tracker;
    tracker.data = text.data();
    TreeBuilder builder(tracker);
    bool ok = false;
    try {
        ok = json::sax_parse(TrackingIterator(&tracker, 0), TrackingIterator(&tracker, text.size()),
                             &builder, nlohmann::detail::input_format_t::json, true, true);
    } catch (const std::exception& e) {
        // The event interface reports errors itself; this only guards against the
        // unexpected (such as running out of memory), which must not leave this file.
        builder.result.error = e.what();
        builder.result.errorLine = tracker.tokenLine;
    }
    JsonParseResult result = std::move(builder.result);
    result.ok = ok && result.error.empty();
    if (!result.ok && result.error.empty()) {
        result.error = "unreadable JSON";
        result.errorLine = tracker.tokenLine;
    }
    if (!result.ok) result.root = JsonValue{};
    return result;
}

}  // namespace lk
