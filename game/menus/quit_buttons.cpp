// Quit buttons and the double back press of the main menu.
#include "game/menus/quit_buttons.h"

#include <exception>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"

namespace lk {

namespace {

// Asks the platform to quit, from a button, a collider click or the back key; with no current
// platform the request is dropped. ExitGame quits on a single back press, while MainMenuBackButtom
// counts presses over a window of game time and quits on the second. ExitGameWithoutAds reacts to
// its click alone.
void quitApplication() {
    if (Platform* platform = Platform::current()) platform->system().requestQuit();
}

bool backKeyWentDown() {
    Input* input = InputSystem::current();
    return input && input->keyWentDown(Key::Back);
}

}  // namespace

void MainMenuBackButtom::describe(TypeBuilder<MainMenuBackButtom>& type) {
    type.base<Component>().field("clickAudio", &MainMenuBackButtom::clickAudio);
}

void MainMenuBackButtom::start() {
    if (Platform* platform = Platform::current()) platform->system().keepScreenOn();
}

void MainMenuBackButtom::update() {
    try {
        if (backKeyWentDown()) countPress();
    } catch (const std::exception&) {
        log::error("ExitGame.class Error");
    }
    // The window opens with the first press, that press's frame included.
    if (exit) time += world().time().delta();
    // The window is tested before the count. Presses at 0 and 0.8 s quit; a second press in the
    // frame that takes time past 1 is cleared with the rest, and the next press starts a new
    // window.
    if (time > 1.0f) {
        exit = false;
        time = 0;
        clickCount = 0;
    } else if (clickCount == 2) {
        quitApplication();
    }
}

void MainMenuBackButtom::countPress() {
    exit = true;
    ++clickCount;
    AudioSource* sound = clickAudio.get();
    // A press made while the sound is playing still counts, but does not restart it.
    if (sound && !sound->isPlaying()) sound->play();
}

void ExitGame::describe(TypeBuilder<ExitGame>& type) {
    type.base<Component>()
        .method("OnClick", &ExitGame::OnClick)
        .method("showBanner", &ExitGame::showBanner);
}

void ExitGame::OnClick() {
    showBanner();
}

void ExitGame::showBanner() {
    try {
        quitApplication();
    } catch (const std::exception&) {
        // Quitting is the last thing the game does; a failure there has no one to tell.
    }
}

void ExitGame::update() {
    try {
        if (backKeyWentDown()) showBanner();
    } catch (const std::exception&) {
        // showBanner swallows a std::exception from quitting, so what is reported here is a
        // failure to read the key.
        log::error("ExitGame.class Error");
    }
}

void ExitGame::onColliderClick() {
    quitApplication();
}

void ExitGameWithoutAds::describe(TypeBuilder<ExitGameWithoutAds>& type) {
    type.base<Component>().method("OnClick", &ExitGameWithoutAds::OnClick);
}

void ExitGameWithoutAds::OnClick() {
    quitApplication();
}

}  // namespace lk
