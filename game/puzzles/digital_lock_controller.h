// A code lock drawn in the room: a tap zooms it in, keys type digits into its display, and the
// right code opens the level's door (or only tells another object).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class AudioSource;
class NavigateButtons;
class UiLabel;

// On the lock's sprite object, which also carries a sprite renderer and the audio source of
// the key click. The key buttons pass their own scene objects to `onNumClick`; a key's name is
// the digit it types, or "back" and "C". The tap on the lock (normally the touch listener on
// `lock_collider`) calls `onClick`.
//
// Zoomed in, the lock is drawn over the room and the navigation buttons are hidden. The zoom
// tweens act on local values while the start values include the world scale, so the lock's
// parent must neither scale nor move it.
class Digital_lock_controller : public Component {
public:
    static constexpr const char* kTypeName = "Digital_lock_controller";
    static void describe(TypeBuilder<Digital_lock_controller>& type);

    // Its audio source plays when the door is opened.
    ObjectRef toolboxAudio;
    // The lock's tap area; its touch listener goes deaf once the lock is solved.
    ObjectRef lock_collider;
    ObjectRef errorAudio;
    ObjectRef magicAudio;
    // Optional: receives "onOpenDoor" (a receiver is required) when the lock opens.
    ObjectRef items;
    // Shown on the right code.
    ObjectRef pass_indicator;
    std::string password;
    // The digit display.
    Ref<UiLabel> text;
    // With `items` set: only tell `items`, leave the door shut.
    bool dontOpenDoor = false;
    // Plays at every zoom in or out.
    Ref<AudioSource> swipeAudio;
    float scaleDigitalLockWhenOpen = 1.4f;

    void onNumClick(SceneObject* go);
    void onClick();
    void reset();
    void open();
    void setStartSortingLayer();
    void openDoor();

protected:
    void start() override;

private:
    const std::string& display() const;
    void setDisplay(std::string value);
    void playOn(const ObjectRef& holder, const char* field);
    void moveColliderAtOnce(Vec3 localPosition);
    void setSortingOrder(int order);

    Vec3 startScale;
    Vec3 startPos;
    Vec3 lock_collider_startPos;
    bool isScaled = false;
    // An error is showing; keys are ignored until `reset`.
    bool isError = false;
    int startSortingInLayer = 0;
    Ref<NavigateButtons> navigationButtons;
    bool navigateButtonsStartState = false;
};

}  // namespace lk
