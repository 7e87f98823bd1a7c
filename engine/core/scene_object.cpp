// Scene objects: transform, hierarchy, components and named messages.
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/dispatch.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace lk {

// Keeps a tree of objects whose world placement is computed lazily: the transform setters store
// local values and mark the subtree dirty, and localToWorld() rebuilds matrices up the parent
// chain when one is read. Parent and child links are plain pointers, so setParent updates both
// ends together with the world's list of roots. Changes of activity are passed to the world. A
// named message goes through each component's type table to find its receivers, which are then
// called in order.
SceneObject::SceneObject(World& world, HandleId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    world_->refreshActivity(*this);
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markTransformChanged();
}

// Normalizing here lets callers pass a product of quaternions, as setWorldRotation does, without
// length errors building up in the stored value.
void SceneObject::setLocalRotation(Quat r) {
    localRotation_ = r.normalized();
    markTransformChanged();
}

void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    markTransformChanged();
}

void SceneObject::markTransformChanged() {
    // A clean object has clean ancestors, so below a dirty object everything is dirty.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (SceneObject* c : children_) c->markTransformChanged();
}

const Mat4& SceneObject::localToWorld() const {
    if (worldDirty_) {
        Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        // The recursive call cleans every ancestor before this object, which is what lets
        // markTransformChanged stop at an object that is already dirty.
        localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return localToWorld_;
}

// With an unrotated, unscaled parent at (10, 0, 0), the world point (12, 0, 0) is stored as the
// local position (2, 0, 0).
void SceneObject::setWorldPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(p) : p);
}

Quat SceneObject::worldRotation() const {
    return parent_ ? (parent_->worldRotation() * localRotation_).normalized() : localRotation_;
}

// The parent's turn is applied again on reading, so its inverse is put in front here: parent *
// (inverse(parent) * r) gives r.
void SceneObject::setWorldRotation(Quat r) {
    setLocalRotation(parent_ ? parent_->worldRotation().inverse() * r : r);
}

Vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->sceneRoots();
    auto found = std::find(list.begin(), list.end(), this);
    return found == list.end() ? 0 : static_cast<int>(found - list.begin());
}

// The walk starts at the parent, so an object is not its own descendant; setParent therefore tests
// for itself separately.
bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlace) {
    if (parent == parent_ || destroyed_) return;
    // A cycle would make the walks up the parent chain, such as root() and hierarchyPath(), run
    // forever.
    if (parent == this || (parent && parent->isDescendantOf(*this))) {
        log::error("Cannot make \"" + name_ + "\" a child of its own descendant \"" +
                   parent->name() + "\"");
        return;
    }
    // Read before the links change, because afterwards these calls would measure against the new
    // parent.
    Vec3 worldPos = worldPosition();
    Quat worldRot = worldRotation();
    Vec3 worldScale = lossyScale();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        world_->removeRoot(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        kept_ = false;
    } else {
        world_->addRoot(*this);
    }

    if (keepWorldPlace) {
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3. A parent axis
            // flattened to about zero cannot be divided out, so the world value is kept instead of
            // an infinity.
            auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
            localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                           safeDiv(worldScale.z, ps.z)};
            localRotation_ = (parent_->worldRotation().inverse() * worldRot).normalized();
            localPosition_ = parent_->worldToLocal().transformPoint(worldPos);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values are kept, since the same values under another parent give
    // another world matrix.
    markTransformChanged();
    world_->refreshActivity(*this);
}

// For "Door/Knob" the first round finds "Door" and the second "Knob" below it. The first living
// child with a matching name is taken without backtracking, so a later sibling of the same name is
// not tried. An empty path returns this object.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* c : at->children_) {
            if (!c->destroyed_ && c->name_ == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::hierarchyPath() const {
    std::string path = name_;
    for (const SceneObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

const std::string& SceneObject::sourceFile() const {
    const SceneObject* at = this;
    while (at->sourceFile_.empty() && at->parent_) at = at->parent_;
    return at->sourceFile_;
}

// Null means either a destroyed object, which is silent, or a type without a factory, which is
// logged.
Component* SceneObject::addComponent(const TypeInfo& type) {
    if (destroyed_) return nullptr;
    if (!type.canCreate()) {
        log::error("Component type " + type.name() + " cannot be added: it is abstract");
        return nullptr;
    }
    return &world_->attachComponent(*this, type.create(), type);
}

Component* SceneObject::getComponent(const TypeInfo& type) const {
    for (Component* c : components_) {
        if (!c->destroyed() && c->type().isA(type)) return c;
    }
    return nullptr;
}

// The activity test runs at each level, so an inactive child cuts off its whole subtree. Results
// are appended to out, an object's own components before those of its children.
void SceneObject::collectInChildren(const TypeInfo& type, bool includeInactive,
                                    std::vector<Component*>& out) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
    for (Component* c : components_) {
        if (!c->destroyed() && c->type().isA(type)) out.push_back(c);
    }
    for (const SceneObject* child : children_) child->collectInChildren(type, includeInactive, out);
}

void SceneObject::callNamed(Name message, const MessageArg& arg, bool requireReceiver) {
    // Inactive or destroyed objects hear nothing, and that is no error even when a receiver
    // is required: the message was not undeliverable, only unheard.
    if (destroyed_ || !activeInHierarchy_) return;
    // Components are freed only at the frame's destruction step, never during a send, so
    // plain pointers are safe here; one destroyed meanwhile is skipped by its flag.
    struct Receiver {
        Component* component;
        const MethodInfo* method;
    };
    // Most objects carry a handful of components: keep the receivers off the heap.
    constexpr std::size_t kInline = 8;
    Receiver inlineReceivers[kInline];
    std::vector<Receiver> moreReceivers;
    std::size_t count = 0;
    // Receivers are gathered before the first call because a handler may add components, which
    // could reallocate components_ during the loop. A component added that way does not hear this
    // message.
    for (Component* c : components_) {
        if (c->destroyed() || !c->enabled()) continue;
        const MethodInfo* m = c->type().findMethod(message);
        if (!m) continue;
        if (count < kInline) {
            inlineReceivers[count] = {c, m};
        } else {
            moreReceivers.push_back({c, m});
        }
        ++count;
    }
    if (count == 0) {
        if (requireReceiver) {
            log::error("Message \"" + message.str() + "\" has no receiver on \"" + name_ + "\"");
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The overflow list starts at receiver 8, so receiver 9 is moreReceivers[1].
        const Receiver& r = i < kInline ? inlineReceivers[i] : moreReceivers[i - kInline];
        // Only destruction is checked again: a component disabled by an earlier receiver of the
        // same message is still called.
        if (!r.component->destroyed()) callMethod(*r.component, *r.method, arg, CallKind::Message);
    }
}

}  // namespace lk
