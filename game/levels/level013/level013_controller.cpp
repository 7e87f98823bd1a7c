// The thirteenth room's zoom.
#include "game/levels/level013/level013_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/flow/navigate_buttons.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Twice as large, with the content point (2.75, -0.95) in the middle of the screen.
constexpr float kZoomScale = 2.0f;
// The position is the wanted point times the scale, negated: -2.75 * 2 is -5.5 and 0.95 * 2 is
// 1.9. A new scale therefore needs a new position.
const Vec3 kZoomContentPosition(-5.5f, 1.9f, 0);

}  // namespace

void Level013Controller::describe(TypeBuilder<Level013Controller>& type) {
    type.base<Component>()
        .field("scaleRegion1", &Level013Controller::scaleRegion1)
        .require()
        .field("showAudio", &Level013Controller::showAudio)
        .require()
        .method("ScaleFirstRegion", &Level013Controller::ScaleFirstRegion);
}

void Level013Controller::ScaleFirstRegion() {
    showAudio->play();
    // Looked up at each call, so nothing has to be prepared in a start step. The sound has already
    // played by then, even when the lookup fails.
    NavigateButtons* navigation = world().findFirst<NavigateButtons>();
    if (!navigation) {
        levels::reportMissing(*this, "a NavigateButtons");
        return;
    }
    navigation->ShowScaleButton(kZoomScale, kZoomContentPosition, scaleRegion1.get());
}

}  // namespace lk
