// The game's process-wide static values (the desktop flags, the current level id, the target
// platform), kept per world so that two runtimes in one test process do not share them.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace lk {

// The storage behind the statics of Const, Constants and ExtraManager. Made on first use in
// the current world with the values a headless run has; the desktop game and tests override
// them before the first scene.
class CoreStatics final : public WorldService {
public:
    // True selects mouse mode in the touch engine and arrow keys in the accelerometer listener.
    // Mouse mode is off in every build (the desktop mouse arrives as finger 0); only tests turn
    // it on, to cover it.
    bool extraManagerIsDesktop = false;
    // True in the desktop game, false headless.
    bool constIsDesktop = false;
    int levelID = 1;
    std::string targetPlatform = "android";

    // The statics of World::current(), made there on first use. There is always a current
    // world while game code runs.
    static CoreStatics& current();
    static CoreStatics& of(World& world);
};

// A component class that only carries the static flag read by the skip-level rule.
class Const : public Component {
public:
    static constexpr const char* kTypeName = "Const";
    static void describe(TypeBuilder<Const>& type);

    // True for the desktop players, false elsewhere.
    static bool isDesktop() { return CoreStatics::current().constIsDesktop; }
    // For the desktop game's start-up and for tests.
    static void setIsDesktop(bool value) { CoreStatics::current().constIsDesktop = value; }
};

// Plain holder of static values.
class Constants {
public:
    // Written when a level starts.
    static int& levelID() { return CoreStatics::current().levelID; }
    static std::string& targetPlatform() { return CoreStatics::current().targetPlatform; }
};

}  // namespace lk
