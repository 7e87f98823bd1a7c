// The platform services of one world: preferences store, system services, random numbers.
#pragma once

#include "engine/core/world.h"
#include "engine/platform/preferences_store.h"
#include "engine/platform/random_source.h"
#include "engine/platform/system_services.h"

namespace lk {

// Game code reaches the platform through the world it runs in, so that two worlds in one test
// process keep separate stores. The owner of the services outlives the world.
class Platform final : public WorldService {
public:
    Platform(PreferencesStore& preferences, SystemServices& system, RandomSource& random)
        : preferences_(preferences), system_(system), random_(random) {}

    PreferencesStore& preferences() { return preferences_; }
    SystemServices& system() { return system_; }
    RandomSource& random() { return random_; }

    // The current world's platform; null in a world that has none.
    static Platform* current() {
        World* world = World::current();
        return world ? world->service<Platform>() : nullptr;
    }

private:
    PreferencesStore& preferences_;
    SystemServices& system_;
    RandomSource& random_;
};

}  // namespace lk
