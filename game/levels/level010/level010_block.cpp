// The tenth room's sliding block.
#include "game/levels/level010/level010_block.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "game/levels/level010/level010_collider.h"
#include "game/levels/level010/level010_controller.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Half the size of the object's box collider along one axis, in world units; 0 without one.
float halfExtent(const SceneObject& object, bool alongY) {
    const BoxCollider2D* box = object.getComponent<BoxCollider2D>();
    if (!box) return 0;
    // The collider's size is in the object's own units, hence the world scale; the absolute value
    // keeps a mirrored object's half size positive. A box 2 high at scale 0.5 gives 2 * 0.5 * 0.5
    // = 0.5.
    Vec3 scale = object.lossyScale();
    return alongY ? box->size.y * 0.5f * std::fabs(scale.y)
                  : box->size.x * 0.5f * std::fabs(scale.x);
}

// `value` kept between `low` and `high`, the low end first: an area narrower than the block
// (low above high) holds it at its low end, which std::clamp does not allow.
float keepWithin(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

bool nameHas(const SceneObject& object, const char* part) {
    return object.name().find(part) != std::string::npos;
}

}  // namespace

void Level010Block::describe(TypeBuilder<Level010Block>& type) {
    type.base<Component>()
        .field("isTouch", &Level010Block::isTouch)
        .field("lockX", &Level010Block::lockX)
        .field("lockY", &Level010Block::lockY)
        .field("dragAreaFrom", &Level010Block::dragAreaFrom)
        .field("dragAreaTo", &Level010Block::dragAreaTo)
        .field("objectCollider", &Level010Block::objectCollider)
        .require()
        .field("FrontObj", &Level010Block::FrontObj)
        .field("RearObj", &Level010Block::RearObj)
        .method("OnTouchDown", &Level010Block::OnTouchDown)
        .method("OnTouchDrag", &Level010Block::OnTouchDrag)
        .method("OnTouchUp", &Level010Block::OnTouchUp)
        .method("setFrontAndRearObj", &Level010Block::setFrontAndRearObj)
        .method("setDragArea", &Level010Block::setDragArea)
        .method("goTooStartPosition", &Level010Block::goTooStartPosition);
}

void Level010Block::onCreate() {
    controller = world().findFirst<Level010Controller>();
    if (!controller) levels::reportMissing(*this, "a Level010Controller");
    // Taken at creation, before a touch can move the block, for goTooStartPosition to return to.
    startPositionInStartGame = object().localPosition();
}

// Only sounds the hit; the drag area is what holds the block back. The match is case-sensitive and
// works anywhere in the name, so "box_3" counts and "Box" does not.
void Level010Block::onTriggerBegin(SceneObject& other) {
    if (!nameHas(other, "border") && !nameHas(other, "box")) return;
    if (Level010Controller* c = controller.get()) c->audioDesk->play();
}

Vec3 Level010Block::worldPointOf(Vec2 screen) const {
    const Camera* camera = Camera::main(world());
    if (!camera) {
        levels::reportMissing(*this, "a main camera");
        return object().worldPosition();
    }
    return camera->screenToWorld(Vec3(screen.x, screen.y, 0));
}

void Level010Block::OnTouchDown(Vec2 position) {
    // Kept for the whole touch: one that began while isTouch was off cannot drag the block, even
    // if isTouch comes on before the finger lifts.
    dragAccepted = isTouch;
    if (!isTouch) return;
    Vec3 at = object().worldPosition();
    objectStartPos = at.xy();
    dragStartPos = at;
    // The grip offset keeps the block from jumping under the finger. Gripped at x 2.3 while it
    // stands at 2, it gets -0.3, so a finger at 3.3 asks for 3.
    touchDragStartPos = dragStartPos - worldPointOf(position);
    if (Level010Controller* c = controller.get()) c->audioClick->play();
    // Measured afresh at each accepted touch, as the neighbours may have moved since the last one.
    // The area counts from objectStartPos, so both must be taken before the block moves.
    setFrontAndRearObj();
    isLimited = true;
}

