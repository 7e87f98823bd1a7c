// A scene object: name, tag, layer, active flag, transform, parent and children, components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/message_arg.h"
#include "engine/core/name.h"

namespace lk {

class World;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return *world_; }
    HandleId handle() const { return id_; }
    bool destroyed() const { return destroyed_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // The object's own flag; it is active in the hierarchy when it and every ancestor are.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Transform. Rotations are quaternions; Euler angles are degrees.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat r);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 worldPosition() const { return localToWorld().translation(); }
    void setWorldPosition(Vec3 p);
    Quat worldRotation() const;
    void setWorldRotation(Quat r);
    Vec3 worldEulerAngles() const { return worldRotation().eulerAngles(); }
    // The world scale, ignoring any skew that rotated parents with uneven scale would give.
    Vec3 lossyScale() const;
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverseAffine(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

    // Hierarchy. Children are listed in order; destroyed children drop out at the end of
    // the frame.
    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    const std::vector<SceneObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const {
        return i < children_.size() ? children_[i] : nullptr;
    }
    int siblingIndex() const;
    // Re-parents (null: makes it a root of its scene); with keepWorldPlace the world position,
    // turn and size stay as they are, otherwise the local values do.
    void setParent(SceneObject* parent, bool keepWorldPlace = true);
    bool isDescendantOf(const SceneObject& ancestor) const;
    // A direct child by name, or a path of names joined by '/', active or not.
    SceneObject* findChild(std::string_view path) const;
    // "Room/Drawer/Knob": the names from its root down, to name the object in error lines.
    std::string hierarchyPath() const;
    // The scene or prepared-object file it was read from, as error lines show it: the one set
    // on it or else on its nearest ancestor; empty for an object that code alone made.
    const std::string& sourceFile() const;
    void setSourceFile(std::string file) { sourceFile_ = std::move(file); }

    // Components, in the order they were added.
    const std::vector<Component*>& components() const { return components_; }
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(TypeRegistry::of<T>()));
    }
    Component* addComponent(const TypeInfo& type);
    // The first component of the type (derived classes match), skipping destroyed ones.
    Component* getComponent(const TypeInfo& type) const;
    template <class T>
    T* getComponent() const {
        return static_cast<T*>(getComponent(TypeRegistry::of<T>()));
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        const TypeInfo& type = TypeRegistry::of<T>();
        for (Component* c : components_) {
            if (!c->destroyed() && c->type().isA(type)) found.push_back(static_cast<T*>(c));
        }
        return found;
    }
    // This object and its descendants depth first; inactive ones only when asked.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> all;
        collectInChildren(TypeRegistry::of<T>(), includeInactive, all);
        std::vector<T*> found;
        found.reserve(all.size());
        for (Component* c : all) found.push_back(static_cast<T*>(c));
        return found;
    }
    // This object or its nearest ancestor that has one.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* c = o->getComponent<T>()) return c;
        }
        return nullptr;
    }

    // Delivers a named message: calls the answer named `message` on every enabled component
    // of this object, when it is active, at once and in component order, before returning.
    // The receivers are fixed when the call starts; one destroyed meanwhile is skipped. With
    // requireReceiver, finding none writes an error line.
    void callNamed(Name message, const MessageArg& arg = {}, bool requireReceiver = false);

private:
    friend class World;

    SceneObject(World& world, HandleId id, std::string name);
    void markTransformChanged();
    void collectInChildren(const TypeInfo& type, bool includeInactive,
                           std::vector<Component*>& out) const;

    World* world_;
    HandleId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string sourceFile_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool everActive_ = false;
    bool destroyed_ = false;
    bool kept_ = false;  // Survives scene loads (roots only).

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 localToWorld_;
    mutable bool worldDirty_ = true;

    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<Component*> components_;
};

}  // namespace lk
