// The language of the game's texts: the one rule (--lang, the stored choice, the system), the
// hint tables and the interface labels following it, and the shipped interface tables.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_widget.h"
#include "game/hints/help_table.h"
#include "game/hints/hints_components.h"
#include "game/hints/interface_text.h"
#include "game/hints/text_language.h"
#include "tests/game/hints/hints_fixture.h"
#include "tests/support/shipped_text_table.h"

namespace lk::hinttest {
namespace {

// Writes small hint and interface tables in both languages under the resource root, so a single
// value tells which language was read. Labels are built from scene JSON with a placeholder text,
// and the component beside them swaps in the table's value for its key. The parameterised suite
// ranks the language sources against each other, and the single tests cover storing, caching and
// error lines. The last test leaves this fixture and reads the shipped tables.
class TextLanguageTest : public SessionTest {
protected:
    TextLanguageTest() {
        registerHintsComponents();
        writeResource("Hint/Ru", R"({"items": [{"key": "1", "value": "русский"}]})");
        writeResource("Hint/En", R"({"items": [{"key": "1", "value": "english"}]})");
        writeResource("Interface/TextRu", R"({"items": [{"key": "pause", "value": "ПАУЗА"}]})");
        writeResource("Interface/TextEn", R"({"items": [{"key": "pause", "value": "PAUSE"}]})");
    }

    // One interface label, as a scene holds it.
    UiLabel& label(const std::string& name, const std::string& key) {
        // Name and key are pasted into the JSON unescaped, so neither may hold a quote or a
        // backslash.
        std::vector<SceneObject*> made = buildScene(R"({"objects": [{"name": ")" + name +
                                                    R"(", "components": [
            {"type": "UiLabel", "text": "scene text"},
            {"type": "InterfaceText", "key": ")" + key +
                                                    R"("}]}]})");
        return must(must(made.at(0)).getComponent<UiLabel>());
    }
};

struct RuleCase {
    const char* name;
    // The --lang code, or the system language when `fromCommandLine` is false.
    const char* language;
    bool fromCommandLine;
    // 0 writes nothing to the preferences, 1 is English and 2 is Russian; 7 stands for a value
    // that is neither.
    int storedChoice;
    // The player taps the mark during the run and picks this (0: no tap, 1 English, 2 Russian).
    int tapped;
    bool russian;
    // GoogleTest finds this by argument lookup and prints the case name in failures instead of the
    // raw bytes of the struct.
    friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

class LanguageRule : public TextLanguageTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(LanguageRule, ChoosesTheTextsOfHintsAndInterfaceLabels) {
    const RuleCase& c = GetParam();
    setLanguage(c.language, c.fromCommandLine);
    if (c.storedChoice != 0) preferences.setInt(kLanguageKey, c.storedChoice);
    // The tap comes last because choose() writes the same preference. With 2 stored and a tap on
    // English the key ends at 1; storing afterwards would undo the tap.
    if (c.tapped != 0) must(TextLanguage::Instance()).choose(c.tapped == 2);

