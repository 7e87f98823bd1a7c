// What the engine knows of each component class: its scene-data fields and the operations and
// message answers reachable by name. Each class describes itself next to its definition in a
// static `describe(TypeBuilder<T>&)`; tables are built once, on first use.
#pragma once

#include <cassert>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/message_arg.h"
#include "engine/core/name.h"

namespace lk {

class TypeInfo;
class RefRemap;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Color,
    Color32,
    Object,
    Component,
    Events
};

const char* fieldKindName(FieldKind kind);

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isList = false;
    // For component references: the type the target must be (or derive from).
    const TypeInfo& (*componentType)() = nullptr;
    // For enums: the names a scene file may use, with their values.
    std::vector<std::pair<std::string, int>> enumValues;
    // A reference (or list of references) every scene must set: a scene that leaves it unset
    // does not load, so code past the load can trust it.
    bool required = false;
    // For required object references: the component types the target object must carry.
    std::vector<const TypeInfo& (*)()> requiredComponents;
    // For numbers, vectors and colours: the range every number a file gives must lie in, so
    // code past the load never meets a size that breaks it.
    float lowest = -FLT_MAX;
    float highest = FLT_MAX;
    // For lists: how many elements a file may give; for strings: how many bytes.
    std::size_t fewest = 0;
    std::size_t most = SIZE_MAX;

    // The member inside a component; for a list, the std::vector itself.
    std::function<void*(Component&)> address;
    // List access, for lists only.
    std::function<std::size_t(const void*)> listSize;
    std::function<void(void*, std::size_t)> listResize;
    std::function<void*(void*, std::size_t)> listElement;
    // For references: stores a handle in one element, as the element's own Ref type.
    std::function<void(void* element, HandleId target)> setHandle;
    // For enums: stores a value in one element, as the element's own enum type.
    std::function<void(void* element, int value)> setEnum;
    // Copies the field from one component to another of the same type, remapping references.
    std::function<void(Component& to, Component& from, const RefRemap&)> copy;
};

struct MethodInfo {
    Name name;
    ArgKind param = ArgKind::None;
    const TypeInfo& (*paramComponentType)() = nullptr;
    const TypeInfo* declaredIn = nullptr;
    std::function<void(Component&, const MessageArg&)> call;
    // Whether this answer was registered from the given member function pointer; `member`
    // points at a pointer of the type named by `memberType`.
    const std::type_info* memberType = nullptr;
    std::function<bool(const void* member)> isMember;
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool isA(const TypeInfo& other) const;
    bool canCreate() const { return static_cast<bool>(create_); }
    std::unique_ptr<Component> create() const { return create_(); }

    // Fields of the class and its bases, bases first.
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* findField(std::string_view name) const;
    // The most derived answer for `name`, inherited ones included.
    const MethodInfo* findMethod(Name name) const;
    // The name under which the member function `fn` answers, so code can name its own
    // operations by member pointer; an empty Name when `fn` is not registered.
    template <class M>
    Name methodName(M fn) const {
        static_assert(std::is_member_function_pointer_v<M>);
        return methodNameOf(&fn, typeid(M));
    }
    int startOrder() const { return startOrder_; }
    // How many components of this type (derived ones included) one scene may hold; 0: any.
    int maxPerScene() const { return maxPerScene_; }

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    Name methodNameOf(const void* member, const std::type_info& memberType) const;

    std::string name_;
    const TypeInfo* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<FieldInfo> fields_;
    std::unordered_map<Name, MethodInfo> methods_;
    // The answers by name id, sorted, for a quick scan at every message.
    std::vector<std::pair<std::uint32_t, const MethodInfo*>> methodIndex_;
    int startOrder_ = 0;
    int maxPerScene_ = 0;
};

// Maps references inside a copied subtree to the copies.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual HandleId object(HandleId original) const = 0;
    virtual HandleId component(HandleId original) const = 0;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
const TypeInfo& typeInfoOf();

// The field kind of one element type.
template <class E>
constexpr FieldKind fieldKindOf() {
    if constexpr (std::is_same_v<E, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<E, int>) return FieldKind::Int;
    else if constexpr (std::is_same_v<E, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<E, std::string>) return FieldKind::String;
    else if constexpr (std::is_enum_v<E>) return FieldKind::Enum;
    else if constexpr (std::is_same_v<E, Vec2>) return FieldKind::Vec2;
    else if constexpr (std::is_same_v<E, Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<E, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<E, Color32>) return FieldKind::Color32;
    else if constexpr (std::is_same_v<E, ObjectRef>) return FieldKind::Object;
    else if constexpr (IsRef<E>::value) return FieldKind::Component;
    else if constexpr (std::is_same_v<E, EventList>) return FieldKind::Events;
    else static_assert(sizeof(E) == 0, "unsupported scene-data field type");
}

