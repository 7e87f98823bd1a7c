// Watching the preferences store for refused writes and a damaged save set aside, and the note
// that tells the player.
#include "game/menus/save_trouble.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/preferences_store.h"
#include "game/flow/progress_manager.h"
#include "game/hints/interface_text.h"

namespace lk {

// Turns the state of the preferences store into at most one pending note and shows it. SaveTrouble
// compares the store with what it saw last in observe, reached both from its own update and from
// note(), and retries unsaved changes on a timer. SaveTroubleNotice polls note(), switches its
// panel when the answer changes, and acknowledges the note through hide.
void SaveTrouble::describe(TypeBuilder<SaveTrouble>& type) {
    type.base<Component>();
}

SaveTrouble* SaveTrouble::Instance() {
    return World::instanceOnObject<SaveTrouble>("SaveTrouble", World::Holder::KeptAcrossLoads);
}

const char* SaveTrouble::textKey(Note note) {
    return note == Note::SetAside ? "progress_set_aside" : "progress_not_saved";
}

SaveTrouble::Note SaveTrouble::note() {
    observe();
    return note_;
}

PreferencesStore* SaveTrouble::observe() {
    PreferencesStore* store = gamePreferences();
    if (!store) return nullptr;
    if (!checkedSetAside_) {
        // Set only once there is a store, so one that appears later is still examined.
        checkedSetAside_ = true;
        if (!store->damagedFileSetAside().empty()) note_ = Note::SetAside;
    }
    const bool unsaved = store->hasUnsavedChanges();
    // Only the change from saved to unsaved raises the note. After acknowledge, wasUnsaved_ stays
    // true, so the same spell is not told again, nor does a second observe in one frame raise it
    // twice.
    if (unsaved && !wasUnsaved_) note_ = Note::NotSaved;
    // Saved again before the player closed the note: there is nothing left to tell.
    if (!unsaved && note_ == Note::NotSaved) note_ = Note::None;
    wasUnsaved_ = unsaved;
    return store;
}

void SaveTrouble::update() {
    PreferencesStore* store = observe();
    if (!store || !store->hasUnsavedChanges()) {
        sinceRetry_ = 0;
        return;
    }
    // Real time, so that retries go on while the pause menu holds game time at 0.
    sinceRetry_ += world().time().realDelta();
    if (sinceRetry_ >= kRetrySeconds) {
        sinceRetry_ = 0;
        store->retryUnsaved();
    }
}

void SaveTroubleNotice::describe(TypeBuilder<SaveTroubleNotice>& type) {
    type.base<Component>()
        .field("panel", &SaveTroubleNotice::panel)
        .require()
        .field("text", &SaveTroubleNotice::text)
        .require<InterfaceText>()
        .method("hide", &SaveTroubleNotice::hide);
}

void SaveTroubleNotice::hide() {
    if (SaveTrouble* trouble = SaveTrouble::Instance()) trouble->acknowledge();
    shown_ = SaveTrouble::Note::None;
    panel.get()->setActive(false);
}

void SaveTroubleNotice::update() {
    SaveTrouble* trouble = SaveTrouble::Instance();
    const SaveTrouble::Note note = trouble ? trouble->note() : SaveTrouble::Note::None;
    // shown_ starts as None, so while there is nothing to tell the panel is left untouched and
    // must be inactive in the scene.
    if (note == shown_) return;
    shown_ = note;
    if (note != SaveTrouble::Note::None) {
        // describe requires the panel and a text object with an InterfaceText, which is why
        // neither is tested for null.
        InterfaceText* words = text.get()->getComponent<InterfaceText>();
        words->key = SaveTrouble::textKey(note);
        words->apply();
    }
    panel.get()->setActive(note != SaveTrouble::Note::None);
}

}  // namespace lk
