// Leaving the application: buttons that quit, and the back key that quits on a double press.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;

// The main menu's back key: a second press within one second of game time quits; after that
// second the count starts again. It also keeps the screen awake while the game runs.
class MainMenuBackButtom : public Component {
public:
    static constexpr const char* kTypeName = "MainMenuBackButtom";
    static void describe(TypeBuilder<MainMenuBackButtom>& type);

    Ref<AudioSource> clickAudio;

protected:
    void start() override;
    void update() override;

private:
    void countPress();

    bool exit = false;
    // Seconds of game time since the first press of the window.
    float time = 0;
    int clickCount = 0;
};

// Quits at once: on a click, on the back key, and on the engine's own click on its object's
// collider. A single back press quits, so it belongs only where that is wanted; the main menu
// uses ExitGameWithoutAds and MainMenuBackButtom instead.
class ExitGame : public Component {
public:
    static constexpr const char* kTypeName = "ExitGame";
    static void describe(TypeBuilder<ExitGame>& type);

    void showBanner();

protected:
    void update() override;
    void onColliderClick() override;

private:
    void OnClick();
};

// A quit button without a back-key handler of its own.
class ExitGameWithoutAds : public Component {
public:
    static constexpr const char* kTypeName = "ExitGameWithoutAds";
    static void describe(TypeBuilder<ExitGameWithoutAds>& type);

private:
    void OnClick();
};

}  // namespace lk
