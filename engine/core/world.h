// One running game world: its scene objects and components, clocks, delayed calls, frame
// routines, scene changes and the services of the modules above the core.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_time.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace lk {

// A service a module above the core attaches to a world (physics, input, drawing, audio).
class WorldService {
public:
    virtual ~WorldService() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that weak handles resolve in on this thread: the last one made current.
    static World* current();
    void makeCurrent();

    // Objects made by code are active roots of the running scene unless given a parent.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies an object and its subtree (names, flags, transforms, components and their
    // scene-data fields; references inside the subtree point to the copies).
    SceneObject& copyObject(SceneObject& source, SceneObject* parent = nullptr,
                            bool keepWorldPlace = true);
    // Marks at once (handles read empty, no further calls); freed at the end of the frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // The object's root survives scene loads from now on.
    void keepAcrossLoads(SceneObject& object);
    bool isKept(const SceneObject& object) const;

    // While a batch is open, made or activated objects wait with their on-creation handlers;
    // closing the last batch runs them in scene order. Scene loading builds inside one.
    void beginActivationBatch();
    void endActivationBatch();

    // Lookups over the running scene's roots in order, depth first, then the kept objects.
    // These see active objects only and skip destroyed ones.
    SceneObject* findByName(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag, bool includeInactive) const;
    Component* findFirst(const TypeInfo& type) const;
    template <class T>
    T* findFirst() const {
        return static_cast<T*>(findFirst(TypeRegistry::of<T>()));
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> found;
        const TypeInfo& type = TypeRegistry::of<T>();
        forEachObject(false, [&](SceneObject& o) {
            for (Component* c : o.components()) {
                if (!c->destroyed() && c->type().isA(type)) found.push_back(static_cast<T*>(c));
            }
        });
        return found;
    }
    // Every component of the type (derived types included) in creation order, active or not,
    // destroyed ones already left out: for systems that visit all of a kind every frame
    // without walking the scene. Game lookups use findFirst and findAll, which keep scene order.
    const std::vector<Component*>& componentsOfType(const TypeInfo& type) const;
    // Visits every object not destroyed in scene order; inactive ones only when asked.
    void forEachObject(bool includeInactive, const std::function<void(SceneObject&)>& visit) const;
    const std::vector<SceneObject*>& sceneRoots() const { return sceneRoots_; }
    const std::vector<SceneObject*>& keptRoots() const { return keptRoots_; }
    std::size_t objectCount() const { return liveObjects_; }

    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }

    // Delayed calls by operation name in game time.
    void scheduleCall(Component& owner, Name operation, double delay);
    void cancelCalls(Component& owner);
    std::size_t pendingCallCount() const { return calls_.size(); }

    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);
    std::size_t runningRoutineCount() const;

    // Scene changes. `build` makes the new scene's objects; the last request of a frame wins
    // and takes effect in applySceneChange at the end of the frame.
    const std::string& sceneName() const { return sceneName_; }
    void requestSceneChange(std::string name, std::function<void(World&)> build);
    bool sceneChangePending() const { return static_cast<bool>(pendingScene_); }
    const std::string& pendingSceneName() const { return pendingSceneName_; }
    int addSceneLoadedListener(std::function<void()> listener);
    void removeSceneLoadedListener(int id);
    long long sceneLoadCount() const { return sceneLoads_; }

    // The frame steps the engine's frame function calls, in this order.
    int beginFrame(double realDelta) { return time_.beginFrame(realDelta); }
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runDelayedCalls();
    void runRoutines();
    void runDestruction();
    bool applySceneChange();

    // Calls `visit` for every live, enabled component of an active object, in creation order,
    // over a snapshot taken now; used by the frame steps and by modules above the core.
    void forEachActiveComponent(const std::function<void(Component&)>& visit);
    // The same over the components of the given types only (derived types included), still in
    // creation order: for a system that drives one or two kinds among all the others.
    void forEachActiveComponentOf(std::initializer_list<const TypeInfo*> types,
                                  const std::function<void(Component&)>& visit);

    // Services of the modules above the core, one per type.
    template <class T>
    T* service() const {
        auto found = services_.find(std::type_index(typeid(T)));
        return found == services_.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    template <class T>
    T& setService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }

    // The per-world slot behind a singleton's `Instance`.
    template <class T>
    Ref<T>& instanceSlot() {
        auto& slot = instances_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<InstanceSlot<T>>();
        return static_cast<InstanceSlot<T>&>(*slot).ref;
    }

    // The current world's one T, behind a singleton's `Instance`: what its slot holds, else
    // what `make(world)` returns, kept in the slot. `make` may return null (nothing is kept)
    // or fill the slot itself. Null without a current world.
    template <class T, class Make>
    static T* instance(Make&& make) {
        World* world = current();
        if (!world) return nullptr;
        if (T* existing = world->instanceSlot<T>().get()) return existing;
        T* made = make(*world);
        if (made) world->instanceSlot<T>() = made;
        return made;
    }
    // Whether a singleton's holder object stays when the scene changes.
    enum class Holder { InScene, KeptAcrossLoads };
    // The usual `make` of instance<T>: a new object named `objectName` carrying a T, which is
    // in the slot before `setUp` runs, so that what `setUp` calls finds it.
    template <class T, class SetUp>
    static T* instanceOnObject(const std::string& objectName, Holder holder, SetUp&& setUp) {
        return instance<T>([&](World& world) {
            SceneObject& object = world.createObject(objectName);
            if (holder == Holder::KeptAcrossLoads) world.keepAcrossLoads(object);
            T* made = object.addComponent<T>();
            world.instanceSlot<T>() = made;
            setUp(*made);
            return made;
        });
    }
    template <class T>
    static T* instanceOnObject(const std::string& objectName, Holder holder) {
        return instanceOnObject<T>(objectName, holder, [](T&) {});
    }

    // Runs `fn` and turns an exception that escapes a handler into one error line naming the
    // component, so a faulty handler never stops the frame loop.
    template <class Fn>
    static void guarded(Component& component, std::string_view moment, Fn&& fn) {
        try {
            fn();
        } catch (...) {
            reportHandlerException(component, moment);
        }
    }
    // The error line for the exception being handled; call it only inside a catch block.
    static void reportHandlerException(Component& component, std::string_view moment);

    // Handle resolution (used by Ref).
    SceneObject* resolveObject(HandleId id) const;
    Component* resolveComponent(HandleId id) const;

