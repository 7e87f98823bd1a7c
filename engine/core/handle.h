// Weak handles to scene objects and components: index plus generation, empty once the target
// is destroyed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace lk {

class SceneObject;
class Component;

struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 means empty; generations are unique in the process.

    bool empty() const { return generation == 0; }
    bool operator==(const HandleId&) const = default;
};

namespace detail {
// Resolve in the current world; null when the target is destroyed or belongs to another world.
SceneObject* resolveObject(HandleId id);
Component* resolveComponent(HandleId id);
HandleId idOf(const SceneObject* object);
HandleId idOf(const Component* component);
}  // namespace detail

// A weak reference to a scene object (T = SceneObject) or to a component of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? detail::idOf(target) : HandleId{}) {}
    // From a reference to a derived component type.
    template <class U>
    requires(!std::is_same_v<T, SceneObject> && !std::is_same_v<U, SceneObject> &&
             !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : id_(other.id()) {
        static_assert(std::is_base_of_v<T, U>);
    }

    T* get() const {
        if (id_.empty()) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return detail::resolveObject(id_);
        } else {
            return static_cast<T*>(detail::resolveComponent(id_));
        }
    }
    // For a reference known to be set, such as a required one after the scene load: an empty
    // or destroyed target here is a broken invariant and stops the program.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) std::abort();
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Set, even if the target has since been destroyed.
    bool assigned() const { return !id_.empty(); }

    HandleId id() const { return id_; }
    static Ref fromId(HandleId id) {
        Ref r;
        r.id_ = id;
        return r;
    }
    void reset() { id_ = {}; }

    bool operator==(const Ref& o) const { return id_ == o.id_; }

private:
    HandleId id_;
};

using ObjectRef = Ref<SceneObject>;
using ComponentRef = Ref<Component>;

}  // namespace lk
