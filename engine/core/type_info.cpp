// The process-wide table of component types.
#include "engine/core/type_info.h"

#include <algorithm>
#include <mutex>

#include "engine/core/component.h"

namespace lk {

// Builds one table per component class on first request, then answers lookups by class key or type
// name and, inside a table, by field name, message name or member pointer. findOrBuild runs the
// class's description under the registry lock and then sorts the index that findMethod searches.
// The kind functions turn enum values into phrases with their article, ready to be placed in a
// sentence.
const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "a boolean";
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a string";
        case FieldKind::Enum:
            return "an enum name or integer";
        case FieldKind::Vec2:
            return "a 2D vector [x, y]";
        case FieldKind::Vec3:
            return "a 3D vector [x, y, z]";
        case FieldKind::Color:
            return "a colour [r, g, b, a]";
        case FieldKind::Color32:
            return "a byte colour [r, g, b, a]";
        case FieldKind::Object:
            return "an object reference";
        case FieldKind::Component:
            return "a component reference";
        case FieldKind::Events:
            return "a list of event delegates";
    }
    return "a value";
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Vec2:
            return "a 2D vector";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
        case ArgKind::Bool:
            return "a boolean";
        case ArgKind::Object:
            return "a scene object";
        case ArgKind::Component:
            return "a component";
    }
    return "an argument";
}

// Comparing addresses is enough because the registry holds one table per class. A type counts as
// being itself.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        if (t == &other) return true;
    }
    return false;
}

const FieldInfo* TypeInfo::findField(std::string_view name) const {
    for (const FieldInfo& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// lower_bound gives the first id not below the wanted one, so equality is still tested: with ids
// 3, 7 and 9, looking for 5 lands on 7 and returns null.
const MethodInfo* TypeInfo::findMethod(Name name) const {
    auto found = std::lower_bound(methodIndex_.begin(), methodIndex_.end(), name.id(),
                                  [](const std::pair<std::uint32_t, const MethodInfo*>& e,
                                     std::uint32_t id) { return e.first < id; });
    return found != methodIndex_.end() && found->first == name.id() ? found->second : nullptr;
}

Name TypeInfo::methodNameOf(const void* member, const std::type_info& memberType) const {
    for (const auto& [name, method] : methods_) {
        // The type comparison must come first, since isMember reads the pointer as the registered
        // type.
        if (method.memberType && *method.memberType == memberType && method.isMember(member)) {
            return name;
        }
    }
    return {};
}

struct TypeRegistry::Impl {
    // Recursive: building a type builds its base first.
    std::recursive_mutex mutex;
    std::unordered_map<const void*, std::unique_ptr<TypeInfo>> byKey;
    std::unordered_map<std::string, const TypeInfo*> byName;
};

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    static Impl impl;
    registry.impl_ = &impl;
    return registry;
}

const TypeInfo& TypeRegistry::findOrBuild(const void* key, void (*build)(TypeInfo&)) {
    // Held through the whole build, so a second thread asking for the same class waits and then
    // finds the finished table.
    std::lock_guard lock(impl_->mutex);
    auto found = impl_->byKey.find(key);
    if (found != impl_->byKey.end()) return *found->second;
    auto info = std::make_unique<TypeInfo>();
    build(*info);
    // Indexed only after the description has run, when overrides have replaced inherited answers.
    // The pointers stay good because unordered_map does not move its elements when it grows.
    for (const auto& [name, method] : info->methods_)
        info->methodIndex_.emplace_back(name.id(), &method);
    std::sort(info->methodIndex_.begin(), info->methodIndex_.end());
    const TypeInfo& built = *info;
    // emplace keeps an existing entry, so if two classes share a name, the one built first is
    // found by it.
    impl_->byName.emplace(built.name(), &built);
    impl_->byKey.emplace(key, std::move(info));
    return built;
}

// Finds only types whose tables are already built; it never builds one, so a class must be
// registered before a file names it.
const TypeInfo* TypeRegistry::findByName(std::string_view name) {
    TypeRegistry& r = instance();
    std::lock_guard lock(r.impl_->mutex);
    auto found = r.impl_->byName.find(std::string(name));
    return found == r.impl_->byName.end() ? nullptr : found->second;
}

}  // namespace lk
