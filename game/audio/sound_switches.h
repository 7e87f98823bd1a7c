// The menu switches for music and sounds, each bound to its own preferences key: "Music" (1 on,
// 0 off), "Sounds" (1 on, 2 off) and the three-state "Sound" (1 all on, 2 sounds only, 0 off).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

// The music switch; its object carries a UI toggle that shows the state.
class ButtonMusic : public Component {
public:
    static constexpr const char* kTypeName = "ButtonMusic";
    static void describe(TypeBuilder<ButtonMusic>& type);

    void OnClick();
    void bgSoundOn();
    void bgSoundOff();

protected:
    void start() override;
};

// The sound switch: the listener's volume, which every source but the music follows.
class ButtonSound : public Component {
public:
    static constexpr const char* kTypeName = "ButtonSound";
    static void describe(TypeBuilder<ButtonSound>& type);

    void OnClick();

protected:
    void start() override;
};

// One switch for both: a click goes from everything on to sounds only to everything off and
// back to everything on.
class ButtonSoundMusic : public Component {
public:
    static constexpr const char* kTypeName = "ButtonSoundMusic";
    static void describe(TypeBuilder<ButtonSoundMusic>& type);

    enum State : int { EverythingOff = 0, EverythingOn = 1, SoundsOnly = 2 };

    // Shown while the music is on.
    ObjectRef bgMusicDesignation;
    // Shown while everything is off.
    ObjectRef checkmark;

    void OnClick();

protected:
    void start() override;

private:
    void apply(int state);
};

}  // namespace lk
