// A fixed word of the interface (a button's caption, a panel's title) in the language the
// game speaks, taken from the interface table by key.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace lk {

// Sits next to the UI label (or world text label) it fills. The text is set when the object
// is first made active, before it is ever drawn, and again whenever the player picks another
// language; a key the table lacks leaves the label as it is, with one error line.
class InterfaceText : public Component {
public:
    static constexpr const char* kTypeName = "InterfaceText";
    static void describe(TypeBuilder<InterfaceText>& type);

    std::string key;

    void apply();
    // Every interface label of the running scene and the kept objects, active or not.
    static void applyAll(World& world);

protected:
    void onCreate() override { apply(); }
};

}  // namespace lk
