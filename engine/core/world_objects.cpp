// The world's object operations: copying, destroying, finding and changing scenes.
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"

namespace lk {
namespace {

// Copies subtrees of scene objects, destroys objects and components, searches the scene and
// switches scenes. Destruction has two stages: destroy() only marks and queues, and
// runDestruction() later calls the handlers, unlinks and frees, so pointers stay usable in
// between. Copying first builds the whole subtree while recording which copy stands for which
// original, then copies fields through that record, so references inside the subtree lead to the
// copies and those leading outside stay as they are. A scene change waits as a request until
// applySceneChange() destroys the old scene's roots and builds the new scene.
struct CopyMap : RefRemap {
    std::unordered_map<std::uint32_t, HandleId> objects;     // by original generation
    std::unordered_map<std::uint32_t, HandleId> components;  // by original generation

    HandleId object(HandleId original) const override {
        auto found = objects.find(original.generation);
        return found == objects.end() ? original : found->second;
    }
    HandleId component(HandleId original) const override {
        auto found = components.find(original.generation);
        return found == components.end() ? original : found->second;
    }
};

}  // namespace

SceneObject& World::copyObject(SceneObject& source, SceneObject* parent, bool keepWorldPlace) {
    beginActivationBatch();
    CopyMap map;
    std::vector<std::pair<Component*, Component*>> componentPairs;

    // Inside the batch the copies wake only at the end, once every field and reference of
    // the subtree is in place.
    std::function<SceneObject&(SceneObject&, SceneObject*)> clone =
        [&](SceneObject& from, SceneObject* into) -> SceneObject& {
        SceneObject& to = makeObject(from.name(), into);
        to.activeSelf_ = from.activeSelf_;
        to.tag_ = from.tag_;
        to.layer_ = from.layer_;
        to.localPosition_ = from.localPosition_;
        to.localRotation_ = from.localRotation_;
        to.localScale_ = from.localScale_;
        map.objects[from.handle().generation] = to.handle();
        for (Component* c : from.components()) {
            // A component skipped here gets no entry in the map, so a copied reference to it still
            // leads to the original.
            if (c->destroyed() || !c->type().canCreate()) continue;
            Component& copy = attachComponent(to, c->type().create(), c->type());
            copy.enabled_ = c->enabled_;
            map.components[c->handle().generation] = copy.handle();
            componentPairs.emplace_back(&copy, c);
        }
        for (SceneObject* child : from.children()) {
            if (!child->destroyed()) clone(*child, &to);
        }
        return to;
    };

    // Cloned without a parent and attached last. If parent were source itself, the new copy would
    // already be among the children that clone() walks, and it would go on copying its own copies.
    SceneObject& root = clone(source, nullptr);
    // A copy comes from the same file as its source, wherever it is put.
    root.sourceFile_ = source.sourceFile();
    // Fields wait until every copy is in the map, because a component may refer to one in a child
    // that is cloned later.
    for (auto& [to, from] : componentPairs) {
        for (const FieldInfo& f : to->type().fields()) f.copy(*to, *from, map);
    }
    // The root has no parent yet, so its local values are world values. A source at local x 2
    // under an unrotated, unscaled parent at x 10 gives the root x 12; without keepWorldPlace it
    // keeps 2, which then counts from the new parent.
    if (keepWorldPlace) {
        root.localPosition_ = source.worldPosition();
        root.localRotation_ = source.worldRotation();
        root.localScale_ = source.lossyScale();
        root.worldDirty_ = true;
    }
    if (parent) root.setParent(parent, keepWorldPlace);

    refreshActivity(root);
    endActivationBatch();
    return root;
}

void World::destroy(SceneObject& object) {
    // Keeps an object from being queued twice, which would free its slot twice.
    if (object.destroyed_) return;
    markDestroyed(object);
}

void World::destroy(Component& component) {
    if (component.destroyed_) return;
    markDestroyed(component);
}

// Only flags the lists of the component's type and of its base types; the entries go in a later
// sweep. However many components of one type are destroyed before it, the stale flag makes that
// one queue entry and one pass. The queue holds pointers, so a list must keep its address until
// then.
void World::dropFromTypeIndex(Component& component) {
    for (const TypeInfo* t = component.type_; t; t = t->base()) {
        TypeList& list = byType_[t];
        if (list.stale) continue;
        list.stale = true;
        staleTypeLists_.push_back(&list);
    }
}

void World::sweepTypeList(TypeList& list) const {
    if (!list.stale) return;
    std::erase_if(list.components, [](const Component* c) { return c->destroyed_; });
    list.stale = false;
}

void World::sweepTypeIndex() const {
    for (TypeList* list : staleTypeLists_) sweepTypeList(*list);
    staleTypeLists_.clear();
}

// Marks the whole subtree, parents before children. Components are flagged but not put in
// destroyedComponents_, since they are finished and freed together with their object.
void World::markDestroyed(SceneObject& object) {
    object.destroyed_ = true;
    destroyedObjects_.push_back(&object);
    for (Component* c : object.components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            dropFromTypeIndex(*c);
            stopRoutines(*c);
        }
    }
    // A child already marked has its own subtree queued, so it is passed over.
    for (SceneObject* child : object.children_) {
        if (!child->destroyed_) markDestroyed(*child);
    }
}

