// The ninth room's script: the order of the search, the copy on the panel and the zooms.
#include "game/levels/level009/level009_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/flow/exit.h"
#include "game/flow/navigate_buttons.h"
#include "game/hints/levels_help.h"
#include "game/levels/level009/level009_object.h"
#include "game/levels/shared/level_steps.h"

namespace lk {

namespace {

// Where the copy of the object asked for sits, in world units, in front of the room.
const Vec3 kCopyPlace(1, -2.55f, -5);
// Drawn over the panel, on the layer of the panel's pieces.
constexpr int kCopySortingOrder = 1;
constexpr int kCopyLayer = 8;

}  // namespace

void Level009Controller::describe(TypeBuilder<Level009Controller>& type) {
    type.base<Component>()
        .startOrder(1)
        .field("Items2", &Level009Controller::Items2)
        .require()
        .field("scaleButton1", &Level009Controller::scaleButton1)
        .require()
        .field("scaleButton2", &Level009Controller::scaleButton2)
        .require()
        .field("scaleButton3", &Level009Controller::scaleButton3)
        .require()
        .field("scaleButton4", &Level009Controller::scaleButton4)
        .require()
        .field("scaleButton5", &Level009Controller::scaleButton5)
        .require()
        .field("arrObj", &Level009Controller::arrObj)
        .require()
        .field("audioSelectObject", &Level009Controller::audioSelectObject)
        .require()
        .method("selectNextObj", &Level009Controller::selectNextObj)
        .method("ScaleFirstRegion", &Level009Controller::ScaleFirstRegion)
        .method("ScaleSecondtRegion", &Level009Controller::ScaleSecondtRegion)
        .method("ScaleThreetRegion", &Level009Controller::ScaleThreetRegion)
        .method("Scale4Region", &Level009Controller::Scale4Region)
        .method("Scale5Region", &Level009Controller::Scale5Region);
}

void Level009Controller::start() {
    levelsHelp = world().findFirst<LevelsHelp>();
    if (!levelsHelp) levels::reportMissing(*this, "a LevelsHelp");
    navigateButtons = world().findFirst<NavigateButtons>();
    if (!navigateButtons) levels::reportMissing(*this, "a NavigateButtons");
    levels::setBoxCollider(*this, arrObj[0]->object(), true, "arrObj[0]");
    // Shows the first copy. It runs before the label is looked up, because a missing label returns
    // from start, and the search goes on without its heading.
    selectNextObj();
    SceneObject* label = world().findByName("LabelFindObject");
    findObjectText = label ? label->getComponent<TextLabel>() : nullptr;
    if (!findObjectText) {
        levels::reportMissing(*this, "a text label named \"LabelFindObject\"");
        return;
    }
    // Without a LevelsHelp the label keeps the text it already has.
    if (LevelsHelp* help = levelsHelp.get()) {
        findObjectText->setText(help->getTranslateFromDictionary("find_object"));
    }
}

// An empty currentObject marks the first call, from start, which keeps the number at 0; a later
// call means that the object of the current number has been found. With three objects the first
// three calls show copies of 0, 1 and 2, and the fourth finds 2 >= 2 and ends the search.
void Level009Controller::selectNextObj() {
    const int count = static_cast<int>(arrObj.size());
    if (currentObjectNumber >= count - 1) {
        if (SceneObject* copy = currentObject.get()) world().destroy(*copy);
        if (Exit* door = levels::firstDoor(*this)) door->openDelayed_05();
        if (NavigateButtons* navigation = world().findFirst<NavigateButtons>()) {
            navigation->HideScaleButton();
        }
        return;
    }
    if (currentObject) ++currentObjectNumber;
    SceneObject& original = arrObj[currentObjectNumber]->object();
    levels::setBoxCollider(*this, original, true, "arrObj");
    // The old copy must go before showCopyOf stores the new one in currentObject, or the
    // controller would lose its handle and the old copy would stay on the panel.
    if (SceneObject* copy = currentObject.get()) world().destroy(*copy);
    showCopyOf(original);
}

void Level009Controller::showCopyOf(SceneObject& original) {
    SceneObject& copy = world().copyObject(original, &panel(), true);
    currentObject = &copy;
    // The copy's own Level009Object switches its collider off before its first frame, which
    // comes before the next frame's touches; off at once, it cannot take a touch even in this
    // frame.
    if (BoxCollider2D* box = copy.getComponent<BoxCollider2D>()) box->setEnabled(false);
    copy.setWorldPosition(kCopyPlace);
    // Scale 1 is set first, so that the bounds below are measured at a known scale and k can
    // replace it outright instead of being multiplied by the original's.
    copy.setLocalScale(Vec3(1, 1, 1));
    RendererComponent* renderer = copy.getComponent<RendererComponent>();
    if (!renderer) {
        log::error("Level009Controller: \"" + original.name() + "\" has no renderer to show");
        // The copy is already in currentObject, so the next selectNextObj still removes it.
        return;
    }
    Vec3 drawn = renderer->bounds().size();
    // Taken in hundredths of a unit to match size. A sprite of 2 by 1 units gives 200, so k is 80
    // / 200 = 0.4 and the copy appears 0.8 by 0.4 units; one factor for both axes keeps its
    // proportions.
    float larger = std::max(100 * drawn.x, 100 * drawn.y);
    // A drawing without extent would mean a division by zero, so its copy stays at scale 1.
    if (larger > 0) {
        float k = size / larger;
        copy.setLocalScale(Vec3(k, k, 1));
    }
    renderer->sortingOrder = kCopySortingOrder;
    copy.setLayer(kCopyLayer);
    if (SpriteRenderer* sprite = copy.getComponent<SpriteRenderer>()) {
        // Opaque white shows the picture in its own colours, even where the original is tinted or
        // see-through in the room.
        sprite->color = Color{1, 1, 1, 1};
    }
}

void Level009Controller::zoomInto(float scale, Vec3 contentPosition, const ObjectRef& button) {
    if (NavigateButtons* navigation = navigateButtons.get()) {
        navigation->ShowScaleButton(scale, contentPosition, button.get());
    }
}

// A negative x moves the content left and brings a part right of its origin into view; the
// positive x of ScaleThreetRegion does the opposite. Scale and position belong together: changing
// one alone shifts the picture off its part.
void Level009Controller::ScaleFirstRegion() {
    zoomInto(3, Vec3(-4, -1.4f, 0), scaleButton1);
}
void Level009Controller::ScaleSecondtRegion() {
    zoomInto(2.5f, Vec3(-8.1f, -2.67f, 0), scaleButton2);
}
void Level009Controller::ScaleThreetRegion() {
    zoomInto(3, Vec3(10.76f, -1.6f, 0), scaleButton3);
}
void Level009Controller::Scale4Region() {
    zoomInto(3, Vec3(6.2f, -3.62f, 0), scaleButton4);
}
void Level009Controller::Scale5Region() {
    zoomInto(4, Vec3(1.6f, -3, 0), scaleButton5);
}

}  // namespace lk
