// The twenty-fourth room's script: the two groups' turns.
#include "game/levels/level024/level024_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/tween.h"

namespace lk {

namespace {

constexpr float kFadeSeconds = 2;
constexpr float kFaint = 0.5f;
constexpr float kFull = 1;
constexpr double kTurnSeconds = 3.5;

// A handle that resolves to no object is skipped, so an unset entry in either group leaves its
// partner's fade untouched.
void fade(const ObjectRef& ref, float alpha) {
    if (SceneObject* o = ref.get()) Tween::alpha(*o, alpha, kFadeSeconds);
}

}  // namespace

void Level024Controller::describe(TypeBuilder<Level024Controller>& type) {
    type.base<Component>()
        .field("arrObj1", &Level024Controller::arrObj1)
        .require()
        .field("arrObj2", &Level024Controller::arrObj2)
        .require()
        .method("ChangeColorObj", &Level024Controller::ChangeColorObj);
}

void Level024Controller::start() {
    // This only logs: the room still runs, and ChangeColorObj stops at the shorter list, so the
    // entries of arrObj1 beyond it never fade.
    if (arrObj2.size() < arrObj1.size()) {
        log::error("Level024Controller: arrObj2 needs at least as many entries as arrObj1, " +
                   std::to_string(arrObj2.size()) + " and " + std::to_string(arrObj1.size()) +
                   " given");
    }
    ChangeColorObj();
}

void Level024Controller::ChangeColorObj() {
    // The parity of step picks the turn. The call from start() sees step 0, so arrObj1 fades to
    // 0.5 and arrObj2 to 1; the next call sees 1 and swaps them.
    const bool firstGroupsTurn = step % 2 != 0;
    for (std::size_t k = 0; k < arrObj1.size() && k < arrObj2.size(); ++k) {
        fade(arrObj1[k], firstGroupsTurn ? kFull : kFaint);
        fade(arrObj2[k], firstGroupsTurn ? kFaint : kFull);
    }
    ++step;
    // Each call schedules the next, which keeps the turns going without an update method. The 2 s
    // fade ends within the 3.5 s turn, leaving 1.5 s at rest.
    invoke(&Level024Controller::ChangeColorObj, kTurnSeconds);
}

}  // namespace lk