void World::markDestroyed(Component& component) {
    component.destroyed_ = true;
    dropFromTypeIndex(component);
    destroyedComponents_.push_back(&component);
    stopRoutines(component);
}

void World::runDestruction() {
    // Destruction handlers may destroy more; go on until nothing is left marked.
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        std::vector<SceneObject*> objects;
        // Handlers that destroy more append to the emptied member lists, which the next pass takes
        // up, so the vectors looped over here do not change.
        objects.swap(destroyedObjects_);
        std::vector<Component*> components;
        components.swap(destroyedComponents_);

        auto finish = [](Component& c) {
            if (c.enableSent_) {
                // Cleared before the call, so that a component reached again does not get a second
                // onDisable.
                c.enableSent_ = false;
                guarded(c, "onDisable", [&] { ComponentHooks::onDisable(c); });
            }
            if (c.created_) guarded(c, "onDestroy", [&] { ComponentHooks::onDestroy(c); });
        };
        for (SceneObject* o : objects) {
            for (Component* c : o->components_) finish(*c);
        }
        for (Component* c : components) {
            // If the object is destroyed too, its component is finished with it: in the loop
            // above, or in the next pass when a handler of this one destroyed the object.
            if (!c->object_->destroyed_) finish(*c);
        }

        // Must come before the freeing below, because it reads destroyed_ and parent_ through the
        // pointers it removes.
        unlinkDestroyed(objects, components);
        for (Component* c : components) {
            if (c->object_->destroyed_) continue;  // Freed with its object below.
            std::uint32_t index = c->id_.index;
            components_[index].component.reset();
            freeComponentSlots_.push_back(index);
        }
        for (SceneObject* o : objects) freeObject(*o);
        componentOrder_.erase(
            std::remove_if(componentOrder_.begin(), componentOrder_.end(),
                           [](const ComponentRef& r) { return !r.assigned() || !r.get(); }),
            componentOrder_.end());
    }
}

// Takes the step's destroyed objects and components out of every list that points at them, one
// pass over each list that holds any, however many went from it.
void World::unlinkDestroyed(const std::vector<SceneObject*>& objects,
                            const std::vector<Component*>& components) {
    sweepTypeIndex();
    std::vector<SceneObject*> owners;
    for (Component* c : components) {
        // Only lists of surviving objects need cleaning; those of a destroyed owner or parent go
        // with it. Destroying an object with 50 children therefore filters a single child list,
        // that of the object's own parent.
        if (!c->object_->destroyed_) owners.push_back(c->object_);
    }
    std::vector<SceneObject*> parents;
    bool rootsChanged = false;
    for (SceneObject* o : objects) {
        if (!o->parent_) {
            rootsChanged = true;
        } else if (!o->parent_->destroyed_) {
            parents.push_back(o->parent_);
        }
    }
    // Ten destroyed siblings name their parent ten times. Sorting puts the repeats side by side,
    // as std::unique needs, and leaves one.
    auto unique = [](std::vector<SceneObject*>& list) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    };
    unique(owners);
    unique(parents);
    for (SceneObject* o : owners) {
        std::erase_if(o->components_, [](const Component* c) { return c->destroyed_; });
    }
    auto gone = [](const SceneObject* o) { return o->destroyed_; };
    for (SceneObject* p : parents) std::erase_if(p->children_, gone);
    if (rootsChanged) {
        std::erase_if(sceneRoots_, gone);
        std::erase_if(keptRoots_, gone);
    }
}