private:
    friend class SceneObject;
    friend class Component;

    struct ObjectSlot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 0;
    };
    struct ComponentSlot {
        std::unique_ptr<Component> component;
        std::uint32_t generation = 0;
    };
    // One type's components. A destroyed component is left in the list, which is marked stale
    // and swept in one pass when next read or before the component is freed, so destroying
    // many components costs one pass per list.
    struct TypeList {
        std::vector<Component*> components;
        bool stale = false;
    };
    struct DelayedCall {
        ComponentRef owner;
        Name operation;
    };
    struct RoutineEntry {
        std::uint64_t id = 0;
        ComponentRef owner;
        coro::coroutine_handle<RoutinePromise> handle;
        double wakeAt = 0;
        long long suspendedInFrame = 0;
        bool running = false;
        // Ended or stopped; the frame goes at once, or after the resume that stopped it.
        bool finished = false;
    };
    struct InstanceSlotBase {
        virtual ~InstanceSlotBase() = default;
    };
    template <class T>
    struct InstanceSlot : InstanceSlotBase {
        Ref<T> ref;
    };

    SceneObject& makeObject(std::string name, SceneObject* parent);
    Component& attachComponent(SceneObject& object, std::unique_ptr<Component> component,
                               const TypeInfo& type);
    void removeRoot(SceneObject& object);
    void addRoot(SceneObject& object);
    void refreshActivity(SceneObject& object);
    void activationChanged(SceneObject& object, bool nowActive);
    void createComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void componentEnabledChanged(Component& c);
    void markDestroyed(SceneObject& object);
    void markDestroyed(Component& component);
    void dropFromTypeIndex(Component& component);
    void sweepTypeList(TypeList& list) const;
    void sweepTypeIndex() const;
    void unlinkDestroyed(const std::vector<SceneObject*>& objects,
                         const std::vector<Component*>& components);
    void freeObject(SceneObject& object);
    void killRoutinesOfInactive();
    void resumeRoutine(RoutineEntry& entry);
    void finishRoutine(RoutineEntry& entry);
    void walk(SceneObject& o, bool includeInactive,
              const std::function<void(SceneObject&)>& visit) const;
    class BorrowedSnapshot;
    void visitActive(const std::vector<ComponentRef>& snapshot,
                     const std::function<void(Component&)>& visit);

    GameTime time_;
    std::vector<ObjectSlot> objects_;
    std::vector<std::uint32_t> freeObjectSlots_;
    std::vector<ComponentSlot> components_;
    std::vector<std::uint32_t> freeComponentSlots_;
    std::size_t liveObjects_ = 0;
    // Every live component in creation order; the frame steps walk it.
    std::vector<ComponentRef> componentOrder_;
    std::vector<ComponentRef> pendingStarts_;
    // The snapshots of the component walks, one per walk in progress (a visit may start
    // another), kept from frame to frame so that the walks of every frame allocate nothing.
    // A deque, so that a nested walk's new buffer leaves the outer ones where they are.
    std::deque<std::vector<ComponentRef>> walkSnapshots_;
    std::size_t walksInProgress_ = 0;
    // Live components by each type of their class's chain of bases.
    mutable std::unordered_map<const TypeInfo*, TypeList> byType_;
    mutable std::vector<TypeList*> staleTypeLists_;
    std::vector<SceneObject*> sceneRoots_;
    std::vector<SceneObject*> keptRoots_;
    std::vector<SceneObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    int activationBatchDepth_ = 0;
    std::vector<ObjectRef> batchedActivations_;

    std::map<std::pair<double, std::uint64_t>, DelayedCall> calls_;
    std::uint64_t callSequence_ = 0;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t routineSequence_ = 0;

    std::string sceneName_;
    std::string pendingSceneName_;
    std::function<void(World&)> pendingScene_;
    std::vector<std::pair<int, std::function<void()>>> sceneLoadedListeners_;
    int nextListenerId_ = 1;
    long long sceneLoads_ = 0;

    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::unordered_map<std::type_index, std::unique_ptr<InstanceSlotBase>> instances_;
};

}  // namespace lk
