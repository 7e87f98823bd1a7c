// Reads the help tables with nlohmann-json's event interface: the table is filled as the text
// is read, so nothing deeper than the items is ever built, and every error knows its line.
#include "game/hints/help_table.h"

#include <cstddef>
#include <exception>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_library.h"

namespace lk {
namespace {

using Json = nlohmann::json;

constexpr int kMaxDepth = 64;

// The line of the last non-blank character the parser consumed: the line of its last token.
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
        if (c == '\n') {
            ++tracker_->line;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            tracker_->tokenLine = tracker_->line;
        }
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

enum class Kind { Null, Bool, Number, String, Object, Array };

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "true/false";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Object:
            return "an object";
        case Kind::Array:
            return "an array";
    }
    return "a value";
}

// Fills the table from parser events. Members the table does not use are skipped whole.
class TableReader {
public:
    explicit TableReader(const LineTracker& tracker) : tracker_(tracker) {}

    bool null() { return scalar(Kind::Null, nullptr); }
    bool boolean(bool) { return scalar(Kind::Bool, nullptr); }
    bool number_integer(Json::number_integer_t) { return scalar(Kind::Number, nullptr); }
    bool number_unsigned(Json::number_unsigned_t) { return scalar(Kind::Number, nullptr); }
    bool number_float(Json::number_float_t, const Json::string_t&) {
        return scalar(Kind::Number, nullptr);
    }
    bool string(Json::string_t& text) { return scalar(Kind::String, &text); }
    bool binary(Json::binary_t&) { return fail("binary values are not JSON text"); }
    bool start_object(std::size_t) { return open(Kind::Object); }
    bool start_array(std::size_t) { return open(Kind::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& name) {
        if (skipping()) return true;
        member_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // The library's text begins with its own position; the line is given by the caller.
        std::string what = e.what();
        std::size_t at = what.find("column ");
        if (at != std::string::npos) at = what.find(": ", at);
        return fail(printable(at == std::string::npos ? what : what.substr(at + 2)));
    }

    HelpTable table;
    std::string error;
    int errorLine = 0;

private:
    enum class Where { Top, Root, Items, Item, Done };

    bool skipping() const { return skipBelow_ >= 0; }

    bool fail(std::string message) {
        if (error.empty()) {
            error = std::move(message);
            errorLine = tracker_.tokenLine;
        }
        return false;
    }

    std::string itemPath() const { return "/items/" + std::to_string(itemIndex_); }

    bool open(Kind kind) {
        if (depth_ + 1 > kMaxDepth)
            return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        bool ok = skipping() || value(kind, nullptr);
        ++depth_;
        return ok;
    }

    bool close() {
        --depth_;
        if (skipping()) {
            if (depth_ == skipBelow_) skipBelow_ = -1;
            return true;
        }
        switch (where_) {
            case Where::Item:
                where_ = Where::Items;
                return finishItem();
            case Where::Items:
                where_ = Where::Root;
                return true;
            case Where::Root:
                where_ = Where::Done;
                return sawItems_ || fail("missing \"items\"");
            default:
                return true;
        }
    }

    bool scalar(Kind kind, std::string* text) { return skipping() || value(kind, text); }

    // One value where the reader stands; a container's own events follow if it is not skipped.
    bool value(Kind kind, std::string* text) {
        bool container = kind == Kind::Object || kind == Kind::Array;
        switch (where_) {
            case Where::Top:
                if (kind != Kind::Object)
                    return fail(std::string("expected an object with an \"items\" array, found ") +
                                kindName(kind));
                where_ = Where::Root;
                return true;
            case Where::Root:
                if (member_ != "items") break;
                if (sawItems_) return fail("\"items\" is given twice");
                sawItems_ = true;
                if (kind != Kind::Array)
                    return fail(std::string("/items: expected an array, found ") + kindName(kind));
                where_ = Where::Items;
                itemIndex_ = -1;
                return true;
            case Where::Items:
                ++itemIndex_;
                if (kind != Kind::Object)
                    return fail(itemPath() +
                                ": expected an object with \"key\" and \"value\", found " +
                                kindName(kind));
                where_ = Where::Item;
                key_.reset();
                value_.reset();
                return true;
            case Where::Item: {
                std::optional<std::string>* slot = member_ == "key"     ? &key_
                                                   : member_ == "value" ? &value_
                                                                        : nullptr;
                if (!slot) break;
                if (kind != Kind::String)
                    return fail(itemPath() + "/" + member_ + ": expected a string, found " +
                                kindName(kind));
                if (slot->has_value())
                    return fail(itemPath() + ": \"" + member_ + "\" is given twice");
                *slot = std::move(*text);
                return true;
            }
            case Where::Done:
                return true;
        }
        if (container) skipBelow_ = depth_;
        return true;
    }

    bool finishItem() {
        if (!key_) return fail(itemPath() + ": missing \"key\"");
        if (!value_) return fail(itemPath() + ": missing \"value\"");
        auto [at, added] = firstItem_.emplace(*key_, itemIndex_);
        if (!added)
            return fail(itemPath() + ": the key \"" + printable(*key_) +
                        "\" is given twice (first at /items/" + std::to_string(at->second) + ")");
        table.emplace(std::move(*key_), std::move(*value_));
        return true;
    }

    const LineTracker& tracker_;
    Where where_ = Where::Top;
    int depth_ = 0;
    // While skipping an unused container: the depth at which it was opened.
    int skipBelow_ = -1;
    std::string member_;
    bool sawItems_ = false;
    int itemIndex_ = -1;
    std::optional<std::string> key_;
    std::optional<std::string> value_;
    std::map<std::string, int, std::less<>> firstItem_;
};

}  // namespace

