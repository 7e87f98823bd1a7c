// The packaged text tables of the help and start-hint panels: reading one from its JSON text,
// choosing the language, and loading the right table of a pair.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lk {

// Key to text: level numbers in decimal ("7") and the named texts level scripts ask for.
using HelpTable = std::map<std::string, std::string, std::less<>>;

// Reads `{"items": [{"key": "...", "value": "..."}, ...]}`; other members are ignored. On any
// problem (bad JSON, nesting deeper than 64 levels, a wrong shape, a key given twice) returns
// nothing and sets `error` to one line naming `resourceName`, the place and the problem. Never
// throws.
std::optional<HelpTable> parseHelpTable(std::string_view json, std::string_view resourceName,
                                        std::string& error);

// Russian, Ukrainian and Belarusian players read the Russian texts; everyone else English.
bool usesRussianTexts(std::string_view languageCode);

// Loads a table from its packaged resource ("LevelsHelp/HelpEn"). A missing or unreadable
// resource writes one error line, opened by `purpose` ("Help texts"), naming it, and gives
// nothing; the caller goes on without texts.
std::optional<HelpTable> loadTextTable(std::string_view resource, std::string_view purpose);

// Loads the table of the language the game speaks (see russianTextsChosen) out of a pair.
std::optional<HelpTable> loadHelpTable(std::string_view russianResource,
                                       std::string_view englishResource);

}  // namespace lk
