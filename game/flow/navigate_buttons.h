// Camera navigation inside a level: the room content pans between three screens and zooms
// into regions, driven by arrow buttons and by level scripts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Exit;

// The room moves, not the camera: every room object hangs under the object tagged
// "DraggableContent", whose x is 0 on the centre screen, +2.4 on the left one and -2.4 on the
// right one.
class NavigateButtons : public Component {
public:
    static constexpr const char* kTypeName = "NavigateButtons";
    static void describe(TypeBuilder<NavigateButtons>& type);

    static constexpr float kPanStep = 2.4f;

    ObjectRef rightButton;
    ObjectRef leftButton;
    ObjectRef scaleExitButton;

    void LeftButtonClick();
    void RightButtonClick();
    void GoTooCenter();
    void ShowScaleButton(float cameraScale, Vec3 dragableContenePosition, SceneObject* scaleButton);
    void HideScaleButton();
    void HideAllButton();

protected:
    void start() override;

private:
    void pan(float direction);
    void lockFor(float seconds);
    void activateNavigation();

    ObjectRef draggaableContent;
    Ref<Exit> exit;
    bool isNavigationLocked = false;
    float moveTime = 0.3f;
    Vec3 lastDraggableContentPosition;
    bool navigationButtonsDefaultsActiveSelf = false;
    ObjectRef currentScaleButton;
};

}  // namespace lk
