// Small services of the system the game runs on: language, quit, web addresses, screen.
#pragma once

#include <string>
#include <string_view>

namespace lk {

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // Two or three lower-case letters, such as "en" or "ru".
    virtual std::string languageCode() const = 0;
    // Whether languageCode was given on the command line (`--lang`) rather than read from the
    // system: a language asked for at start-up outranks the player's stored choice.
    virtual bool languageFromCommandLine() const = 0;

    // Recorded only; the frame loop decides when to stop.
    virtual void requestQuit() = 0;
    virtual bool quitRequested() const = 0;

    // Hands an http:// or https:// address to the system's handler of web addresses. Any other
    // address (see isOpenableUrl) is refused with one error line and nothing opens. Returns
    // whether the address was accepted.
    virtual bool openUrl(std::string_view url) = 0;

    // Keeps the screen from sleeping while the game runs.
    virtual void keepScreenOn() = 0;
    // The game asks for a full collection at some moments; there is nothing to collect here.
    virtual void collectGarbage() {}

    // Width of the part of the screen no notch or rounded corner covers, in pixels.
    virtual int safeAreaWidthPixels() const = 0;
    // Screen density in dots per inch.
    virtual float screenDpi() const = 0;
};

// Whether `url` is an http:// or https:// address with a host and no spaces or control
// characters: the only addresses the game ever has reason to open.
bool isOpenableUrl(std::string_view url);
// isOpenableUrl, writing the one error line for a refused address (its unprintable
// characters escaped, so the line stays one line).
bool acceptUrlOrLog(std::string_view url);

// The language part of a locale name: "ru_RU.UTF-8" gives "ru", "pt-BR" gives "pt"; "C",
// "POSIX", an empty name or anything that does not start with a language gives "en".
std::string languageFromLocale(std::string_view locale);

// The language from the locale variables, in the order the C library consults them (each null
// when unset); "en" when none is set.
std::string languageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

// For headless runs and tests: a fixed language, a 540 pixel wide screen of 160 dpi, and web
// addresses written to the log instead of opened. The language counts as the system's unless
// `fromCommandLine` says it was asked for.
class NullSystemServices final : public SystemServices {
public:
    explicit NullSystemServices(std::string language = "en", bool fromCommandLine = false);

    std::string languageCode() const override { return language_; }
    bool languageFromCommandLine() const override { return fromCommandLine_; }
    void requestQuit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    bool openUrl(std::string_view url) override;
    void keepScreenOn() override {}
    int safeAreaWidthPixels() const override { return 540; }
    float screenDpi() const override { return 160.0f; }

private:
    std::string language_;
    bool fromCommandLine_ = false;
    bool quitRequested_ = false;
};

}  // namespace lk
