// The language rule and the per-run holder of the player's choice and the interface tables.
#include "game/hints/text_language.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace lk {

// With "ru" from the command line and a stored 1, the stored value is skipped and the result is
// "ru". Once the player picks English in this run, choseThisRun lets the stored 1 through and the
// result is "en".
std::string textLanguageFor(const LanguageSources& sources) {
    if (!sources.fromCommandLine || sources.choseThisRun) {
        if (sources.storedChoice == static_cast<int>(LanguageChoice::English)) return "en";
        if (sources.storedChoice == static_cast<int>(LanguageChoice::Russian)) return "ru";
    }
    // Also reached when a stored value was considered but is neither 1 nor 2, such as the default
    // 0.
    return sources.languageCode;
}

bool russianTextsFor(const LanguageSources& sources) {
    return usesRussianTexts(textLanguageFor(sources));
}

std::string chosenTextLanguage() {
    Platform* platform = Platform::current();
    // A world without a platform knows no system language; English is the common fallback.
    if (!platform) return "en";
    LanguageSources sources;
    sources.languageCode = platform->system().languageCode();
    sources.fromCommandLine = platform->system().languageFromCommandLine();
    sources.storedChoice = platform->preferences().getInt(kLanguageKey, 0);
    // Uses existing() so that merely asking for the language creates no object. No holder means
    // that no choice was made through it in this run.
    TextLanguage* holder = TextLanguage::existing();
    sources.choseThisRun = holder && holder->choseThisRun();
    return textLanguageFor(sources);
}

bool russianTextsChosen() {
    return usesRussianTexts(chosenTextLanguage());
}

void TextLanguage::describe(TypeBuilder<TextLanguage>& type) {
    type.base<Component>();
}

TextLanguage* TextLanguage::existing() {
    World* world = World::current();
    return world ? world->instanceSlot<TextLanguage>().get() : nullptr;
}

TextLanguage* TextLanguage::Instance() {
    World* world = World::current();
    if (!world) return nullptr;
    Ref<TextLanguage>& slot = world->instanceSlot<TextLanguage>();
    if (TextLanguage* made = slot.get()) return made;
    SceneObject& holder = world->createObject("TextLanguage");
    TextLanguage* made = holder.addComponent<TextLanguage>();
    // Filling the slot is what lets later calls, and existing(), find this holder instead of
    // making a second one.
    slot = made;
    // The holder carries the choice of this run and the loaded tables, which would otherwise be
    // lost with the scene.
    world->keepAcrossLoads(holder);
    return made;
}

// Changes only the rule's inputs. Labels already on screen keep their text until
// InterfaceText::applyAll runs.
void TextLanguage::choose(bool russian) {
    choseThisRun_ = true;
    if (Platform* platform = world().service<Platform>()) {
        LanguageChoice choice = russian ? LanguageChoice::Russian : LanguageChoice::English;
        platform->preferences().setInt(kLanguageKey, static_cast<int>(choice));
    }
}

const HelpTable* TextLanguage::interfaceTable() {
    // The language is worked out on each call, so the first request after a switch loads the other
    // table while the earlier one stays in memory.
    bool russian = russianTextsChosen();
    LoadedTable& loaded = russian ? russian_ : english_;
    if (!loaded.tried) {
        // Marked before loading, so a failed read is not repeated and later calls return null at
        // once.
        loaded.tried = true;
        loaded.table = loadTextTable(interfaceResource(russian), "Interface texts");
    }
    return loaded.table ? &*loaded.table : nullptr;
}

}  // namespace lk