std::optional<HelpTable> parseHelpTable(std::string_view json, std::string_view resourceName,
                                        std::string& error) {
    error.clear();
    LineTracker tracker;
    tracker.data = json.data();
    TableReader reader(tracker);
    bool ok = false;
    try {
        ok = Json::sax_parse(TrackingIterator(&tracker, 0), TrackingIterator(&tracker, json.size()),
                             &reader, nlohmann::detail::input_format_t::json, /*strict=*/true,
                             /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        // The event interface reports parse errors itself; this only keeps the unexpected,
        // such as running out of memory, inside this file.
        reader.error = e.what();
        reader.errorLine = tracker.tokenLine;
        ok = false;
    }
    if (ok && reader.error.empty()) return std::move(reader.table);
    if (reader.error.empty()) {
        reader.error = "unreadable JSON";
        reader.errorLine = tracker.tokenLine;
    }
    error = "text table \"" + std::string(resourceName) + "\", line " +
            std::to_string(reader.errorLine) + ": " + reader.error;
    return std::nullopt;
}

bool usesRussianTexts(std::string_view languageCode) {
    for (std::string_view code : {"ru", "uk", "be", "rus", "ukr", "bel"}) {
        if (languageCode == code) return true;
    }
    return false;
}

std::optional<HelpTable> loadHelpTable(std::string_view russianResource,
                                       std::string_view englishResource) {
    Platform* platform = Platform::current();
    // A world without a platform knows no system language; English is the common fallback.
    bool russian = platform && usesRussianTexts(platform->system().languageCode());
    std::string_view resource = russian ? russianResource : englishResource;

    SceneService* scenes = SceneService::current();
    if (!scenes) {
        log::error("Help texts: no packaged resources in this world, so \"" +
                   std::string(resource) + "\" cannot be loaded");
        return std::nullopt;
    }
    std::optional<std::string> text = scenes->library().loadTextResource(resource);
    if (!text) {
        log::error("Help texts: the text table \"" + std::string(resource) +
                   "\" is missing (resources/" + std::string(resource) + ".json)");
        return std::nullopt;
    }
    std::string error;
    std::optional<HelpTable> table = parseHelpTable(*text, resource, error);
    if (!table) log::error("Help texts: cannot read " + error);
    return table;
}

}  // namespace lk