template <class E>
void copyElement(E& to, const E& from, const RefRemap& remap) {
    if constexpr (std::is_same_v<E, ObjectRef>) {
        to = ObjectRef::fromId(remap.object(from.id()));
    } else if constexpr (IsRef<E>::value) {
        to = E::fromId(remap.component(from.id()));
    } else if constexpr (std::is_same_v<E, EventList>) {
        to = from;
        for (EventCall& call : to.calls()) {
            call.target = ComponentRef::fromId(remap.component(call.target.id()));
            if (call.arg.kind() == ArgKind::Object) {
                call.arg = MessageArg(ObjectRef::fromId(remap.object(call.arg.asObject().id())));
            } else if (call.arg.kind() == ArgKind::Component) {
                call.arg =
                    MessageArg(ComponentRef::fromId(remap.component(call.arg.asComponent().id())));
            }
        }
    } else {
        to = from;
    }
}

// The argument kind of a C++ parameter type, and how to read it from a MessageArg.
template <class P>
struct ParamTraits;
template <>
struct ParamTraits<Vec2> {
    static constexpr ArgKind kind = ArgKind::Vec2;
    static Vec2 read(const MessageArg& a) { return a.asVec2(); }
};
template <>
struct ParamTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int read(const MessageArg& a) { return a.asInt(); }
};
template <>
struct ParamTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float read(const MessageArg& a) {
        return a.kind() == ArgKind::Int ? static_cast<float>(a.asInt()) : a.asFloat();
    }
};
template <>
struct ParamTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool read(const MessageArg& a) { return a.asBool(); }
};
template <>
struct ParamTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& read(const MessageArg& a) { return a.asString(); }
};
template <>
struct ParamTraits<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static SceneObject* read(const MessageArg& a) { return a.asObject().get(); }
};
template <>
struct ParamTraits<ObjectRef> {
    static constexpr ArgKind kind = ArgKind::Object;
    static ObjectRef read(const MessageArg& a) { return a.asObject(); }
};
template <class C>
struct ParamTraits<C*> {
    static_assert(std::is_base_of_v<Component, C>, "unsupported parameter type");
    static constexpr ArgKind kind = ArgKind::Component;
    static C* read(const MessageArg& a) { return static_cast<C*>(a.asComponent().get()); }
};

template <class P>
using ParamOf = ParamTraits<std::remove_cv_t<std::remove_reference_t<P>>>;

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Inherit the fields and answers of a registered base class.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo& b = detail::typeInfoOf<B>();
        info_.base_ = &b;
        info_.fields_ = b.fields_;
        info_.methods_ = b.methods_;
        return *this;
    }

    template <class M>
    TypeBuilder& field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        f.copy = [member](Component& to, Component& from, const RefRemap& remap) {
            copyValue(static_cast<T&>(to).*member, static_cast<T&>(from).*member, remap);
        };
        using Element = typename ElementOf<M>::type;
        f.kind = detail::fieldKindOf<Element>();
        if constexpr (detail::IsRef<Element>::value && !std::is_same_v<Element, ObjectRef>) {
            f.componentType = &detail::typeInfoOf<typename detail::IsRef<Element>::Target>;
        }
        if constexpr (std::is_same_v<Element, ObjectRef> || detail::IsRef<Element>::value) {
            f.setHandle = [](void* element, HandleId target) {
                *static_cast<Element*>(element) = Element::fromId(target);
            };
        }
        if constexpr (std::is_enum_v<Element>) {
            f.setEnum = [](void* element, int value) {
                *static_cast<Element*>(element) = static_cast<Element>(value);
            };
        }
        if constexpr (detail::IsVector<M>::value) {
            f.isList = true;
            f.listSize = [](const void* v) { return static_cast<const M*>(v)->size(); };
            f.listResize = [](void* v, std::size_t n) { static_cast<M*>(v)->resize(n); };
            f.listElement = [](void* v, std::size_t i) -> void* {
                return &(*static_cast<M*>(v))[i];
            };
        }
        addField(std::move(f));
        return *this;
    }

    // An enum field, written in scene files by name or by number.
    template <class E>
    TypeBuilder& field(const char* name, E T::*member,
                       std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int));
        field(name, member);
        FieldInfo& f = info_.fields_[lastField_];
        for (auto& [text, value] : values) f.enumValues.emplace_back(text, static_cast<int>(value));
        return *this;
    }

    template <class R, class C>
    TypeBuilder& method(const char* name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo m = makeMethod(name, ArgKind::None);
        m.call = [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); };
        remember(m, fn);
        addMethod(std::move(m));
        return *this;
    }

    template <class R, class C, class P>
    TypeBuilder& method(const char* name, R (C::*fn)(P)) {
        static_assert(std::is_base_of_v<C, T>);
        using Traits = detail::ParamOf<P>;
        MethodInfo m = makeMethod(name, Traits::kind);
        if constexpr (Traits::kind == ArgKind::Component) {
            using Target = std::remove_pointer_t<std::remove_cv_t<std::remove_reference_t<P>>>;
            m.paramComponentType = &detail::typeInfoOf<Target>;
        }
        m.call = [fn](Component& c, const MessageArg& a) {
            (static_cast<T&>(c).*fn)(Traits::read(a));
        };
        remember(m, fn);
        addMethod(std::move(m));
        return *this;
    }

    // Marks the field just added as a reference every scene must set (for a list: every
    // element, and at least one). An object reference may also name the component types its
    // target must carry: `.field("finish", &T::finish).require<LineEnd>()`.
    template <class... Carried>
    TypeBuilder& require() {
        FieldInfo& f = info_.fields_[lastField_];
        assert(f.kind == FieldKind::Object || f.kind == FieldKind::Component);
        assert(sizeof...(Carried) == 0 || f.kind == FieldKind::Object);
        f.required = true;
        (f.requiredComponents.push_back(&detail::typeInfoOf<Carried>), ...);
        return *this;
    }

    // Limits the numbers a file may give the field just added (each coordinate of a vector,
    // each element of a list).
    TypeBuilder& within(float lowest, float highest) {
        FieldInfo& f = info_.fields_[lastField_];
        assert(f.kind == FieldKind::Float || f.kind == FieldKind::Vec2 ||
               f.kind == FieldKind::Vec3 || f.kind == FieldKind::Color);
        f.lowest = lowest;
        f.highest = highest;
        return *this;
    }

    // Limits the elements of the list (or the bytes of the string) just added.
    TypeBuilder& lengthWithin(std::size_t fewest, std::size_t most) {
        FieldInfo& f = info_.fields_[lastField_];
        assert(f.isList || f.kind == FieldKind::String);
        f.fewest = fewest;
        f.most = most;
        return *this;
    }

    // A scene holding more components of this type is refused when it is read.
    TypeBuilder& maxPerScene(int count) {
        info_.maxPerScene_ = count;
        return *this;
    }

    // Components with a lower start order run their before-first-frame step earlier.
    TypeBuilder& startOrder(int order) {
        info_.startOrder_ = order;
        return *this;
    }

