// Small components for the core tests: each writes what happens to it into the journal.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "tests/engine/core/world_fixture.h"

namespace lk::testing {

// Provides components that append "object.event" lines to the shared journal, so that tests can
// compare whole sequences of events. Each class lists its callable operations by name in describe,
// and named messages, delayed calls and event lists find them through that table. All notes pass
// through this function, which puts the owning object's name in front.
inline void note(const Component& c, const std::string& what) {
    journal().push_back(c.object().name() + "." + what);
}

// Writes a line for each lifecycle moment as well as for each named call, so tests usually clear
// the journal after adding one.
class Recorder : public Component {
public:
    static constexpr const char* kTypeName = "Recorder";
    static void describe(TypeBuilder<Recorder>& type) {
        type.base<Component>()
            .field("target", &Recorder::target)
            .field("partner", &Recorder::partner)
            .field("events", &Recorder::events)
            .method("Ping", &Recorder::Ping)
            .method("Touch", &Recorder::Touch)
            .method("Count", &Recorder::Count)
            .method("Hide", &Recorder::Hide);
    }

    ObjectRef target;
    Ref<Recorder> partner;
    EventList events;
    std::string lastArg;

    void Ping() { note(*this, "Ping"); }
    void Touch(Vec2 p) {
        // std::to_string would print a float as 3.000000; the cast gives "3" and so "Touch(3,4)",
        // dropping any fraction.
        note(*this, "Touch(" + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)) + ")");
    }
    void Count(int n) { note(*this, "Count(" + std::to_string(n) + ")"); }
    void Hide() {
        // Noted before the object is switched off, because setActive runs onDisable at once and
        // that line has to come second.
        note(*this, "Hide");
        object().setActive(false);
    }

protected:
    void onCreate() override { note(*this, "onCreate"); }
    void start() override { note(*this, "start"); }
    void onEnable() override { note(*this, "onEnable"); }
    void onDisable() override { note(*this, "onDisable"); }
    void update() override { note(*this, "update"); }
    void onDestroy() override { note(*this, "onDestroy"); }
};

// Answers "Ping" itself and so replaces the base's answer; inherits "Touch".
class LoudRecorder : public Recorder {
public:
    static constexpr const char* kTypeName = "LoudRecorder";
    static void describe(TypeBuilder<LoudRecorder>& type) {
        // Registering the same name again replaces the inherited entry, while the base's other
        // entries stay.
        type.base<Recorder>().method("Ping", &LoudRecorder::Ping);
    }
    // Recorder::Ping is not virtual, so the replacement works through the registered name; a
    // direct call through a Recorder pointer would still write "Ping".
    void Ping() { note(*this, "LoudPing"); }
};

// Only answers messages; no lifecycle notes, to keep journals short.
class Listener : public Component {
public:
    static constexpr const char* kTypeName = "Listener";
    static void describe(TypeBuilder<Listener>& type) {
        type.base<Component>()
            .method("Ping", &Listener::Ping)
            .method("Later", &Listener::Later)
            .method("CancelAll", &Listener::CancelAll);
    }
    void Ping() { note(*this, "Ping"); }
    // The frame number lets a test check exactly when a delayed call ran.
    void Later() { note(*this, "Later@" + std::to_string(world().time().frameCount())); }
    void CancelAll() {
        note(*this, "CancelAll");
        // Drops this component's pending delayed calls, even those due in the same frame that have
        // not run yet; other components keep theirs.
        cancelInvokes();
    }
};

}  // namespace lk::testing
