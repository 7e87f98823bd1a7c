// An object that, released over another object, tells that object it was touched by it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lk {

// Its object needs a 2D collider: it is the pressed object of the touch, and that collider is
// switched off while the object beneath is looked for.
class InteractionItem : public Component {
public:
    static constexpr const char* kTypeName = "InteractionItem";
    static void describe(TypeBuilder<InteractionItem>& type);

    bool isActive = true;

private:
    void OnTouchUp(Vec2 pos);
};

}  // namespace lk
