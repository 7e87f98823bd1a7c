// The twenty-first room's pieces: lifted while dragged, turned by the rotation zone, and taken
// in by the place whose points all their markers meet.
#include "game/levels/level021/level021_object.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/level021/level021_controller.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// A dragged piece is drawn in front of everything.
constexpr float kDraggedZ = -5.0f;
// Each pass over the zone turns the piece clockwise.
constexpr float kTurnDegrees = 45.0f;
// Looked for anywhere in the other object's name, with case counting.
constexpr const char* kRotationZone = "rotate";

}  // namespace

void Level021Object::describe(TypeBuilder<Level021Object>& type) {
    type.base<Component>()
        .field("arrCheckPoint", &Level021Object::arrCheckPoint)
        .require()
        .method("OnTouchDown", &Level021Object::OnTouchDown)
        .method("OnTouchUp", &Level021Object::OnTouchUp)
        .method("checkAllCheckPoint", &Level021Object::checkAllCheckPoint);
}

// Keeps the depth that OnTouchUp restores and the angle from which the turns count on, so a piece
// may lie turned in the scene.
void Level021Object::start() {
    startZPosition = object().localPosition().z;
    controller = world().findFirst<Level021Controller>();
    if (!controller) levels::reportMissing(*this, "a Level021Controller");
    currentRotation = object().localEulerAngles().z;
}

void Level021Object::OnTouchDown(Vec2 /*pos*/) {
    Vec3 at = object().localPosition();
    object().setLocalPosition(Vec3(at.x, at.y, kDraggedZ));
    if (Level021Controller* c = controller.get()) c->clickAudio->play();
}

// Puts back the depth only; x and y stay where the piece was let go. No place is tested here: that
// happens when a marker begins to touch a point.
void Level021Object::OnTouchUp() {
    if (Level021Controller* c = controller.get()) c->clickAudio->play();
    Vec3 at = object().localPosition();
    object().setLocalPosition(Vec3(at.x, at.y, startZPosition));
}

// Turns once for each contact that begins. The angle is summed in currentRotation and not wrapped:
// a piece that starts at 0 goes to -45, then -90.
void Level021Object::onTriggerBegin(SceneObject& other) {
    if (other.name().find(kRotationZone) == std::string::npos) return;
    currentRotation -= kTurnDegrees;
    object().setLocalEulerAngles(Vec3(0, 0, currentRotation));
    if (Level021Controller* c = controller.get()) c->rotateAudio->play();
}

// Called by a marker each time it meets its point, and ends at the first marker still without one.
// For a piece with three markers the first two calls change nothing and the third takes the piece
// in, whichever marker comes last. The list needs at least one marker, since the place is read
// from its front.
void Level021Object::checkAllCheckPoint() {
    for (const Ref<Level021CheckPoint>& marker : arrCheckPoint) {
        if (!marker->isCheckPointColide) return;
    }
    Level021Controller* c = controller.get();
    if (c) c->pastObjectAudio->play();
    // Every marker meets a point, so the first one knows its place.
    SceneObject* place = arrCheckPoint.front()->getColideParent();
    if (place) {
        SpriteRenderer* fill = place->getComponent<SpriteRenderer>();
        const SpriteRenderer* own = object().getComponent<SpriteRenderer>();
        if (fill && own) {
            // The place takes on the piece's color and so stands in for it when the piece vanishes
            // below.
            fill->color = own->color;
        } else {
            levels::reportMissing(*this, "a sprite renderer on the piece and on its place");
        }
        // The place takes no other piece.
        for (CircleCollider2D* point : place->getComponentsInChildren<CircleCollider2D>(true)) {
            point->setEnabled(false);
        }
    }
    // Must come before CheckFinish, which looks for active pieces: the other way round the last
    // piece would still count as active and the room would not finish.
    object().setActive(false);
    if (c) c->CheckFinish();
}

void Level021CheckPoint::describe(TypeBuilder<Level021CheckPoint>& type) {
    type.base<Component>().field("isCheckPointColide", &Level021CheckPoint::isCheckPointColide);
}

// The flag is a registered field; clearing it here drops any value the scene gave it.
void Level021CheckPoint::start() {
    isCheckPointColide = false;
}

void Level021CheckPoint::onTriggerBegin(SceneObject& other) {
    if (other.name() != object().name()) return;
    // The flag and the place are set before the piece is asked to check, since that check reads
    // both; set afterwards, the last marker to arrive would still count as unmet.
    isCheckPointColide = true;
    currentObj = other.parent();
    if (Level021Object* piece = object().getComponentInParent<Level021Object>()) {
        piece->checkAllCheckPoint();
    } else {
        levels::reportMissing(*this, "the Level021Object of the marker's piece");
    }
}

void Level021CheckPoint::onTriggerEnd(SceneObject& other) {
    // The same name test as at the begin, so that leaving some other collider does not clear a
    // valid meeting.
    if (other.name() != object().name()) return;
    currentObj = nullptr;
    isCheckPointColide = false;
}

}  // namespace lk
