// The sixteenth room's mower blade: a patch of grass it drives over fades away.
#pragma once

#include "engine/core/component.h"

namespace lk {

// On the mower, switched off until the engine starts, so that nothing fades before.
class Level016Engine : public Component {
public:
    static constexpr const char* kTypeName = "Level016Engine";
    static void describe(TypeBuilder<Level016Engine>& type);

protected:
    void onTriggerBegin(SceneObject& other) override;
};

}  // namespace lk