    EXPECT_EQ(russianTextsChosen(), c.russian);
    std::optional<HelpTable> hints = loadHelpTable("Hint/Ru", "Hint/En");
    // Stops the case here, since the next line dereferences the optional.
    ASSERT_TRUE(hints);
    EXPECT_EQ(hints->at("1"), c.russian ? "русский" : "english");
    EXPECT_EQ(label("PauseTitle", "pause").getText(), c.russian ? "ПАУЗА" : "PAUSE");
    EXPECT_EQ(errorLines(), 0) << loggedLines();
}

// Cases pair sources that disagree, so the winner shows. With 2 stored, "en" from the command line
// gives English, while "fr" as the system language gives Russian: the stored choice loses to
// --lang but beats the system. A tap beats both.
INSTANTIATE_TEST_SUITE_P(
    Sources, LanguageRule,
    ::testing::Values(RuleCase{"LangRuOutranksStoredEnglish", "ru", true, 1, 0, true},
                      RuleCase{"LangEnOutranksStoredRussian", "en", true, 2, 0, false},
                      RuleCase{"LangUkReadsRussian", "uk", true, 0, 0, true},
                      RuleCase{"LangUkOutranksStoredEnglish", "uk", true, 1, 0, true},
                      RuleCase{"LangFrReadsEnglish", "fr", true, 0, 0, false},
                      RuleCase{"LangFrOutranksStoredRussian", "fr", true, 2, 0, false},
                      RuleCase{"StoredEnglishOutranksRussianSystem", "ru", false, 1, 0, false},
                      RuleCase{"StoredRussianOutranksFrenchSystem", "fr", false, 2, 0, true},
                      RuleCase{"NoChoiceBelarusianSystemReadsRussian", "be", false, 0, 0, true},
                      RuleCase{"NoChoiceEnglishSystem", "en", false, 0, 0, false},
                      RuleCase{"NoChoiceFrenchSystemReadsEnglish", "fr", false, 0, 0, false},
                      RuleCase{"UnknownStoredValueFallsToTheSystem", "uk", false, 7, 0, true},
                      RuleCase{"ATapOutranksLangForTheRestOfTheRun", "en", true, 0, 2, true},
                      RuleCase{"ATapOutranksLangRuToo", "ru", true, 2, 1, false},
                      RuleCase{"ATapOutranksTheSystem", "ru", false, 0, 1, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TextLanguageTest, ATapIsStoredUnderLanguage) {
    TextLanguage& language = must(TextLanguage::Instance());
    language.choose(true);
    // The fallback 0 differs from both stored values, so a key that was never written fails the
    // check.
    EXPECT_EQ(preferences.getInt(kLanguageKey, 0), 2);
    language.choose(false);
    EXPECT_EQ(preferences.getInt(kLanguageKey, 0), 1);
}

TEST_F(TextLanguageTest, AMissingKeyKeepsTheSceneTextWithOneErrorNamingKeyObjectAndTable) {
    // Russian is selected before the label is built, which is why the error below names the
    // Russian table.
    setLanguage("ru");
    UiLabel& kept = label("SkipCaption", "skip_level");
    EXPECT_EQ(kept.getText(), "scene text");
    EXPECT_EQ(errorLines(), 1) << loggedLines();
    EXPECT_TRUE(
        hasError("InterfaceText on \"SkipCaption\": the table \"Interface/TextRu\" has no "
                 "key \"skip_level\"; the label keeps its text"))
        << loggedLines();
}

TEST_F(TextLanguageTest, TablesAreReadOncePerLanguageAndRun) {
    // No language is set here, and the fixture's starting state yields English; this first label
    // is what loads the English table.
    EXPECT_EQ(label("First", "pause").getText(), "PAUSE");
    // A table already read is not read again: a later change of the file goes unseen.
    writeResource("Interface/TextEn", R"({"items": [{"key": "pause", "value": "HALT"}]})");
    // The Russian table has not been needed yet, so this rewrite must be seen later. Getting the
    // constructor's value instead would mean both tables were loaded together.
    writeResource("Interface/TextRu", R"({"items": [{"key": "pause", "value": "СТОП"}]})");
    UiLabel& second = label("Second", "pause");
    EXPECT_EQ(second.getText(), "PAUSE");
    // The other language's table is read when it is first needed, and kept as well.
    must(TextLanguage::Instance()).choose(true);
    // Labels built earlier are updated in place, so the reference to the second label stays valid
    // and the first one changes too.
    InterfaceText::applyAll(world());
    EXPECT_EQ(second.getText(), "СТОП");
    EXPECT_EQ(must(must(world().findByName("First")).getComponent<UiLabel>()).getText(), "СТОП");
}

TEST_F(TextLanguageTest, AMissingTableLeavesTheSceneTextsWithOneErrorLine) {
    // The file has to go before the first label is built, because a table once read is kept for
    // the run.
    std::filesystem::remove(assetRoot() / "resources/Interface/TextEn.json");
    EXPECT_EQ(label("One", "pause").getText(), "scene text");
    EXPECT_EQ(label("Two", "pause").getText(), "scene text");
    // Two labels need the table but only one line is logged: the failure is reported per table,
    // not per label.
    EXPECT_EQ(errorLines(), 1) << loggedLines();
    EXPECT_TRUE(
        hasError("Interface texts: the text table \"Interface/TextEn\" is missing "
                 "(resources/Interface/TextEn.json)"))
        << loggedLines();
}

TEST_F(TextLanguageTest, AnInterfaceTextWithoutALabelSaysSo) {
    buildScene(R"({"objects": [{"name": "Bare", "components": [
        {"type": "InterfaceText", "key": "pause"}]}]})");
    EXPECT_EQ(errorLines(), 1) << loggedLines();
    EXPECT_TRUE(
        hasError("InterfaceText on \"Bare\": the object has no UiLabel or TextLabel for "
                 "the text \"pause\""))
        << loggedLines();
}

// Uses no fixture, so the small tables written by the constructor above play no part.
TEST(ShippedInterfaceTables, HoldTheSameKeysAndRussianInCyrillic) {
    HelpTable ru = testing::shippedTextTable("Interface/TextRu");
    HelpTable en = testing::shippedTextTable("Interface/TextEn");
    // Without this, two empty tables would pass both loops and the final comparison.
    ASSERT_FALSE(en.empty());
    std::vector<std::string> ruKeys, enKeys;
    for (auto& [key, value] : ru) {
        ruKeys.push_back(key);
        // 0xD0 is the UTF-8 lead byte of the Cyrillic letters from А to п, so one such letter
        // anywhere in the value is enough. It also rules out an empty value.
        EXPECT_NE(value.find('\xD0'), std::string::npos) << key;
    }
    for (auto& [key, value] : en) {
        enKeys.push_back(key);
        EXPECT_FALSE(value.empty()) << key;
    }
    // Vectors compare by position, so this relies on both tables being iterated in the same key
    // order. A missing, extra or renamed key on either side fails it.
    EXPECT_EQ(ruKeys, enKeys);
}

}  // namespace
}  // namespace lk::hinttest