void Level010Block::OnTouchDrag(Vec2 position) {
    if (!isTouch || !dragAccepted) return;
    const BoxCollider2D* own = object().getComponent<BoxCollider2D>();
    if (!own || !own->enabled()) return;
    Vec3 wanted = worldPointOf(position) + touchDragStartPos;
    wanted.z = object().worldPosition().z;
    // The area is relative to where the block stood at touch-down: from x 2, an area of -1 to 3
    // allows 1 to 5, with delta taken off at each end.
    if (isLimited) {
        if (!lockX) {
            wanted.x = keepWithin(wanted.x, objectStartPos.x + dragAreaFrom.x + delta,
                                  objectStartPos.x + dragAreaTo.x - delta);
        }
        if (!lockY) {
            wanted.y = keepWithin(wanted.y, objectStartPos.y + dragAreaFrom.y + delta,
                                  objectStartPos.y + dragAreaTo.y - delta);
        }
    }
    // Applied last, so a locked axis keeps its touch-down value whatever the finger does.
    if (lockX) wanted.x = dragStartPos.x;
    if (lockY) wanted.y = dragStartPos.y;
    object().setWorldPosition(wanted);
}

void Level010Block::setFrontAndRearObj() {
    FrontObj = nullptr;
    RearObj = nullptr;
    const Vec3 self = object().worldPosition();
    auto distance = [&](const SceneObject& o) {
        Vec3 d = o.worldPosition() - self;
        return std::hypot(d.x, d.y);
    };
    for (const ObjectRef& ref : objectCollider->colideObj) {
        SceneObject* o = ref.get();
        if (!o || o == &object()) continue;
        float along;
        // lockX leaves movement along y and is tested first, as in setDragArea, so both work on
        // the same axis. With neither lock set no neighbour is chosen and the drag area stays as
        // it was.
        if (lockX) {
            along = o->worldPosition().y - self.y;
        } else if (lockY) {
            along = o->worldPosition().x - self.x;
        } else {
            continue;
        }
        if (along == 0) continue;
        // Front is the side of higher coordinates. For a block at y 0 with others straight above
        // and below at -1, 2 and 5, RearObj becomes the one at -1 and FrontObj the one at 2.
        ObjectRef& slot = along > 0 ? FrontObj : RearObj;
        // On equal distance the object met first stays.
        if (!slot || distance(*slot) > distance(*o)) slot = o;
    }
    setDragArea();
}

float Level010Block::gapTo(const SceneObject& neighbour, bool alongY) const {
    const Vec3 self = object().worldPosition();
    const Vec3 other = neighbour.worldPosition();
    float centres = alongY ? std::fabs(other.y - self.y) : std::fabs(other.x - self.x);
    // Centres 3 apart with half sizes 0.5 and 1 leave a gap of 1.5. Overlapping boxes give a
    // negative gap, which setDragArea turns into no room.
    return centres - halfExtent(object(), alongY) - halfExtent(neighbour, alongY);
}

void Level010Block::setDragArea() {
    if (!lockX && !lockY) return;
    const bool alongY = lockX;
    // A line the scene left open on one side: the block does not move that way.
    float gapRear = 0;
    float gapFront = 0;
    if (SceneObject* rear = RearObj.get()) {
        gapRear = gapTo(*rear, alongY);
    } else {
        log::error(object().name() + ": Level010Block has no neighbour on its lower side");
    }
    if (SceneObject* front = FrontObj.get()) {
        gapFront = gapTo(*front, alongY);
    } else {
        log::error(object().name() + ": Level010Block has no neighbour on its higher side");
    }
    // Gaps of 1 behind and 2.5 in front give an area from -1 to 2.5 around the block's present
    // place.
    float from = gapRear < 0 ? 0 : -gapRear;
    float to = gapFront <= 0 ? 0 : gapFront;
    if (alongY) {
        dragAreaFrom = Vec2(0, from);
        dragAreaTo = Vec2(0, to);
    } else {
        dragAreaFrom = Vec2(from, 0);
        dragAreaTo = Vec2(to, 0);
    }
}

void Level010Block::goTooStartPosition() {
    // A local position, so the start place follows the parent if that has moved meanwhile.
    object().setLocalPosition(startPositionInStartGame);
}

}  // namespace lk
