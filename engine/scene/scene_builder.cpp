// Makes the objects of a prepared description in a world and fills their fields.
#include <cstring>

#include "engine/core/log.h"
#include "engine/scene/scene_library.h"

namespace lk {

namespace {

struct Made {
    std::vector<SceneObject*> objects;
    std::vector<std::vector<Component*>> components;

    SceneObject* object(ObjectLink link) const {
        return link.object < 0 ? nullptr : objects[static_cast<std::size_t>(link.object)];
    }
    Component* component(ComponentLink link) const {
        if (link.object < 0) return nullptr;
        return components[static_cast<std::size_t>(link.object)]
                         [static_cast<std::size_t>(link.component)];
    }
};

MessageArg makeArg(const PreparedArg& arg, const Made& made) {
    switch (arg.index()) {
        case 1:
            return MessageArg(std::get<Vec2>(arg));
        case 2:
            return MessageArg(std::get<int>(arg));
        case 3:
            return MessageArg(std::get<float>(arg));
        case 4:
            return MessageArg(std::get<std::string>(arg));
        case 5:
            return MessageArg(std::get<bool>(arg));
        case 6:
            return MessageArg(ObjectRef(made.object(std::get<ObjectLink>(arg))));
        case 7:
            return MessageArg(ComponentRef(made.component(std::get<ComponentLink>(arg))));
        default:
            return {};
    }
}

// Writes one value into the member `to` of the field's own C++ type. References are stored
// as the bare handle every Ref<T> consists of.
void store(const FieldInfo& field, void* to, const FieldValue& value, const Made& made) {
    static_assert(sizeof(ComponentRef) == sizeof(HandleId) &&
                  sizeof(ObjectRef) == sizeof(HandleId));
    switch (field.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(to) = std::get<bool>(value);
            break;
        case FieldKind::Int:
            *static_cast<int*>(to) = std::get<int>(value);
            break;
        case FieldKind::Float:
            *static_cast<float*>(to) = std::get<float>(value);
            break;
        case FieldKind::String:
            *static_cast<std::string*>(to) = std::get<std::string>(value);
            break;
        case FieldKind::Enum: {
            int v = std::get<int>(value);
            std::memcpy(to, &v, sizeof v);
            break;
        }
        case FieldKind::Vec2:
            *static_cast<Vec2*>(to) = std::get<Vec2>(value);
            break;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(to) = std::get<Vec3>(value);
            break;
        case FieldKind::Color:
            *static_cast<Color*>(to) = std::get<Color>(value);
            break;
        case FieldKind::Color32:
            *static_cast<Color32*>(to) = std::get<Color32>(value);
            break;
        case FieldKind::Object: {
            SceneObject* target = made.object(std::get<ObjectLink>(value));
            HandleId id = target ? target->handle() : HandleId{};
            std::memcpy(to, &id, sizeof id);
            break;
        }
        case FieldKind::Component: {
            Component* target = made.component(std::get<ComponentLink>(value));
            HandleId id = target ? target->handle() : HandleId{};
            std::memcpy(to, &id, sizeof id);
            break;
        }
        case FieldKind::Events: {
            auto& list = *static_cast<EventList*>(to);
            list.clear();
            for (const PreparedCall& call : std::get<std::vector<PreparedCall>>(value)) {
                list.add(ComponentRef(made.component(call.target)), call.method,
                         makeArg(call.arg, made));
            }
            break;
        }
    }
}

}  // namespace

std::vector<SceneObject*> SceneLibrary::build(World& world, const PreparedScene& scene,
                                              SceneObject* parent) {
    world.beginActivationBatch();
    Made made;
    made.objects.reserve(scene.objects.size());
    made.components.resize(scene.objects.size());
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const PreparedObject& d = scene.objects[i];
        SceneObject* into =
            d.parent < 0 ? parent : made.objects[static_cast<std::size_t>(d.parent)];
        SceneObject& o = world.createObject(d.name, into);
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
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const auto& descs = scene.objects[i].components;
        for (std::size_t k = 0; k < descs.size(); ++k) {
            Component& c = *made.components[i][k];
            for (const FieldSetting& s : descs[k].fields) {
                void* member = s.field->address(c);
                if (!s.field->isList) {
                    store(*s.field, member, s.values.front(), made);
                    continue;
                }
                s.field->listResize(member, s.values.size());
                for (std::size_t e = 0; e < s.values.size(); ++e) {
                    store(*s.field, s.field->listElement(member, e), s.values[e], made);
                }
            }
            if (!descs[k].enabled) c.setEnabled(false);
        }
    }
    world.endActivationBatch();
    return made.objects;
}

}  // namespace lk
