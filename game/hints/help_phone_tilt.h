// A hint picture that the scene shows and hides.
#pragma once

#include "engine/core/component.h"

namespace lk {

class HelpPhoneTilt : public Component {
public:
    static constexpr const char* kTypeName = "HelpPhoneTilt";
    static void describe(TypeBuilder<HelpPhoneTilt>& type);

    void show();
    void hide();
};

}  // namespace lk
