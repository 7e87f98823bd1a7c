// Interface labels filled from the interface table of the language in force.
#include "game/hints/interface_text.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "engine/ui/ui_widget.h"
#include "game/hints/text_language.h"

namespace lk {

void InterfaceText::describe(TypeBuilder<InterfaceText>& type) {
    type.base<Component>().field("key", &InterfaceText::key).method("apply", &InterfaceText::apply);
}

void InterfaceText::apply() {
    UiLabel* uiLabel = object().getComponent<UiLabel>();
    TextLabel* worldLabel = uiLabel ? nullptr : object().getComponent<TextLabel>();
    if (!uiLabel && !worldLabel) {
        log::error("InterfaceText on \"" + object().hierarchyPath() +
                   "\": the object has no UiLabel or TextLabel for the text \"" + key + "\"");
        return;
    }
    TextLanguage* language = TextLanguage::Instance();
    // A table that cannot be read has said so once; the scene's own texts stay.
    const HelpTable* table = language ? language->interfaceTable() : nullptr;
    if (!table) return;
    auto found = table->find(key);
    if (found == table->end()) {
        log::error("InterfaceText on \"" + object().hierarchyPath() + "\": the table \"" +
                   TextLanguage::interfaceResource(russianTextsChosen()) + "\" has no key \"" +
                   key + "\"; the label keeps its text");
        return;
    }
    if (uiLabel) {
        uiLabel->setText(found->second);
    } else {
        worldLabel->setText(found->second);
    }
}

void InterfaceText::applyAll(World& world) {
    // A copy: applying may make the language holder, which is a component too.
    std::vector<Component*> texts = world.componentsOfType(TypeRegistry::of<InterfaceText>());
    for (Component* text : texts) static_cast<InterfaceText*>(text)->apply();
}

}  // namespace lk
