// Registration and wiring of the whole game, in one place.
#include "game/setup/install_game.h"

#include "game/ads/ads_components.h"
#include "game/ads/ads_setup.h"
#include "game/anim/anim_components.h"
#include "game/audio/audio_components.h"
#include "game/audio/audio_manager.h"
#include "game/core/core_components.h"
#include "game/flow/flow_components.h"
#include "game/hints/hints_components.h"
#include "game/items/items_components.h"
#include "game/levels/levels_components.h"
#include "game/menus/menus_components.h"
#include "game/puzzles/puzzles_components.h"

namespace lk {
namespace {

void registerGameComponents() {
    registerCoreComponents();
    registerAdsComponents();
    registerHintsComponents();
    registerGameAudioComponents();
    registerItemsComponents();
    registerFlowComponents();
    registerPuzzlesComponents();
    registerGameAnimComponents();
    registerMenusComponents();
    registerLevelsComponents();
}

}  // namespace

void installGame(World& world) {
    registerGameComponents();
    // The ads manager's side of the door, the help panel and the pause menu.
    installAds(world);
    // The audio manager's side of the level flow.
    installMusic(world);
}

}  // namespace lk
