// The eighteenth room's pictures: a pick, a finished group and the undo.
#include "game/levels/level018/level018_button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/level018/level018_controller.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Green, not quite pure: the colour bytes the room has always used.
constexpr Color32 kTrueColor{1, 255, 1, 255};
const Vec3 kPickedFrameScale(1.1f, 1.1f, 1);

}  // namespace

void Level018Button::describe(TypeBuilder<Level018Button>& type) {
    type.base<Component>()
        .field("buttonType", &Level018Button::buttonType)
        .field("buttonFrame", &Level018Button::buttonFrame)
        .method("OnTouchDown", &Level018Button::OnTouchDown)
        .method("OnTouchUp", &Level018Button::OnTouchUp)
        .method("TouchButton", &Level018Button::TouchButton)
        .method("ActivateButton", &Level018Button::ActivateButton)
        .method("ResetButton", &Level018Button::ResetButton);
}

// The sprite's starting colour is kept because ResetButton restores it. Missing parts are reported
// and start goes on, so the other methods test their handles before use.
void Level018Button::start() {
    controller = world().findFirst<Level018Controller>();
    if (!controller) levels::reportMissing(*this, "a Level018Controller");
    buttonFrame = object().child(0);
    if (!buttonFrame) levels::reportMissing(*this, "a first child for its frame");
    if (SpriteRenderer* sprite = ownSprite()) buttonStartColor = Color32::from(sprite->color);
    trueButtonColor = kTrueColor;
}

SpriteRenderer* Level018Button::ownSprite() const {
    SpriteRenderer* sprite = object().getComponent<SpriteRenderer>();
    if (!sprite) levels::reportMissing(*this, "the picture's own sprite renderer");
    return sprite;
}

// A missing frame gives null without a report, since start has already reported it.
SpriteRenderer* Level018Button::frameSprite() const {
    SceneObject* frame = buttonFrame.get();
    SpriteRenderer* sprite = frame ? frame->getComponent<SpriteRenderer>() : nullptr;
    if (frame && !sprite) levels::reportMissing(*this, "a sprite renderer on its frame");
    return sprite;
}

void Level018Button::OnTouchDown(Vec2 /*pos*/) {
    Level018Controller* c = controller.get();
    if (!c) return;
    const int current = c->currentButtonType;
    // 0 means no group is begun, so a picture of any group may start one. With group 2 begun,
    // touching a picture of group 3 undoes the picks and returns, so that touch does not pick the
    // new picture.
    if (current != 0 && current != buttonType) {
        c->ResetAllButton();
        return;
    }
    TouchButton();
    c->buttonClickAudio->play();
    if (!c->isPressed(*this)) c->arrPressedButton.emplace_back(this);
    // The list runs across groups, so a size of 3 or 6 marks a full group. A repeated touch is
    // tested too: on a finished picture at size 3, TouchButton sets currentButtonType again and
    // ActivatePressedButtons puts it back to 0, leaving the next group free to choose.
    if (c->arrPressedButton.size() % Level018Controller::kGroupSize == 0)
        c->ActivatePressedButtons();
    c->CheckFinish();
}

void Level018Button::TouchButton() {
    if (SpriteRenderer* frame = frameSprite()) frame->color = trueButtonColor.toColor();
    if (SceneObject* frame = buttonFrame.get()) frame->setLocalScale(kPickedFrameScale);
    if (Level018Controller* c = controller.get()) c->currentButtonType = buttonType;
}

void Level018Button::ActivateButton() {
    if (SpriteRenderer* sprite = ownSprite()) sprite->color = trueButtonColor.toColor();
    if (SceneObject* frame = buttonFrame.get()) frame->setActive(false);
}

// Undoes both TouchButton and ActivateButton, so it suits a picture that is merely picked as well
// as one in a finished group. The frame goes back to plain white and a scale of 1, not to
// remembered values.
void Level018Button::ResetButton() {
    if (SpriteRenderer* sprite = ownSprite()) sprite->color = buttonStartColor.toColor();
    if (SceneObject* frame = buttonFrame.get()) {
        frame->setActive(true);
        if (SpriteRenderer* frameRenderer = frameSprite()) frameRenderer->color = Color{1, 1, 1, 1};
        frame->setLocalScale(Vec3(1, 1, 1));
    }
    // ResetAllButton does not clear the group itself; it relies on this line to let the next pick
    // start any group.
    if (Level018Controller* c = controller.get()) c->currentButtonType = 0;
}

}  // namespace lk
