// Desktop system services: SDL for locales, web addresses and the screen saver.
#include "engine/platform/sdl_system_services.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace lk {
namespace {

// Answers the game's questions about the desktop through SDL. The language is settled once, in the
// constructor, and stays fixed for the object's life. Quitting is a flag that one side sets and
// the other polls. Screen queries are answered afresh on each call and end at the two fallback
// constants when nothing better can be had.
constexpr int kFallbackWidthPixels = 540;
constexpr float kFallbackDpi = 160.0f;

// The first of the user's preferred languages that SDL knows, else the locale variables.
std::string systemLanguage() {
    // SDL ends the array with an entry whose language is null, so an empty list leaves `code`
    // empty and the environment decides. The text is copied into `code` before SDL_free releases
    // the array.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        if (locales[0].language) code = languageFromLocale(locales[0].language);
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    return languageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                   std::getenv("LANG"));
}

class SdlSystemServices final : public SystemServices {
public:
    // An override goes through languageFromLocale as well: "ru_RU" gives "ru", and an unusable
    // value gives "en" but still counts as coming from the command line.
    explicit SdlSystemServices(SdlSystemServicesOptions options)
        : viewWidthPixels_(std::move(options.viewWidthPixels)),
          language_(options.languageOverride ? languageFromLocale(*options.languageOverride)
                                             : systemLanguage()),
          fromCommandLine_(options.languageOverride.has_value()) {}

    std::string languageCode() const override { return language_; }
    bool languageFromCommandLine() const override { return fromCommandLine_; }
    void requestQuit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    bool openUrl(std::string_view url) override {
        if (!acceptUrlOrLog(url)) return false;
        log::info("Opening URL: " + std::string(url));
        // SDL starts the desktop's handler of web addresses directly, with no shell between.
        if (SDL_OpenURL(std::string(url).c_str()) != 0) {
            log::error("Could not open " + std::string(url) + ": " + SDL_GetError());
            return false;
        }
        return true;
    }

    void keepScreenOn() override { SDL_DisableScreenSaver(); }

    int safeAreaWidthPixels() const override {
        // An empty std::function tests false, so the display is asked only when the caller gave no
        // width callback.
        if (viewWidthPixels_) return viewWidthPixels_();
        SDL_Rect bounds;
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayBounds(0, &bounds) == 0) return bounds.w;
        return kFallbackWidthPixels;
    }

    float screenDpi() const override {
        float diagonal = 0.0f;
        // The density must also be above zero: a query that succeeds but reports 0 gets the
        // fallback, so callers can divide by the result.
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 &&
            diagonal > 0.0f)
            return diagonal;
        return kFallbackDpi;
    }

private:
    std::function<int()> viewWidthPixels_;
    std::string language_;
    bool fromCommandLine_ = false;
    bool quitRequested_ = false;
};

}  // namespace

std::unique_ptr<SystemServices> makeSdlSystemServices(SdlSystemServicesOptions options) {
    return std::make_unique<SdlSystemServices>(std::move(options));
}

}  // namespace lk
