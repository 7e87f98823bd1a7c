// Telling the player that this run's progress is not being saved, or that a damaged save was
// set aside, and trying to save again meanwhile.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

class PreferencesStore;

// One per run, kept across scene loads: watches the preferences store, retries the changes it
// holds in memory every few seconds of real time, and knows which note the player has still
// to see. Each spell of refused writes is told once; a spell that ends untold is forgotten.
class SaveTrouble : public Component {
public:
    static constexpr const char* kTypeName = "SaveTrouble";
    static void describe(TypeBuilder<SaveTrouble>& type);

    enum class Note { None, NotSaved, SetAside };

    // Real seconds between tries to write what the store holds in memory.
    static constexpr float kRetrySeconds = 3;

    // Null only in a world that has no current runtime.
    static SaveTrouble* Instance();

    // The note the player has still to see, as the store stands now; the same until
    // `acknowledge`.
    Note note();
    void acknowledge() { note_ = Note::None; }
    // The interface-text key of a note's words.
    static const char* textKey(Note note);

protected:
    void update() override;

private:
    // Brings the note up to date with the store; the store it watches, null when none.
    PreferencesStore* observe();

    bool checkedSetAside_ = false;
    bool wasUnsaved_ = false;
    float sinceRetry_ = 0;
    Note note_ = Note::None;
};

// The note in a menu or a room: shows `panel` with the words of SaveTrouble's note in `text`
// (a label with an InterfaceText), and `hide`, wired to a tap on the panel, closes it for good.
class SaveTroubleNotice : public Component {
public:
    static constexpr const char* kTypeName = "SaveTroubleNotice";
    static void describe(TypeBuilder<SaveTroubleNotice>& type);

    ObjectRef panel;
    ObjectRef text;

    void hide();

protected:
    void update() override;

private:
    SaveTrouble::Note shown_ = SaveTrouble::Note::None;
};

}  // namespace lk
