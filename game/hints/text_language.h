// The language the game's texts are in: one rule for the help and start-hint tables and the
// interface labels, and the per-run holder of the player's choice and the interface tables.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "game/hints/help_table.h"

namespace lk {

// The preferences key of the player's choice on the language mark.
inline constexpr const char* kLanguageKey = "Language";

// The values stored under "Language"; any other value counts as System.
enum class LanguageChoice : int { System = 0, English = 1, Russian = 2 };

// What the rule looks at.
struct LanguageSources {
    // The system services' language: `--lang`'s code when given, else the system's.
    std::string languageCode;
    bool fromCommandLine = false;
    // The value under "Language", 0 when absent.
    int storedChoice = 0;
    // The player has tapped the language mark during this run.
    bool choseThisRun = false;
};

// The language code the texts follow: `--lang` wins over the stored choice ("en" or "ru"),
// and the stored choice over the system language; a tap on the mark is the newest word and
// outranks `--lang` for the rest of the run.
std::string textLanguageFor(const LanguageSources& sources);
bool russianTextsFor(const LanguageSources& sources);

// The rule applied to the current world: its platform, its preferences and the choice made
// in this run. A world without a platform reads English.
std::string chosenTextLanguage();
bool russianTextsChosen();

// Made on first use and kept across scene loads, so that the interface tables are read once
// per language and run, and a choice made on the mark lasts until the game quits.
class TextLanguage : public Component {
public:
    static constexpr const char* kTypeName = "TextLanguage";
    static void describe(TypeBuilder<TextLanguage>& type);

    static constexpr const char* kRussianInterface = "Interface/TextRu";
    static constexpr const char* kEnglishInterface = "Interface/TextEn";

    // Null only in a world that has no current runtime.
    static TextLanguage* Instance();
    // The holder if this runtime has made one; never makes it.
    static TextLanguage* existing();

    bool choseThisRun() const { return choseThisRun_; }
    // The player's choice: stored under "Language" and in force from now on for this run.
    void choose(bool russian);

    // The interface table of the language in force; null when its resource cannot be read
    // (one error line, the first time only).
    const HelpTable* interfaceTable();
    // The name of that table's resource, for error lines.
    static const char* interfaceResource(bool russian) {
        return russian ? kRussianInterface : kEnglishInterface;
    }

private:
    struct LoadedTable {
        bool tried = false;
        std::optional<HelpTable> table;
    };

    bool choseThisRun_ = false;
    LoadedTable russian_;
    LoadedTable english_;
};

}  // namespace lk
