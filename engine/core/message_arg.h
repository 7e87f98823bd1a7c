// The one optional argument of a named message, event delegate or animation event.
#pragma once

#include <string>
#include <variant>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lk {

// Holds one argument of a fixed set of kinds, or none, in a variant. Implicit constructors let a
// plain value be passed directly, and kind() tells which accessor applies. Raw object and
// component pointers are stored as weak references, so an argument kept for later resolves to null
// once its target is destroyed.
enum class ArgKind { None, Vec2, Int, Float, String, Bool, Object, Component };

class MessageArg {
public:
    MessageArg() = default;
    MessageArg(Vec2 v) : value_(v) {}
    MessageArg(int v) : value_(v) {}
    MessageArg(float v) : value_(v) {}
    MessageArg(std::string v) : value_(std::move(v)) {}
    // Without this overload a string literal would become a bool, because the built-in pointer
    // conversion is preferred to the one through std::string.
    MessageArg(const char* v) : value_(std::string(v)) {}
    MessageArg(bool v) : value_(v) {}
    MessageArg(ObjectRef v) : value_(v) {}
    MessageArg(SceneObject* v) : value_(ObjectRef(v)) {}
    MessageArg(ComponentRef v) : value_(v) {}
    MessageArg(Component* v) : value_(ComponentRef(v)) {}

    ArgKind kind() const { return static_cast<ArgKind>(value_.index()); }
    bool empty() const { return kind() == ArgKind::None; }

    // std::get throws std::bad_variant_access when another kind is held, so asFloat on an Int
    // throws rather than converts.
    Vec2 asVec2() const { return std::get<Vec2>(value_); }
    int asInt() const { return std::get<int>(value_); }
    float asFloat() const { return std::get<float>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }
    bool asBool() const { return std::get<bool>(value_); }
    ObjectRef asObject() const { return std::get<ObjectRef>(value_); }
    ComponentRef asComponent() const { return std::get<ComponentRef>(value_); }

    bool operator==(const MessageArg&) const = default;

private:
    // The order matches ArgKind.
    std::variant<std::monostate, Vec2, int, float, std::string, bool, ObjectRef, ComponentRef>
        value_;
};

const char* argKindName(ArgKind kind);

}  // namespace lk
