// One object to find in the ninth room.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Level009Controller;

// On an object with a 2D box collider and a sprite renderer. Its collider is off until the
// controller asks for it; a touch sends it to the panel, and a second later the next object
// is asked for. The copy shown on the panel carries one too, which keeps the copy deaf.
class Level009Object : public Component {
public:
    static constexpr const char* kTypeName = "Level009Object";
    static void describe(TypeBuilder<Level009Object>& type);

    void ScaleTooPoint();

protected:
    void start() override;

private:
    void OnTouchDown(Vec2 pos);

    Ref<Level009Controller> controller;
};

}  // namespace lk
