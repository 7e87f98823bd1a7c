// Web address and locale rules shared by every system services back end, and the null one.
#include "engine/platform/system_services.h"

#include <cstdio>
#include <utility>

#include "engine/core/control_bytes.h"
#include "engine/core/log.h"

namespace lk {
namespace {

// Decides which web addresses may be opened and which language a locale name stands for. Addresses
// go through acceptUrlOrLog, which asks isOpenableUrl and logs a refusal; locale names, from the
// environment or elsewhere, end in languageFromLocale. Letters are tested and folded as plain
// ASCII, so the results do not depend on the process's C locale. Here only `text` is folded, so
// `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A backslash is escaped too, so an escaped byte cannot be told from one written so.
std::string printable(std::string_view text) {
    std::string withBackslashes;
    for (const char c : text) {
        if (c == '\\') {
            withBackslashes += "\\x5c";
        } else {
            withBackslashes += c;
        }
    }
    // Control bytes are escaped last; the other way round, the backslashes of their escapes would
    // be rewritten too.
    return escapeControlBytes(withBackslashes);
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return false;
    for (const char c : url) {
        // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would pass for
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool acceptUrlOrLog(std::string_view url) {
    if (isOpenableUrl(url)) return true;
    log::error("Refusing to open \"" + printable(url) +
               "\": only http:// and https:// addresses without spaces are opened");
    return false;
}

std::string languageFromLocale(std::string_view locale) {
    std::size_t letters = 0;
    while (letters < locale.size() && isLetter(locale[letters])) ++letters;
    // "C" and "POSIX" are the neutral locales; language codes have two or three letters.
    const bool endsThere = letters == locale.size() || locale[letters] == '_' ||
                           locale[letters] == '-' || locale[letters] == '.' ||
                           locale[letters] == '@' || locale[letters] == ':';
    // "C.UTF-8" has one leading letter and "POSIX" five, so both give "en"; "en1" fails because a
    // digit follows its letters. "PT-br" passes and becomes "pt".
    if (letters < 2 || letters > 3 || !endsThere) return "en";
    std::string code(locale.substr(0, letters));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return code;
}

std::string languageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    // A variable set to an empty string counts as unset. The first one with text decides alone:
    // "C" in `lcAll` gives "en" even when `lang` is "ru_RU".
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return languageFromLocale(value);
    return "en";
}

NullSystemServices::NullSystemServices(std::string language, bool fromCommandLine)
    : language_(std::move(language)), fromCommandLine_(fromCommandLine) {}

bool NullSystemServices::openUrl(std::string_view url) {
    if (!acceptUrlOrLog(url)) return false;
    log::info("Opening URL: " + std::string(url));
    return true;
}

}  // namespace lk
