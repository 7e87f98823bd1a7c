// An object to find: deaf until asked for, then sent to the panel by a touch.
#include "game/levels/level009/level009_object.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"
#include "game/levels/level009/level009_controller.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

constexpr float kFlightSeconds = 0.5f;
// Under the panel: where a found object shows itself, and where it falls away to.
const Vec3 kShownPlace(0, 2, -5);
const Vec3 kGonePlace(0, -6, -5);
const Vec3 kShownGrowth(0.3f, 0.3f, 0);

}  // namespace

void Level009Object::describe(TypeBuilder<Level009Object>& type) {
    type.base<Component>()
        .method("OnTouchDown", &Level009Object::OnTouchDown)
        .method("ScaleTooPoint", &Level009Object::ScaleTooPoint);
}

void Level009Object::start() {
    levels::setBoxCollider(*this, object(), false, "its own object");
    controller = world().findFirst<Level009Controller>();
    if (!controller) levels::reportMissing(*this, "a Level009Controller");
}

void Level009Object::OnTouchDown(Vec2 /*pos*/) {
    Level009Controller* c = controller.get();
    if (!c) {
        levels::reportMissing(*this, "a Level009Controller");
        return;
    }
    c->selectSound().play();
    SceneObject& self = object();
    levels::setBoxCollider(*this, self, false, "its own object");
    self.setParent(&c->panel(), true);
    Tween::scale(self, self.localScale() + kShownGrowth, kFlightSeconds);
    Tween::position(self, kShownPlace, kFlightSeconds);
    Tween::color(self, Color{1, 1, 1, 1}, kFlightSeconds);
    invoke(&Level009Object::ScaleTooPoint, 1.0);
}

void Level009Object::ScaleTooPoint() {
    SceneObject& self = object();
    Tween::scale(self, Vec3(0, 0, 0), kFlightSeconds);
    Tween::position(self, kGonePlace, kFlightSeconds);
    // The next object is asked for at once; the found one shrinks away meanwhile.
    if (Level009Controller* c = controller.get()) c->selectNextObj();
}

}  // namespace lk
