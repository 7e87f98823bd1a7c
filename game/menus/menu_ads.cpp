// The per-world holder of the menus' ads partner.
#include "game/menus/menu_ads.h"

namespace lk {

MenuPartners& MenuPartners::of(World& world) {
    if (MenuPartners* existing = world.service<MenuPartners>()) return *existing;
    return world.setService(std::make_unique<MenuPartners>());
}

}  // namespace lk
