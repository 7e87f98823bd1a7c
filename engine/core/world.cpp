// The world: object and component storage, handles, activity and the lifecycle moments.
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>

#include "engine/core/log.h"

namespace lk {
namespace {

// One pointer per thread: on a thread where no world was made or made current, handles resolve to
// null even while the world is alive elsewhere.
thread_local World* currentWorld = nullptr;

// Generations are unique in the process, so a handle from one world never resolves in
// another and a reused slot never answers an old handle.
std::uint32_t nextGeneration() {
    static std::atomic<std::uint32_t> counter{0};
    std::uint32_t g = ++counter;
    // After 4294967295 the counter wraps to 0. That value is skipped because it is what a slot
    // holds before its first use.
    if (g == 0) g = ++counter;
    return g;
}

}  // namespace

namespace detail {
SceneObject* resolveObject(HandleId id) {
    return currentWorld ? currentWorld->resolveObject(id) : nullptr;
}
Component* resolveComponent(HandleId id) {
    return currentWorld ? currentWorld->resolveComponent(id) : nullptr;
}
HandleId idOf(const SceneObject* object) {
    return object->handle();
}
HandleId idOf(const Component* component) {
    return component->handle();
}
}  // namespace detail

World::World() {
    makeCurrent();
}

World::~World() {
    // Routines hold frames that may refer to components: end them first.
    for (auto& r : routines_) {
        if (r->handle) r->handle.destroy();
    }
    routines_.clear();
    // Components go before objects, since each holds a raw pointer to its object. Emptied slots
    // resolve to null during the rest of the teardown.
    for (ComponentSlot& slot : components_) slot.component.reset();
    for (ObjectSlot& slot : objects_) slot.object.reset();
    // Another world made current since then stays current. A world that was current before this
    // one is not brought back.
    if (currentWorld == this) currentWorld = nullptr;
}

World* World::current() {
    return currentWorld;
}
void World::makeCurrent() {
    currentWorld = this;
}

SceneObject* World::resolveObject(HandleId id) const {
    if (id.index >= objects_.size()) return nullptr;
    const ObjectSlot& slot = objects_[id.index];
    // The generation test rejects handles to an earlier occupant of the slot. The destroyed_ test
    // makes an object read as gone while its memory still waits to be freed.
    if (slot.generation != id.generation || !slot.object || slot.object->destroyed_) return nullptr;
    return slot.object.get();
}

Component* World::resolveComponent(HandleId id) const {
    if (id.index >= components_.size()) return nullptr;
    const ComponentSlot& slot = components_[id.index];
    if (slot.generation != id.generation || !slot.component || slot.component->destroyed_) {
        return nullptr;
    }
    return slot.component.get();
}

void World::reportHandlerException(Component& component, std::string_view moment) {
    std::string where = "Exception in " + component.type().name() + "." + std::string(moment) +
                        " on \"" + component.object().name() + "\"";
    try {
        // Rethrows the exception the caller's catch block is handling, so that its type can be
        // told apart here and what() added when there is one.
        throw;
    } catch (const std::exception& e) {
        log::error(where + ": " + e.what());
    } catch (...) {
        log::error(where);
    }
}

SceneObject& World::makeObject(std::string name, SceneObject* parent) {
    std::uint32_t index;
    if (!freeObjectSlots_.empty()) {
        index = freeObjectSlots_.back();
        freeObjectSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots. The objects themselves sit behind
    // unique_ptr, so their addresses survive that growth.
    ObjectSlot& slot = objects_[index];
    slot.generation = nextGeneration();
    slot.object.reset(new SceneObject(*this, {index, slot.generation}, std::move(name)));
    SceneObject& object = *slot.object;
    ++liveObjects_;
    // With a null or already destroyed parent the object becomes a scene root.
    if (parent && !parent->destroyed()) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    } else {
        sceneRoots_.push_back(&object);
    }
    return object;
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    SceneObject& object = makeObject(std::move(name), parent);
    refreshActivity(object);
    return object;
}

Component& World::attachComponent(SceneObject& object, std::unique_ptr<Component> component,
                                  const TypeInfo& type) {
    std::uint32_t index;
    if (!freeComponentSlots_.empty()) {
        index = freeComponentSlots_.back();
        freeComponentSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(components_.size());
        components_.emplace_back();
    }
    ComponentSlot& slot = components_[index];
    slot.generation = nextGeneration();
    slot.component = std::move(component);
    Component& c = *slot.component;
    // These fields are set before any handler can run: handlers and the error line of a failing
    // one reach the object and type through them.
    c.object_ = &object;
    c.type_ = &type;
    c.id_ = {index, slot.generation};
    object.components_.push_back(&c);
    componentOrder_.push_back(&c);
    // Files the component under its own type and each base. With C derived from B derived from A,
    // a new C enters three lists, so asking for A finds it too.
    for (const TypeInfo* t = &type; t; t = t->base()) byType_[t].components.push_back(&c);
    if (object.activeInHierarchy()) {
        if (activationBatchDepth_ > 0) {
            // An object may be queued several times, once per component added. The repeats do no
            // harm, as activationChanged skips components whose created_ and enableSent_ are
            // already set.
            batchedActivations_.push_back(&object);
        } else {
            createComponent(c);
            // The state is read again because onCreate may have disabled or destroyed the
            // component or switched its object off.
            if (c.enabled_ && !c.destroyed_ && object.activeInHierarchy()) enableComponent(c);
        }
    }
    return c;
}

void World::removeRoot(SceneObject& object) {
    auto drop = [&](std::vector<SceneObject*>& roots) {
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    };
    // Both lists are searched, so the result does not depend on kept_, and an object in neither
    // list is left alone.
    drop(sceneRoots_);
    drop(keptRoots_);
}

void World::addRoot(SceneObject& object) {
    (object.kept_ ? keptRoots_ : sceneRoots_).push_back(&object);
}

void World::keepAcrossLoads(SceneObject& object) {
    // Keeping works on whole trees: asking for a child keeps its root and everything below it.
    SceneObject& root = object.root();
    if (root.kept_ || root.destroyed_) return;
    removeRoot(root);
    root.kept_ = true;
    keptRoots_.push_back(&root);
}

bool World::isKept(const SceneObject& object) const {
    const SceneObject* o = &object;
    while (o->parent_) o = o->parent_;
    // Only the root's flag counts, so a child moved under another root takes on that root's
    // answer.
    return o->kept_;
}

void World::beginActivationBatch() {
    ++activationBatchDepth_;
}

void World::endActivationBatch() {
    assert(activationBatchDepth_ > 0);
    if (--activationBatchDepth_ > 0) return;
    std::vector<ObjectRef> queued;
    // The queue is emptied first and the depth is already 0, so objects that handlers activate now
    // get their calls at once, unless a handler opens a new batch.
    queued.swap(batchedActivations_);
    for (const ObjectRef& ref : queued) {
        SceneObject* o = ref.get();
        // Skips objects that were destroyed or switched off again before the batch closed.
        if (!o || !o->activeInHierarchy()) continue;
        activationChanged(*o, true);
    }
}

void World::refreshActivity(SceneObject& object) {
    bool now = object.activeSelf_ && !object.destroyed_ &&
               (!object.parent_ || object.parent_->activeInHierarchy_);
    // An unchanged result ends the descent, because children depend on this object only through
    // activeInHierarchy_. Example: switching off a child of an inactive parent changes activeSelf_
    // but sends no calls.
    if (now == object.activeInHierarchy_) return;
    // Stored before the handlers run, so that they and the children's refresh below see the new
    // state.
    object.activeInHierarchy_ = now;
    if (now && activationBatchDepth_ > 0) {
        // Only activation waits for the batch; deactivation is handled at once.
        batchedActivations_.push_back(&object);
    } else {
        activationChanged(object, now);
    }
    // Children change with their parent; copy the list, as handlers may re-parent.
    std::vector<SceneObject*> children = object.children_;
    for (SceneObject* c : children) {
        // A child that a handler moved elsewhere is no longer this object's to refresh.
        if (c->parent_ == &object) refreshActivity(*c);
    }
}

void World::activationChanged(SceneObject& object, bool nowActive) {
    // Weak references, since a handler may add components to the object or destroy some while the
    // list is walked.
    std::vector<ComponentRef> list(object.components_.begin(), object.components_.end());
    if (nowActive) {
        object.everActive_ = true;
        for (const ComponentRef& ref : list) {
            Component* c = ref.get();
            // Rechecked for each component: if one handler switches the object off, the remaining
            // ones get no onCreate or onEnable here.
            if (!c || !object.activeInHierarchy_) continue;
            if (!c->created_) createComponent(*c);
            if (c->enabled_ && !c->enableSent_ && !c->destroyed_ && object.activeInHierarchy_) {
                enableComponent(*c);
            }
        }
    } else {
        for (const ComponentRef& ref : list) {
            Component* c = ref.get();
            // Goes by enableSent_, not enabled_, so a component that was never sent onEnable gets
            // no onDisable.
            if (c && c->enableSent_) disableComponent(*c);
        }
        killRoutinesOfInactive();
    }
}

void World::createComponent(Component& c) {
    // Set before the handler, so a nested activation does not create the component twice, and an
    // onCreate that throws is not repeated.
    c.created_ = true;
    // Queued before onCreate runs, so a component that handler attaches comes later in the start
    // queue than this one.
    pendingStarts_.push_back(&c);
    guarded(c, "onCreate", [&] { ComponentHooks::onCreate(c); });
}

void World::enableComponent(Component& c) {
    c.enableSent_ = true;
    guarded(c, "onEnable", [&] { ComponentHooks::onEnable(c); });
}

void World::disableComponent(Component& c) {
    // Cleared first, so that disabling again from inside onDisable does not send a second call.
    c.enableSent_ = false;
    guarded(c, "onDisable", [&] { ComponentHooks::onDisable(c); });
}

void World::componentEnabledChanged(Component& c) {
    // Nothing is lost by returning here: activationChanged reads enabled_ when the object becomes
    // active.
    if (!c.object_->activeInHierarchy() || !c.created_) return;
    if (c.enabled_ && !c.enableSent_) enableComponent(c);
    if (!c.enabled_ && c.enableSent_) disableComponent(c);
}

// A walk's snapshot buffer, handed back when the walk ends however it ends.
class World::BorrowedSnapshot {
public:
    explicit BorrowedSnapshot(World& world) : world_(world) {
        // The buffers work as a stack, with walksInProgress_ as the next free index. The first
        // walk adds buffer 0 and a walk nested in it adds buffer 1; later walks of that depth find
        // both present and reuse their capacity.
        if (world_.walksInProgress_ == world_.walkSnapshots_.size()) {
            world_.walkSnapshots_.emplace_back();
        }
        refs_ = &world_.walkSnapshots_[world_.walksInProgress_++];
        refs_->clear();
    }
    // Releases the newest buffer, which is right only while walks end in the reverse order of
    // their start, as scoped locals do.
    ~BorrowedSnapshot() { --world_.walksInProgress_; }
    BorrowedSnapshot(const BorrowedSnapshot&) = delete;
    BorrowedSnapshot& operator=(const BorrowedSnapshot&) = delete;

