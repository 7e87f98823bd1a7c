// The eighteenth room, a puzzle of associations: the pictures fall into groups of three. The
// player picks the three of one group one after another; a finished group turns green and stays
// so, a picture of another group picked too early undoes every pick, and the door opens once
// every picture is in a finished group.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class AudioSource;
class Level018Button;
class TextLabel;

// Every reference is required: a scene that leaves one unset does not load. The scene also holds
// a text label named "association_Level18_Text" and a LevelsHelp for its text.
class Level018Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level018Controller";
    static void describe(TypeBuilder<Level018Controller>& type);

    static constexpr std::size_t kGroupSize = 3;

    // Every picture of the puzzle; three per group, or the door never opens.
    std::vector<Ref<Level018Button>> arrButtons;
    // The group being picked; 0 while none is begun.
    int currentButtonType = 0;
    Ref<AudioSource> buttonClickAudio;
    Ref<AudioSource> errorAudio;
    // The picked pictures in the order they were picked, each once.
    std::vector<Ref<Level018Button>> arrPressedButton;
    Ref<TextLabel> association_Level18_Text;

    // Makes the last three picked pictures a finished group.
    void ActivatePressedButtons();
    // A wrong pick: every picked picture, finished groups included, goes back to its start.
    void ResetAllButton();
    // Asks the door to open half a second later once every picture is picked.
    void CheckFinish();
    bool isPressed(const Level018Button& button) const;

protected:
    void start() override;
};

}  // namespace lk
