// Makes the objects of a prepared description in a world and fills their fields.
#include <type_traits>
#include <variant>

#include "engine/core/log.h"
#include "engine/scene/scene_library.h"

namespace lk {

namespace {

// Builds live objects from a prepared description in two passes. The first creates each object
// with its components and records them in Made under the same indices the description uses; the
// second writes the field values, turning each link into a handle through Made. store() picks the
// way to write a value from the type the variant holds, and makeArg() does the same for the
// arguments of stored calls. Both passes run between the world's beginActivationBatch and
// endActivationBatch, and the created objects are returned in description order.
struct Made {
    std::vector<SceneObject*> objects;
    std::vector<std::vector<Component*>> components;

    SceneObject* object(ObjectLink link) const {
        return link.object < 0 ? nullptr : objects[static_cast<std::size_t>(link.object)];
    }
    Component* component(ComponentLink link) const {
        // Only the object index marks "none"; when it is set, the component index must be valid
        // too.
        if (link.object < 0) return nullptr;
        return components[static_cast<std::size_t>(link.object)]
                         [static_cast<std::size_t>(link.component)];
    }
};

MessageArg makeArg(const PreparedArg& arg, const Made& made) {
    return std::visit(
        [&made](const auto& value) -> MessageArg {
            using V = std::decay_t<decltype(value)>;
            // No stored argument becomes a default MessageArg, links are looked up and wrapped as
            // references, and the plain values pass through unchanged.
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, ObjectLink>) {
                return MessageArg(ObjectRef(made.object(value)));
            } else if constexpr (std::is_same_v<V, ComponentLink>) {
                return MessageArg(ComponentRef(made.component(value)));
            } else {
                return MessageArg(value);
            }
        },
        arg);
}

HandleId handleOf(const SceneObject* target) {
    // A link to nothing yields a default HandleId, so the field is still written.
    return target ? target->handle() : HandleId{};
}
HandleId handleOf(const Component* target) {
    return target ? target->handle() : HandleId{};
}

// Writes one value into the member `to`, of the field's own C++ type. The reader already
// checked that the value's kind is the field's, so each kind meets its own alternative.
void store(const FieldInfo& field, void* to, const FieldValue& value, const Made& made) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, ObjectLink>) {
                field.setHandle(to, handleOf(made.object(v)));
            } else if constexpr (std::is_same_v<V, ComponentLink>) {
                field.setHandle(to, handleOf(made.component(v)));
            } else if constexpr (std::is_same_v<V, std::vector<PreparedCall>>) {
                auto& list = *static_cast<EventList*>(to);
                // Calls the list already held are removed, leaving just those of the description.
                list.clear();
                for (const PreparedCall& call : v) {
                    list.add(ComponentRef(made.component(call.target)), call.method,
                             makeArg(call.arg, made));
                }
            } else if constexpr (std::is_same_v<V, int>) {
                // Enums are stored as int too, but the member has its own enum type, so it is set
                // through setEnum and not through an int pointer.
                if (field.kind == FieldKind::Enum) {
                    field.setEnum(to, v);
                } else {
                    *static_cast<int*>(to) = v;
                }
            } else {
                *static_cast<V*>(to) = v;
            }
        },
        value);
}

}  // namespace

std::vector<SceneObject*> SceneLibrary::build(World& world, const PreparedScene& scene,
                                              SceneObject* parent) {
    world.beginActivationBatch();
    Made made;
    made.objects.reserve(scene.objects.size());
    // Sized up front because the loop indexes components[i] directly, while objects grows by
    // push_back.
    made.components.resize(scene.objects.size());
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const PreparedObject& d = scene.objects[i];
        // A parent's index is lower than its child's, so it has already been created. Objects
        // without one go under the caller's parent, which may be null.
        SceneObject* into =
            d.parent < 0 ? parent : made.objects[static_cast<std::size_t>(d.parent)];
        SceneObject& o = world.createObject(d.name, into);
        // Its children find the file through it.
        if (d.parent < 0) o.setSourceFile(scene.file);
        o.setTag(d.tag);
        o.setLayer(d.layer);
        o.setLocalPosition(d.position);
        o.setLocalEulerAngles(d.rotation);
        o.setLocalScale(d.scale);
        o.setActive(d.active);
        for (const PreparedComponent& c : d.components) {
            made.components[i].push_back(o.addComponent(*c.type));
        }
        made.objects.push_back(&o);
    }
    // Fields wait until everything exists, because a link may point forward: object 0 can refer to
    // a component of object 5.
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const auto& descs = scene.objects[i].components;
        for (std::size_t k = 0; k < descs.size(); ++k) {
            Component& c = *made.components[i][k];
            for (const FieldSetting& s : descs[k].fields) {
                void* member = s.field->address(c);
                if (!s.field->isList) {
                    // front() needs the one value that a field which is not a list must have.
                    store(*s.field, member, s.values.front(), made);
                    continue;
                }
                // Resized before element addresses are taken, since growing a list can move its
                // elements.
                s.field->listResize(member, s.values.size());
                for (std::size_t e = 0; e < s.values.size(); ++e) {
                    store(*s.field, s.field->listElement(member, e), s.values[e], made);
                }
            }
            // Components are disabled only after their fields are written; enabled ones are left
            // as addComponent made them.
            if (!descs[k].enabled) c.setEnabled(false);
        }
    }
    world.endActivationBatch();
    return made.objects;
}

}  // namespace lk
