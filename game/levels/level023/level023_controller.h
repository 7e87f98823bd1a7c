// The twenty-third room, a memory game on a panel of twelve buttons with a light above each. In
// each of nine questions the lights show one or two buttons; the player presses exactly those
// while they are shown and in the second after. A right answer lights one progress lamp per
// button pressed; a missing or wrong press puts the lamps out and starts again from the first
// question. The ninth right answer opens the door.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class AudioSource;
class Level023Button;

// Each question runs on a fixed clock of delayed calls: at 0 s the lights come on and the
// buttons become active, at 1 s the lights fade, at 2 s the answer is judged, at 3 s the next
// question is shown. Every reference is required: a scene that leaves one unset does not load.
class Level023Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level023Controller";
    static void describe(TypeBuilder<Level023Controller>& type);

    static constexpr std::size_t kButtons = 12;
    // One lamp per button of every question answered.
    static constexpr std::size_t kLamps = 14;
    static constexpr int kQuestions = 9;

    // Numbered 0 to 11 by their place here, as the questions name them.
    std::vector<Ref<Level023Button>> arrButton;
    // The progress lamps, each with a sprite renderer, lit from the first one on.
    std::vector<ObjectRef> arrIndikator;
    // The lights, each with a sprite renderer; arrHelp[k] shows button k.
    std::vector<ObjectRef> arrHelp;
    // The current question, 0 to 8; 9 once the game is won.
    int step = 0;
    Ref<AudioSource> errorAudio;
    Ref<AudioSource> clickAudio;
    Ref<AudioSource> beepAudio;
    Color colorActive{0.3f, 1, 0.5f, 1};
    Color colorDefault;
    Color indikatorColorDefault;
    // The buttons of the current question.
    std::vector<int> needdedButton;

    void ShowHelp();
    void HideHelp();
    void CheckPressedButton();
    void DeactivateAllButton();
    // Puts every lamp out and goes back to the first question; with a question already
    // answered, the error sounds.
    void resetLevel();

    int litLamps() const { return activateIndikatorCount; }

protected:
    void start() override;

private:
    Level023Button* button(int index) const;
    SceneObject* light(int index) const;

    int activateIndikatorCount = 0;
};

}  // namespace lk
