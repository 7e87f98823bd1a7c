// Delayed calls and frame routines.
#include <algorithm>

#include "engine/core/dispatch.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace lk {

// Runs delayed calls and coroutine routines on behalf of components. Calls are ordered by due
// time, then by sequence number, so those due at the same moment run in the order they were
// scheduled; a negative delay counts as zero. A routine runs up to its first wait inside
// startRoutine(), and runRoutines() resumes it once that wait is over. Stopping a routine leaves
// its entry in the list until runRoutines() clears out finished ones.
void World::scheduleCall(Component& owner, Name operation, double delay) {
    if (owner.destroyed_) return;
    double due = time_.gameTime() + std::max(0.0, delay);
    calls_.emplace(std::make_pair(due, ++callSequence_), DelayedCall{&owner, operation});
}

void World::cancelCalls(Component& owner) {
    ComponentRef ref(&owner);
    for (auto it = calls_.begin(); it != calls_.end();) {
        it = it->second.owner == ref ? calls_.erase(it) : std::next(it);
    }
}

void World::runDelayedCalls() {
    // Calls scheduled from here on, even already due ones, wait for the next frame.
    const std::uint64_t lastBefore = callSequence_;
    // Each round searches from the start, since the method just called may have added or cancelled
    // calls. If lastBefore is 7, a call that schedules itself again with no delay becomes number
    // 8: already due, yet passed over, so the loop ends.
    for (;;) {
        auto it = calls_.begin();
        while (it != calls_.end() && time_.gameTimeReached(it->first.first) &&
               it->first.second > lastBefore) {
            ++it;
        }
        if (it == calls_.end() || !time_.gameTimeReached(it->first.first)) break;
        // Copied and erased before it runs, so the called method can change calls_ freely.
        DelayedCall call = it->second;
        calls_.erase(it);
        // Delayed calls run whether their component is enabled and active or not; they die
        // only with it.
        Component* owner = call.owner.get();
        if (!owner) continue;
        const MethodInfo* method = owner->type().findMethod(call.operation);
        if (!method) {
            log::error("Delayed call of \"" + call.operation.str() +
                       "\": " + describeComponent(*owner) + " has no such operation");
            continue;
        }
        callMethod(*owner, *method, {}, CallKind::DelayedCall);
    }
}

namespace {

void reportRoutineError(const ComponentRef& owner, std::exception_ptr error) {
    std::string where = owner.get() ? describeComponent(*owner.get()) : "a destroyed component";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log::error("Exception in a frame routine of " + where + ": " + e.what());
    } catch (...) {
        log::error("Exception in a frame routine of " + where);
    }
}

}  // namespace

// Takes over the coroutine, so a refused one must be destroyed here. The returned id may belong to
// a routine that already finished during its first run.
RoutineId World::startRoutine(Component& owner, Routine routine) {
    coro::coroutine_handle<RoutinePromise> handle = routine.release();
    if (!handle) return {};
    if (owner.destroyed_ || !owner.object_->activeInHierarchy()) {
        handle.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++routineSequence_;
    entry->owner = &owner;
    entry->handle = handle;
    // Stays valid if the routine starts others and routines_ grows, because the vector holds
    // pointers to the entries.
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    RoutineId id{e.id};
    resumeRoutine(e);
    return id;
}

void World::resumeRoutine(RoutineEntry& e) {
    // While this is set, finishRoutine() only marks the entry; destroying a coroutine that is not
    // suspended is undefined behaviour.
    e.running = true;
    e.handle.resume();
    e.running = false;
    RoutinePromise& promise = e.handle.promise();
    if (promise.error) reportRoutineError(e.owner, promise.error);
    // The routine stopped itself, reached its end or threw. The error has to be reported first, as
    // the promise is destroyed with the handle.
    if (e.finished || e.handle.done() || promise.error) {
        e.handle.destroy();
        e.handle = {};
        e.finished = true;
        return;
    }
    e.suspendedInFrame = time_.frameCount();
    switch (promise.wait.kind) {
        case WaitKind::GameSeconds:
            // Counted from the moment of suspension: a wait of 0.5 begun at game time 5.0 ends at
            // 5.5.
            e.wakeAt = time_.gameTime() + promise.wait.seconds;
            break;
        case WaitKind::RealSeconds:
            e.wakeAt = time_.realTime() + promise.wait.seconds;
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:
            e.wakeAt = 0;
            break;
    }
}

void World::finishRoutine(RoutineEntry& e) {
    if (e.finished) return;
    e.finished = true;
    // A routine that stops itself is destroyed once its resume has returned.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void World::stopRoutine(RoutineId id) {
    for (auto& e : routines_) {
        if (e->id == id.value) finishRoutine(*e);
    }
}

void World::stopRoutines(const Component& owner) {
    for (auto& e : routines_) {
        if (e->owner.id() == owner.handle()) finishRoutine(*e);
    }
}

void World::killRoutinesOfInactive() {
    for (auto& e : routines_) {
        if (e->finished) continue;
        Component* c = e->owner.get();
        // Only the object's activity counts; disabling the component alone does not end its
        // routines.
        if (!c || !c->object_->activeInHierarchy()) finishRoutine(*e);
    }
}

std::size_t World::runningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& e) { return !e->finished; }));
}

void World::runRoutines() {
    // Routines started during the loop are appended past count and have already had their first
    // run. Indexing survives the reallocation this can cause.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.finished) continue;
        Component* owner = e.owner.get();
        if (!owner || !owner->object_->activeInHierarchy()) {
            finishRoutine(e);
            continue;
        }
        // A routine suspended in frame 10 resumes in frame 11 at the earliest, even if its wait
        // was zero seconds.
        if (time_.frameCount() <= e.suspendedInFrame) continue;
        const RoutineWait& wait = e.handle.promise().wait;
        bool due = wait.kind == WaitKind::NextFrame || wait.kind == WaitKind::None ||
                   (wait.kind == WaitKind::GameSeconds && time_.gameTimeReached(e.wakeAt)) ||
                   (wait.kind == WaitKind::RealSeconds && time_.realTimeReached(e.wakeAt));
        if (due) resumeRoutine(e);
    }
    // An entry still marked running is kept, because resumeRoutine() goes on using it after the
    // resume returns.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& e) { return e->finished && !e->running; }),
                    routines_.end());
}

}  // namespace lk