    std::vector<ComponentRef>& refs() { return *refs_; }

private:
    World& world_;
    std::vector<ComponentRef>* refs_;
};

void World::visitActive(const std::vector<ComponentRef>& snapshot,
                        const std::function<void(Component&)>& visit) {
    for (const ComponentRef& ref : snapshot) {
        Component* c = ref.get();
        // Tested just before each visit, because an earlier visit may have destroyed or disabled
        // this component. Components made during the walk are not in the snapshot and wait for the
        // next one.
        if (c && c->enabled_ && c->object_->activeInHierarchy()) visit(*c);
    }
}

void World::forEachActiveComponent(const std::function<void(Component&)>& visit) {
    BorrowedSnapshot snapshot(*this);
    snapshot.refs().assign(componentOrder_.begin(), componentOrder_.end());
    visitActive(snapshot.refs(), visit);
}

void World::forEachActiveComponentOf(std::initializer_list<const TypeInfo*> types,
                                     const std::function<void(Component&)>& visit) {
    BorrowedSnapshot snapshot(*this);
    std::vector<ComponentRef>& refs = snapshot.refs();
    for (const TypeInfo* type : types) {
        for (Component* c : componentsOfType(*type)) refs.emplace_back(c);
    }
    if (types.size() > 1) {
        // Generations rise with every creation, so they put the kinds back in creation order;
        // a component of two of the kinds is visited once.
        auto created = [](const ComponentRef& a, const ComponentRef& b) {
            return a.id().generation < b.id().generation;
        };
        std::sort(refs.begin(), refs.end(), created);
        // std::unique drops only neighbouring repeats, which the sort has brought together:
        // generations 5, 9 from one type and 9 from another become 5, 9.
        refs.erase(std::unique(refs.begin(), refs.end(),
                               [](const ComponentRef& a, const ComponentRef& b) {
                                   return a.id().generation == b.id().generation;
                               }),
                   refs.end());
    }
    visitActive(refs, visit);
}

const std::vector<Component*>& World::componentsOfType(const TypeInfo& type) const {
    // A shared empty list, so that the returned reference stays valid for a type no component has
    // had.
    static const std::vector<Component*> none;
    auto found = byType_.find(&type);
    if (found == byType_.end()) return none;
    sweepTypeList(found->second);
    // This is the live list, not a copy: attaching a component of the type can reallocate it.
    // Callers whose loop may do that should copy it first, as forEachActiveComponentOf does.
    return found->second.components;
}

void World::runStarts() {
    std::vector<ComponentRef> pending;
    // Components created by the start handlers below land in the emptied member queue and wait for
    // the next call.
    pending.swap(pendingStarts_);
    std::vector<Component*> ready;
    for (const ComponentRef& ref : pending) {
        Component* c = ref.get();
        if (!c || c->started_) continue;
        if (c->isActiveAndEnabled()) {
            ready.push_back(c);
        } else {
            // Inactive or disabled components stay queued, so their start comes once they are
            // active and enabled.
            pendingStarts_.push_back(ref);
        }
    }
    // Stable, so equal orders keep queue order: A with 0, B with -5 and C with 0 start as B, A, C.
    std::stable_sort(ready.begin(), ready.end(), [](Component* a, Component* b) {
        return a->type().startOrder() < b->type().startOrder();
    });
    // Back to weak references, since one component's start may destroy another that is still
    // waiting.
    std::vector<ComponentRef> readyRefs(ready.begin(), ready.end());
    for (const ComponentRef& ref : readyRefs) {
        Component* c = ref.get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            pendingStarts_.push_back(ref);
            continue;
        }
        // Set before the call, so a start that throws is not tried again and the component still
        // receives updates.
        c->started_ = true;
        guarded(*c, "start", [&] { ComponentHooks::start(*c); });
    }
}

void World::runFixedUpdates() {
    time_.setInFixedStep(true);
    forEachActiveComponent([](Component& c) {
        if (c.started_) World::guarded(c, "fixedUpdate", [&] { ComponentHooks::fixedUpdate(c); });
    });
    // Reached even when a handler throws, because guarded catches the exception inside the walk.
    time_.setInFixedStep(false);
}

void World::runUpdates() {
    forEachActiveComponent([](Component& c) {
        // A component made during this walk gets no update until runStarts has handled it.
        if (c.started_) World::guarded(c, "update", [&] { ComponentHooks::update(c); });
    });
}

}  // namespace lk
