// A picture of the eighteenth room's puzzle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Level018Controller;
class SpriteRenderer;

// On each picture, with a sprite renderer and a 2D box collider; its first child is the frame,
// with a sprite renderer of its own. A picked picture's frame turns green and grows; a picture
// of a finished group turns green itself and loses its frame.
class Level018Button : public Component {
public:
    static constexpr const char* kTypeName = "Level018Button";
    static void describe(TypeBuilder<Level018Button>& type);

    // The picture's group, 1 or more; three pictures share each value.
    int buttonType = 0;
    ObjectRef buttonFrame;

    // A pick; see the room's rules in Level018Controller.
    void OnTouchDown(Vec2 pos);
    void OnTouchUp() {}
    void TouchButton();
    void ActivateButton();
    void ResetButton();

protected:
    void start() override;

private:
    SpriteRenderer* ownSprite() const;
    SpriteRenderer* frameSprite() const;

    Ref<Level018Controller> controller;
    Color32 buttonStartColor;
    Color32 trueButtonColor;
};

}  // namespace lk
