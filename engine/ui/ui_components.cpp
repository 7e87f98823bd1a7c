// The UI kit's component types, by the names scene files use.
#include "engine/ui/ui_components.h"

#include "engine/ui/box_collider.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tweener.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

namespace lk {

// Fills the TypeRegistry with one add call per component type, so a new UI component needs its own
// line here before scene files can name it; UiToggle follows its base UiButton, and the five
// concrete tweens follow their base Tweener.
void registerUiComponents() {
    TypeRegistry::add<UiRoot>();
    TypeRegistry::add<BoxCollider>();
    TypeRegistry::add<UiWidget>();
    TypeRegistry::add<UiSprite>();
    TypeRegistry::add<UiLabel>();
    TypeRegistry::add<UiButton>();
    TypeRegistry::add<UiToggle>();
    TypeRegistry::add<ScrollView>();
    TypeRegistry::add<Tweener>();
    TypeRegistry::add<TweenPosition>();
    TypeRegistry::add<TweenScale>();
    TypeRegistry::add<TweenRotation>();
    TypeRegistry::add<TweenAlpha>();
    TypeRegistry::add<TweenColor>();
}

}  // namespace lk
