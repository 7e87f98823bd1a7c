// The twentieth room's tiles: their home cell from their name, and the touch that moves them.
#include "game/levels/level020/level020_plane.h"

#include <cctype>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/levels/level020/level020_controller.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Reads a tile's starting cell from its name, then hands a touch on the tile to the room's
// controller, which does the sliding, and turns isActive off until setActive puts it back.
constexpr float kPlayerMoveSpeed = 0.2f;
constexpr double kTouchBlockSeconds = 0.3;

}  // namespace

void Level020Plane::describe(TypeBuilder<Level020Plane>& type) {
    type.base<Component>()
        .method("OnTouchDown", &Level020Plane::OnTouchDown)
        .method("setActive", &Level020Plane::setActive);
}

void Level020Plane::start() {
    controller = world().findFirst<Level020Controller>();
    if (!controller) levels::reportMissing(*this, "a Level020Controller");
    const std::string& name = object().name();
    // The size test comes first, since size() - 2 would wrap round on a shorter name. The cast
    // keeps isdigit within the values it accepts.
    const bool digits = name.size() >= 2 &&
                        std::isdigit(static_cast<unsigned char>(name[name.size() - 2])) &&
                        std::isdigit(static_cast<unsigned char>(name.back()));
    if (!digits) {
        log::error("Level020Plane: the tile \"" + name +
                   "\" must end in the row and column digits of its home cell");
        return;
    }
    // The name counts from 1 and the grid from 0: a name ending in 43 gives i = 3 and j = 2, the
    // cell whose home value is 3 * 3 + 2 = 11.
    i = name[name.size() - 2] - '0' - 1;
    j = name.back() - '0' - 1;
}

void Level020Plane::OnTouchDown(Vec2 /*pos*/) {
    if (isActive) {
        if (Level020Controller* c = controller.get()) c->moveObjFast(object(), kPlayerMoveSpeed);
        isActive = false;
    }
    invoke(&Level020Plane::setActive, kTouchBlockSeconds);
}

void Level020Plane::setActive() {
    isActive = true;
}

}  // namespace lk
