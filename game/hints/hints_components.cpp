// The registration list of the help and start-hint panels.
#include "game/hints/hints_components.h"

#include "engine/core/type_info.h"
#include "game/hints/help_phone_tilt.h"
#include "game/hints/hint_to_start_level.h"
#include "game/hints/interface_text.h"
#include "game/hints/levels_help.h"
#include "game/hints/text_language.h"

namespace lk {

void registerHintsComponents() {
    TypeRegistry::add<LevelsHelp>();
    TypeRegistry::add<HintToStartLevel>();
    TypeRegistry::add<HelpPhoneTilt>();
    TypeRegistry::add<InterfaceText>();
    TypeRegistry::add<TextLanguage>();
}

}  // namespace lk
