// Reads the help tables with the scene module's JSON event reader: the table is filled as the
// text is read, so nothing deeper than the items is ever built, and every error knows its line.
#include "game/hints/help_table.h"

#include "engine/core/log.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_library.h"
#include "game/hints/text_language.h"

namespace lk {
namespace {

// Tables do not tell integers from other numbers.
const char* kindName(JsonValue::Kind kind) {
    JsonValue shape;
    // The number test is a member of JsonValue, so a throwaway value carrying just the kind is
    // made to ask it.
    shape.kind = kind;
    return shape.isNumber() ? "a number" : jsonKindName(shape);
}

// Fills the table from the reader's events. Members the table does not use are skipped whole.
class TableReader final : public JsonEventReader {
public:
    // Holds the items read so far, even after an error; parseHelpTable hands it out only when the
    // whole read succeeds.
    HelpTable table;

protected:
    bool scalar(JsonValue v) override { return skipping() || place(v.kind, &v.text); }
    bool open(JsonValue::Kind kind) override { return skipping() || place(kind, nullptr); }
    // Steps back out of the state that place entered: Item to Items, Items to Root, Root to Done.
    // The checks for something missing sit here, since only the end of a container shows that it
    // never came.
    bool close() override {
        if (skipping()) {
            // Containers nested in the skipped one close at a greater depth, so only the closing
            // of the skipped one itself ends the skip.
            if (depth() == skipBelow_) skipBelow_ = -1;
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
    bool key(std::string name) override {
        // Names inside a skipped container must not reach member_, or a nested "key" could be
        // taken for the item's own.
        if (skipping()) return true;
        member_ = std::move(name);
        return true;
    }

private:
    // Where the next value belongs: Top before the root object, Root among its members, Items
    // between the array's elements, Item inside one of them, Done after the root has closed.
    enum class Where { Top, Root, Items, Item, Done };

    bool skipping() const { return skipBelow_ >= 0; }

    std::string itemPath() const { return "/items/" + std::to_string(itemIndex_); }

    // One value where the reader stands; a container's own events follow if it is not skipped.
    bool place(JsonValue::Kind kind, std::string* text) {
        bool container = kind == JsonValue::Kind::Object || kind == JsonValue::Kind::Array;
        switch (where_) {
            case Where::Top:
                if (kind != JsonValue::Kind::Object)
                    return fail(std::string("expected an object with an \"items\" array, found ") +
                                kindName(kind));
                where_ = Where::Root;
                return true;
            case Where::Root:
                // Leaving the switch leads to the skip below it, which is how unused members are
                // passed over at both levels.
                if (member_ != "items") break;
                if (sawItems_) return fail("\"items\" is given twice");
                sawItems_ = true;
                if (kind != JsonValue::Kind::Array)
                    return fail(std::string("/items: expected an array, found ") + kindName(kind));
                where_ = Where::Items;
                itemIndex_ = -1;
                return true;
            case Where::Items:
                // Counted before the kind is checked, so an error names the faulty element itself;
                // the first one is /items/0.
                ++itemIndex_;
                if (kind != JsonValue::Kind::Object)
                    return fail(itemPath() +
                                ": expected an object with \"key\" and \"value\", found " +
                                kindName(kind));
                where_ = Where::Item;
                // Cleared for each item, or one without a "value" would pass with the text of the
                // item before it.
                key_.reset();
                value_.reset();
                return true;
            case Where::Item: {
                std::optional<std::string>* slot = member_ == "key"     ? &key_
                                                   : member_ == "value" ? &value_
                                                                        : nullptr;
                if (!slot) break;
                // Containers arrive with a null text pointer. This check turns them away before
                // the pointer is followed below.
                if (kind != JsonValue::Kind::String)
                    return fail(itemPath() + "/" + member_ + ": expected a string, found " +
                                kindName(kind));
                // Tests whether a text was given, not whether it is empty, so a second "value" is
                // refused even after an empty first one.
                if (slot->has_value())
                    return fail(itemPath() + ": \"" + member_ + "\" is given twice");
                *slot = std::move(*text);
                return true;
            }
            case Where::Done:
                return true;
        }
        // A scalar is already used up at this point; only a container has further events to
        // ignore.
        if (container) skipBelow_ = depth();
        return true;
    }

    bool finishItem() {
        if (!key_) return fail(itemPath() + ": missing \"key\"");
        if (!value_) return fail(itemPath() + ": missing \"value\"");
        // The key is copied here because it is still needed for the error text and the table. With
        // the same key in items 0 and 3, the emplace fails at 3 and the message points back to
        // /items/0.
        auto [at, added] = firstItem_.emplace(*key_, itemIndex_);
        if (!added)
            return fail(itemPath() + ": the key \"" + printable(*key_) +
                        "\" is given twice (first at /items/" + std::to_string(at->second) + ")");
        table.emplace(std::move(*key_), std::move(*value_));
        return true;
    }

    Where where_ = Where::Top;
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
    // Cleared first, so a text left by an earlier call cannot be mistaken for a failure of this
    // one.
    error.clear();
    TableReader reader;
    if (reader.read(json)) return std::move(reader.table);
    error = "text table \"" + std::string(resourceName) + "\", line " +
            std::to_string(reader.errorLine()) + ": " + reader.error();
    return std::nullopt;
}

bool usesRussianTexts(std::string_view languageCode) {
    for (std::string_view code : {"ru", "uk", "be", "rus", "ukr", "bel"}) {
        // Whole codes are compared, case included: "uk" matches, "ru-RU" does not.
        if (languageCode == code) return true;
    }
    return false;
}

std::optional<HelpTable> loadTextTable(std::string_view resource, std::string_view purpose) {
    const std::string opening(purpose);
    SceneService* scenes = SceneService::current();
    if (!scenes) {
        log::error(opening + ": no packaged resources in this world, so \"" +
                   std::string(resource) + "\" cannot be loaded");
        return std::nullopt;
    }
    std::optional<std::string> text = scenes->library().loadTextResource(resource);
    if (!text) {
        log::error(opening + ": the text table \"" + std::string(resource) +
                   "\" is missing (resources/" + std::string(resource) + ".json)");
        return std::nullopt;
    }
    std::string error;
    std::optional<HelpTable> table = parseHelpTable(*text, resource, error);
    // The parser's message already names the table and the line, so only the purpose is put in
    // front.
    if (!table) log::error(opening + ": cannot read " + error);
    return table;
}

std::optional<HelpTable> loadHelpTable(std::string_view russianResource,
                                       std::string_view englishResource) {
    // Only the chosen table is tried; when it fails, the other language does not stand in for it.
    return loadTextTable(russianTextsChosen() ? russianResource : englishResource, "Help texts");
}

}  // namespace lk