private:
    template <class M>
    struct ElementOf {
        using type = M;
    };
    template <class E>
    struct ElementOf<std::vector<E>> {
        using type = E;
    };

    template <class M>
    static void copyValue(M& to, const M& from, const RefRemap& remap) {
        if constexpr (detail::IsVector<M>::value) {
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i)
                detail::copyElement(to[i], from[i], remap);
        } else {
            detail::copyElement(to, from, remap);
        }
    }

    MethodInfo makeMethod(const char* name, ArgKind param) {
        MethodInfo m;
        m.name = Name(name);
        m.param = param;
        m.declaredIn = &info_;
        return m;
    }

    template <class M>
    static void remember(MethodInfo& m, M fn) {
        m.memberType = &typeid(M);
        m.isMember = [fn](const void* member) { return *static_cast<const M*>(member) == fn; };
    }

    void addField(FieldInfo f) {
        for (std::size_t i = 0; i < info_.fields_.size(); ++i) {
            if (info_.fields_[i].name == f.name) {
                info_.fields_[i] = std::move(f);
                lastField_ = i;
                return;
            }
        }
        info_.fields_.push_back(std::move(f));
        lastField_ = info_.fields_.size() - 1;
    }

    // A derived class's answer replaces the base's answer of the same name.
    void addMethod(MethodInfo m) { info_.methods_[m.name] = std::move(m); }

    TypeInfo& info_;
    std::size_t lastField_ = 0;
};

// Every component type known to the process, by class and by the name scene files use.
// Tables are immutable once built; building is guarded, so any thread may look a type up.
class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& of() {
        // Tables are never freed, so the lookup (a lock and a map) is made once per type.
        static const TypeInfo& table = instance().findOrBuild(typeKey<T>(), [](TypeInfo& info) {
            info.name_ = T::kTypeName;
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                info.create_ = [] { return std::unique_ptr<Component>(new T()); };
            }
            TypeBuilder<T> builder(info);
            T::describe(builder);
        });
        return table;
    }

    // Registers T so that scene files can name it; returns its table.
    template <class T>
    static const TypeInfo& add() {
        return of<T>();
    }

    static const TypeInfo* findByName(std::string_view name);

private:
    template <class T>
    static const void* typeKey() {
        static const char key = 0;
        return &key;
    }

    static TypeRegistry& instance();
    const TypeInfo& findOrBuild(const void* key, void (*build)(TypeInfo&));

    struct Impl;
    Impl* impl_ = nullptr;
};

namespace detail {
template <class T>
const TypeInfo& typeInfoOf() {
    return TypeRegistry::of<T>();
}
}  // namespace detail

}  // namespace lk
