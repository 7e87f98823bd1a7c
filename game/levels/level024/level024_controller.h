// The twenty-fourth room's script: two groups of objects take turns in being half transparent,
// for as long as the room runs. What the player does with them is the scene's business.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lk {

// The groups are paired by index; elements of arrObj2 past the length of arrObj1 never change.
class Level024Controller : public Component {
public:
    static constexpr const char* kTypeName = "Level024Controller";
    static void describe(TypeBuilder<Level024Controller>& type);

    std::vector<ObjectRef> arrObj1;
    std::vector<ObjectRef> arrObj2;

    // One change of turn: the group whose turn it is fades to full, the other to half.
    void ChangeColorObj();

    int changes() const { return step; }

protected:
    void start() override;

private:
    int step = 0;
};

}  // namespace lk
