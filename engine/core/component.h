// The base of every component: a piece of behaviour or data attached to one scene object.
#pragma once

#include <cassert>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/message_arg.h"
#include "engine/core/name.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"

namespace lk {

class SceneObject;
class World;

class Component {
public:
    static constexpr const char* kTypeName = "Component";
    static void describe(TypeBuilder<Component>& type);

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    World& world() const;
    const TypeInfo& type() const { return *type_; }
    HandleId handle() const { return id_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Marked for destruction (or destroyed with its object).
    bool destroyed() const { return destroyed_; }

    // Calls the answer named `message` on every component of this component's object, at once
    // (a named message; see SceneObject::callNamed).
    void callNamed(Name message, const MessageArg& arg = {}, bool requireReceiver = false);

    // Calls `operation` on this component by name after `delay` seconds of game time.
    void invoke(Name operation, double delay);
    // The same, naming one of this component's own operations by its member function, so the
    // compiler checks it: `invoke(&Lamp::switchOff, 1.5)`. The function must be registered
    // in the class's `describe`; the call runs under the name registered there.
    template <class C, class R>
    void invoke(R (C::*operation)(), double delay) {
        static_assert(std::is_base_of_v<Component, C>);
        Name name = type().methodName(operation);
        assert(!name.empty() && "the operation is not registered in describe");
        invoke(name, delay);
    }
    // Cancels every pending delayed call of this component.
    void cancelInvokes();

    // Starts a frame routine of this component; it runs at once up to its first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

protected:
    // Lifecycle moments, called by the world.
    // When the object first becomes active (inside the call that made or activated it).
    virtual void onCreate() {}
    // Before the component's first frame.
    virtual void start() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    // 2D contacts, with the scene object that carries the other collider.
    virtual void onCollisionBegin(SceneObject& /*other*/) {}
    virtual void onCollisionStay(SceneObject& /*other*/) {}
    virtual void onCollisionEnd(SceneObject& /*other*/) {}
    virtual void onTriggerBegin(SceneObject& /*other*/) {}
    virtual void onTriggerStay(SceneObject& /*other*/) {}
    virtual void onTriggerEnd(SceneObject& /*other*/) {}
    // A pointer went down on this object's collider and was released over it.
    virtual void onColliderClick() {}
    virtual void onDestroy() {}

private:
    friend class World;
    friend class SceneObject;
    friend struct ComponentHooks;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    HandleId id_;
    bool enabled_ = true;
    bool created_ = false;     // onCreate has run.
    bool started_ = false;     // start has run.
    bool enableSent_ = false;  // onEnable was the last of onEnable/onDisable delivered.
    bool destroyed_ = false;
};

// Lets the world's frame steps call the protected lifecycle moments.
struct ComponentHooks {
    static void onCreate(Component& c) { c.onCreate(); }
    static void start(Component& c) { c.start(); }
    static void onEnable(Component& c) { c.onEnable(); }
    static void onDisable(Component& c) { c.onDisable(); }
    static void update(Component& c) { c.update(); }
    static void fixedUpdate(Component& c) { c.fixedUpdate(); }
    static void onCollisionBegin(Component& c, SceneObject& o) { c.onCollisionBegin(o); }
    static void onCollisionStay(Component& c, SceneObject& o) { c.onCollisionStay(o); }
    static void onCollisionEnd(Component& c, SceneObject& o) { c.onCollisionEnd(o); }
    static void onTriggerBegin(Component& c, SceneObject& o) { c.onTriggerBegin(o); }
    static void onTriggerStay(Component& c, SceneObject& o) { c.onTriggerStay(o); }
    static void onTriggerEnd(Component& c, SceneObject& o) { c.onTriggerEnd(o); }
    static void onColliderClick(Component& c) { c.onColliderClick(); }
    static void onDestroy(Component& c) { c.onDestroy(); }
};

}  // namespace lk
