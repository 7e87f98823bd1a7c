// The eighth room, a box held shut by two latches: the view zooms onto the box, the first
// latch is knocked out, and the second, a spring latch, is turned a quarter round by the
// finger, which opens the box and the door.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class AudioSource;
class NavigateButtons;

// The steps are gated by the latches' 2D box colliders: the first latch's is on at the start,
// the second's off until the first is out. The scene's listeners on the second latch call
// PlayAudioSkrip when it is pressed, latch2GoToStartRotation and EnableLatch2BoxColider2D
// when it is let go, and Finish when its tip reaches the open place. Every reference below
// is required: a scene that leaves one unset does not load.
class Level008Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level008Controller";
    static void describe(TypeBuilder<Level008Controller>& type);

    // The touch area over the box that zooms onto it.
    ObjectRef cameraScaleButton;
    // Each carries a 2D box collider.
    ObjectRef latch1;
    ObjectRef latch2;
    // Taken before the first frame. Its parents are unrotated, so it is also the world turn.
    Quat startRotationLatch2;
    Ref<AudioSource> movingAudio;
    Ref<AudioSource> breakAudio;
    Ref<AudioSource> clickAudio;
    Ref<AudioSource> swipeAudio;
    Ref<AudioSource> finishAudio;

    void CameraScale();
    void LatchDelete();
    void latch2GoToStartRotation();
    void EnableLatch2BoxColider2D();
    void Finish();
    void PlayAudioBreak();
    void PlayAudioSkrip();

protected:
    void start() override;

private:
    Ref<NavigateButtons> navigateButtons;
};

}  // namespace lk