// Children are not freed here, since markDestroyed() queued them as objects in their own right.
void World::freeObject(SceneObject& object) {
    for (Component* c : object.components_) {
        // Read before reset(), because the id lives in the component that goes away.
        std::uint32_t index = c->id_.index;
        components_[index].component.reset();
        freeComponentSlots_.push_back(index);
    }
    std::uint32_t index = object.id_.index;
    objects_[index].object.reset();
    freeObjectSlots_.push_back(index);
    --liveObjects_;
}

// Depth first, parent before children. Without includeInactive, an inactive object hides
// everything below it.
void World::walk(SceneObject& o, bool includeInactive,
                 const std::function<void(SceneObject&)>& visit) const {
    if (o.destroyed_ || (!includeInactive && !o.activeInHierarchy_)) return;
    visit(o);
    // A copy, so visit may add or remove children. It may also destroy objects, which stay
    // allocated and are skipped on entry, but it must not run runDestruction() during the walk.
    std::vector<SceneObject*> children = o.children_;
    for (SceneObject* c : children) walk(*c, includeInactive, visit);
}

void World::forEachObject(bool includeInactive,
                          const std::function<void(SceneObject&)>& visit) const {
    std::vector<SceneObject*> roots = sceneRoots_;
    roots.insert(roots.end(), keptRoots_.begin(), keptRoots_.end());
    for (SceneObject* r : roots) walk(*r, includeInactive, visit);
}

SceneObject* World::findByName(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachObject(false, [&](SceneObject& o) {
        // The walk has no early exit, so testing found keeps the first match instead of the last.
        // Scene roots come before kept roots.
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject(false, [&](SceneObject& o) {
        if (!found && o.tag() == tag) found = &o;
    });
    return found;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> found;
    forEachObject(includeInactive, [&](SceneObject& o) {
        if (o.tag() == tag) found.push_back(&o);
    });
    return found;
}

Component* World::findFirst(const TypeInfo& type) const {
    Component* found = nullptr;
    forEachObject(false, [&](SceneObject& o) {
        if (!found) found = o.getComponent(type);
    });
    return found;
}

// A second request before applySceneChange() replaces the first. An empty build counts as no
// request.
void World::requestSceneChange(std::string name, std::function<void(World&)> build) {
    pendingSceneName_ = std::move(name);
    pendingScene_ = std::move(build);
}

int World::addSceneLoadedListener(std::function<void()> listener) {
    int id = nextListenerId_++;
    sceneLoadedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void World::removeSceneLoadedListener(int id) {
    auto& l = sceneLoadedListeners_;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& e) { return e.first == id; }), l.end());
}

bool World::applySceneChange() {
    if (!pendingScene_) return false;
    // Taken out before it runs, so a change requested from inside build is kept for the next call.
    // A moved-from std::function has no specified content, hence the explicit reset.
    std::function<void(World&)> build = std::move(pendingScene_);
    pendingScene_ = nullptr;
    std::vector<SceneObject*> roots = sceneRoots_;
    // Objects under keptRoots_ are not touched and live on into the new scene.
    for (SceneObject* r : roots) destroy(*r);
    runDestruction();
    sceneName_ = pendingSceneName_;
    beginActivationBatch();
    build(*this);
    endActivationBatch();
    ++sceneLoads_;
    // Listeners may add or remove listeners while they run. One removed during this round is still
    // called, and one added waits for the next load.
    auto listeners = sceneLoadedListeners_;
    for (auto& [id, listener] : listeners) listener();
    return true;
}

}  // namespace lk
