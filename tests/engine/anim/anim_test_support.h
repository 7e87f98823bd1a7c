// A running engine with the animation step, a scratch asset folder and a component that
// notes the animation events it receives.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace lk::test {

// Receives animation events and writes them down in arrival order.
class EventNotes : public Component {
public:
    static constexpr const char* kTypeName = "EventNotes";
    // Events look methods up by the names registered here, so these strings must match the
    // "method" values in a clip's JSON.
    static void describe(TypeBuilder<EventNotes>& type) {
        type.base<Component>()
            .method("ping", &EventNotes::ping)
            .method("count", &EventNotes::count);
    }
    std::vector<std::string> notes;
    void ping() { notes.push_back("ping"); }
    void count(int n) { notes.push_back("count " + std::to_string(n)); }
};

class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() {
        // The process id keeps test programs that run side by side apart; the counter does the
        // same for fixtures within one process.
        static std::atomic<int> sequence{0};
        assetRoot_ =
            std::filesystem::temp_directory_path() /
            ("latchkey-anim-" + std::to_string(::getpid()) + "-" + std::to_string(sequence++));
        std::filesystem::create_directories(assetRoot_ / "animations");
        system_ = &engine_.add(std::make_unique<AnimationSystem>(assetRoot_.string()));
        engine_.world().makeCurrent();
        // Lets a test count errors and search the log without finding lines left by an earlier
        // test.
        log::clear();
    }
    ~AnimFixture() override {
        std::error_code ignored;
        // The error_code overload does not throw, which matters in a destructor; a folder that
        // cannot be removed is left behind.
        std::filesystem::remove_all(assetRoot_, ignored);
    }

    World& world() { return engine_.world(); }

    // A name may hold a subfolder, as in "ui/lamp", so the parent is created first. The temporary
    // stream closes at the end of its statement, so the file is complete on return.
    void writeController(const std::string& name, const std::string& json) {
        std::filesystem::path file = assetRoot_ / "animations" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    void frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) engine_.frame(seconds);
    }

    Engine engine_;
    std::filesystem::path assetRoot_;
    // Owned by engine_.
    AnimationSystem* system_ = nullptr;
};

}  // namespace lk::test
