// The main menu's short note that more rooms are coming, shown after leaving the last room of
// the build.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace lk {

// Shows `panel` when the scene manager says the player arrived from a room whose next room is
// not built yet, and hides it after `showSeconds` of real time or on a tap (`hide`, wired to
// the panel's button in the scene). Arriving any other way leaves the panel as the scene has
// it: inactive.
class ComingSoonNote : public Component {
public:
    static constexpr const char* kTypeName = "ComingSoonNote";
    static void describe(TypeBuilder<ComingSoonNote>& type);

    ObjectRef panel;
    // Real time, so that the note goes even if something stops game time.
    float showSeconds = 4;

    void hide();

protected:
    void start() override;

private:
    Routine hideLater();
};

}  // namespace lk
