// Shows and hides the hint picture's own object.
#include "game/hints/help_phone_tilt.h"

#include "engine/core/scene_object.h"

namespace lk {

void HelpPhoneTilt::describe(TypeBuilder<HelpPhoneTilt>& type) {
    type.base<Component>()
        .method("show", &HelpPhoneTilt::show)
        .method("hide", &HelpPhoneTilt::hide);
}

void HelpPhoneTilt::show() {
    object().setActive(true);
}
void HelpPhoneTilt::hide() {
    object().setActive(false);
}

}  // namespace lk
