// A tile of the twentieth room's sliding puzzle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

class Level020Controller;

// On each tile, with a 2D box collider. The tile's name ends in two digits: the row (1 to 5)
// and the column (1 to 3) of its home cell, where it starts. A tile takes at most one touch
// every 0.3 s.
class Level020Plane : public Component {
public:
    static constexpr const char* kTypeName = "Level020Plane";
    static void describe(TypeBuilder<Level020Plane>& type);

    // The tile's current cell: row 0 to 4, column 0 to 2.
    int i = 0;
    int j = 0;

    void OnTouchDown(Vec2 pos);
    void setActive();

protected:
    void start() override;

private:
    Ref<Level020Controller> controller;
    bool isActive = true;
};

}  // namespace lk
