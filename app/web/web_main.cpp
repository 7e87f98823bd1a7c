// The game in a browser page: the same session as the desktop game, stepped by the browser once
// per display frame, with its progress in a folder the page keeps in persistent storage.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/session.h"
#include "app/web/web_game.h"
#include "app/web/web_page.h"
#include "engine/audio/audio_system.h"

namespace {

// The page mounts its persistent storage here and loads the packaged assets there.
constexpr const char* kSaveDir = "/save";
constexpr const char* kAssetDir = "/assets";
constexpr const char* kFirstScene = "MainMenu";
// A frame longer than this (the tab was in the background, a debugger stopped it) counts as
// this long, so game time never leaps.
constexpr double kLongestFrame = 0.25;

using Clock = std::chrono::steady_clock;

struct WebGame {
    std::unique_ptr<lk::Session> session;
    Clock::time_point last = Clock::now();
    std::int64_t syncedWrites = 0;
    bool hidden = false;
};

WebGame* game = nullptr;

void suspendSound(bool suspended) {
    if (lk::AudioSystem* audio = game->session->world().service<lk::AudioSystem>()) {
        audio->device().setSuspended(suspended);
    }
}

// Saves what the frame committed: the store writes at once, the browser's copy follows.
void syncIfWritten() {
    std::int64_t writes = game->session->preferences().writeCount();
    if (writes == game->syncedWrites) return;
    game->syncedWrites = writes;
    lk::web::syncSavedProgress();
}

void frame() {
    lk::Session& session = *game->session;
    if (session.windowClosed()) {
        emscripten_cancel_main_loop();
        syncIfWritten();
        suspendSound(true);
        lk::web::showPlayAgain();
        return;
    }
    Clock::time_point now = Clock::now();
    double delta = std::chrono::duration<double>(now - game->last).count();
    game->last = now;
    if (game->hidden || !session.windowActive()) {
        session.idle();
        return;
    }
    session.frame(delta < kLongestFrame ? delta : kLongestFrame);
    syncIfWritten();
}

}  // namespace

lk::Session* lk::web::runningSession() {
    return game ? game->session.get() : nullptr;
}

extern "C" {

// From audio_helpers.js: does nothing, but keeps what SDL's audio needs in the build.
void latchkey_keep_audio_helpers();

// The page calls this as the tab is hidden and shown again: no frames, no sound, no time.
EMSCRIPTEN_KEEPALIVE void latchkey_page_hidden(int hidden) {
    if (!game || !game->session) return;
    game->hidden = hidden != 0;
    suspendSound(game->hidden);
    game->last = Clock::now();
}

EMSCRIPTEN_KEEPALIVE void latchkey_back() {
    if (game && game->session) lk::web::pushBackKey();
}

}  // extern "C"

int main() {
    latchkey_keep_audio_helpers();
    lk::SessionConfig config;
    config.headless = false;
    config.scripted = false;
    config.assetDir = kAssetDir;
    config.dataDir = kSaveDir;
    config.ads = true;
    std::string error;
    game = new WebGame();
    game->session = lk::Session::open(config, error);
    if (!game->session) {
        std::fprintf(stderr, "latchkey: %s\n", error.c_str());
        return 1;
    }
    game->session->requestScene(kFirstScene);
    // The browser calls frame() once per display frame; main returns to it at once and the
    // game lives on in `game`.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
