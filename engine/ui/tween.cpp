// The per-world store of code-started tweens and the frame step that runs them.
#include "engine/ui/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_widget.h"

namespace lk {

namespace {

// Blends two unit quaternions along the arc between them at an even turning rate, with t running
// from 0 at a to 1 at b.
Quat slerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same turn; flipping one keeps the path the shorter way round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1 - t, wb = t;
    // When the two are nearly equal, sin(theta) comes close to zero and the division below would
    // blow up, so the plain linear weights stand. The normalising step at the end makes up for the
    // length they lose.
    if (dot < 0.9995f) {
        float theta = std::acos(std::min(dot, 1.0f));
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 0 ? Quat{q.x / n, q.y / n, q.z / n, q.w / n} : Quat{};
}

// The signed turn from `from` to `to` in degrees, within -180..180.
float shorterTurn(float from, float to) {
    // fmod keeps the sign of its first argument, so d starts between -360 and 360 and one
    // correction is enough. From 350 to 10 gives -340, then 20; from 0 to 270 gives 270, then -90.
    // A half turn comes out as +180 whichever way it was asked for, and a full turn as 0.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// One tween in progress. The store keeps at most one for each pair of object and kind, because
// start() removes the old one before adding the new.
struct Running {
    std::uint64_t id = 0;
    ObjectRef target;
    TweenKind kind = TweenKind::Position;
    TweenClock clock = TweenClock::Real;
    float duration = 0;
    float elapsed = 0;
    // Start and end values; which members matter depends on the kind.
    Vec3 fromV, toV;
    Color fromC, toC;
    Quat fromQ, toQ;
    bool aboutZ = false;
    // Calls to run when the tween completes; they are dropped unrun if the entry is replaced,
    // halted or loses its target.
    TweenOptions finish;
};

// Writes the state at share t of the way, where 1 is the end. It works from the stored end points
// and not from the previous step, so rounding does not build up over the frames.
void apply(SceneObject& object, const Running& r, float t) {
    switch (r.kind) {
        case TweenKind::Position:
            object.setLocalPosition(lerp(r.fromV, r.toV, t));
            break;
        case TweenKind::Scale:
            object.setLocalScale(lerp(r.fromV, r.toV, t));
            break;
        case TweenKind::Rotation:
            if (r.aboutZ) {
                // fromV holds the x and y turns kept and the start z; toV.z the signed turn.
                object.setLocalEulerAngles({r.fromV.x, r.fromV.y, r.fromV.z + r.toV.z * t});
            } else {
                // The end value is set directly, so the object lands exactly on toQ and not on
                // slerp's rounded or sign-flipped equal.
                object.setLocalRotation(t >= 1 ? r.toQ : slerp(r.fromQ, r.toQ, t));
            }
            break;
        case TweenKind::Color:
            Tween::writeColor(object, Color::lerp(r.fromC, r.toC, t));
            break;
        case TweenKind::Alpha: {
            Color c;
            // The colour is read afresh at each step and only its alpha replaced, so red, green
            // and blue set meanwhile by other code or by a colour tween are kept.
            if (Tween::readColor(object, c)) {
                c.a = lk::lerp(r.fromC.a, r.toC.a, t);
                Tween::writeColor(object, c);
            }
            break;
        }
    }
}

void runFinish(TweenOptions& finish) {
    finish.onFinished.invoke();
    if (finish.then) finish.then();
}

}  // namespace

// The world's running tweens, made on first use.
class TweenStore final : public WorldService {
public:
    // Only starting a tween goes through here. The other functions ask the world for the service
    // directly and take a missing store to mean that nothing is running.
    static TweenStore& of(World& world) {
        if (TweenStore* store = world.service<TweenStore>()) return *store;
        return world.setService(std::make_unique<TweenStore>());
    }

    std::vector<Running> running;
    // Counting from 1 leaves 0 free for handles of tweens that finished inside the starting call.
    std::uint64_t nextId = 1;
    // Sprites whose raster a scale tween holds, released when no scale tween covers them.
    std::vector<ComponentRef> frozen;

    // The pointer returned by either find is good only until `running` changes: adding may
    // reallocate the vector and removing shifts its elements. Look the id up again after anything
    // that may run outside code.
    Running* find(std::uint64_t id) {
        for (Running& r : running) {
            if (r.id == id) return &r;
        }
        return nullptr;
    }
    Running* find(const SceneObject& object, TweenKind kind) {
        for (Running& r : running) {
            if (r.kind == kind && r.target.id() == object.handle()) return &r;
        }
        return nullptr;
    }
    void remove(std::uint64_t id) {
        std::erase_if(running, [id](const Running& r) { return r.id == id; });
    }
    void refreshFrozen();
};

// Rebuilds the holds from nothing: first every held sprite is released, then those under a running
// scale tween are held again. A sprite below two scaled objects therefore stays held until both
// tweens are over, with no counting needed.
void TweenStore::refreshFrozen() {
    for (const ComponentRef& ref : frozen) {
        Component* c = ref.get();
        // A dynamic_cast of a null pointer gives null, so a reference that no longer yields a
        // component is passed over.
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) sprite->rasterFrozen = false;
        if (auto* sprite = dynamic_cast<UiSprite*>(c)) sprite->rasterFrozen = false;
    }
    frozen.clear();
    for (const Running& r : running) {
        SceneObject* object = r.target.get();
        if (r.kind != TweenKind::Scale || !object) continue;
        for (SpriteRenderer* sprite : object->getComponentsInChildren<SpriteRenderer>(true)) {
            sprite->rasterFrozen = true;
            frozen.emplace_back(sprite);
        }
        for (UiSprite* sprite : object->getComponentsInChildren<UiSprite>(true)) {
            sprite->rasterFrozen = true;
            frozen.emplace_back(sprite);
        }
    }
}

struct TweenHandleMaker {
    static TweenHandle finished(World* world) { return {world, 0, true}; }
    static TweenHandle running(World* world, std::uint64_t id) { return {world, id, false}; }
};

// Takes the first match in the order widget, sprite, other renderer, and leaves `out` untouched
// when there is none. writeColor must keep the same order, or a tween would read one component and
// change another.
bool Tween::readColor(const SceneObject& object, Color& out) {
    if (auto* widget = object.getComponent<UiWidget>()) {
        out = widget->color;
    } else if (auto* sprite = object.getComponent<SpriteRenderer>()) {
        out = sprite->color;
    } else if (auto* renderer = object.getComponent<RendererComponent>()) {
        out = renderer->materialColor;
    } else {
        return false;
    }
    return true;
}

bool Tween::writeColor(SceneObject& object, Color value) {
    if (auto* widget = object.getComponent<UiWidget>()) {
        widget->color = value;
    } else if (auto* sprite = object.getComponent<SpriteRenderer>()) {
        sprite->color = value;
    } else if (auto* renderer = object.getComponent<RendererComponent>()) {
        renderer->materialColor = value;
    } else {
        return false;
    }
    return true;
}

bool TweenHandle::running() const {
    if (!world_ || finishedInCall_) return false;
    TweenStore* store = world_->service<TweenStore>();
    Running* r = store ? store->find(id_) : nullptr;
    // An entry whose target is gone stays in the store until the next advance(), so the target is
    // checked as well.
    return r && r->target.get();
}

TweenHandle& TweenHandle::onFinished(const EventList& calls) {
    for (const EventCall& call : calls.calls()) addFinishCall(call.target, call.method, call.arg);
    return *this;
}

// On a tween that finished inside its starting call, the call is made at once. On one still
// running it is queued behind those already there. Once the tween has ended later, been replaced
// or been halted, its id is no longer found and the call is dropped.
TweenHandle& TweenHandle::addFinishCall(ComponentRef target, Name method, MessageArg arg) {
    if (finishedInCall_) {
        EventList now;
        now.add(target, method, std::move(arg));
        now.invoke();
        return *this;
    }
    TweenStore* store = world_ ? world_->service<TweenStore>() : nullptr;
    if (Running* r = store ? store->find(id_) : nullptr) {
        r->finish.onFinished.add(target, method, std::move(arg));
    }
    return *this;
}

TweenHandle& TweenHandle::then(std::function<void()> fn) {
    // An empty function is turned away here because calling one, alone or inside the chain below,
    // would throw.
    if (!fn) return *this;
    if (finishedInCall_) {
        fn();
        return *this;
    }
    TweenStore* store = world_ ? world_->service<TweenStore>() : nullptr;
    if (Running* r = store ? store->find(id_) : nullptr) {
        if (r->finish.then) {
            // Wraps the earlier function and the new one into one, so then(a).then(b).then(c) runs
            // a, b and c in that order.
            r->finish.then = [first = std::move(r->finish.then), second = std::move(fn)] {
                first();
                second();
            };
        } else {
            r->finish.then = std::move(fn);
        }
    }
    return *this;
}

namespace {

// Starts a tween of `kind`; `setup` gives it its start and end values.
TweenHandle start(SceneObject& object, TweenKind kind, float seconds, TweenOptions options,
                  const std::function<void(Running&)>& setup) {
    // A destroyed object gets a default handle, and neither the setup nor the finish calls run.
    if (object.destroyed()) return {};
    World& world = object.world();
    TweenStore& store = TweenStore::of(world);
    Running r;
    r.kind = kind;
    // The running tween of this kind gives way without its finish calls.
    if (Running* old = store.find(object, r.kind)) store.remove(old->id);
    r.target = ObjectRef(&object);
    r.clock = options.clock;
    // Start values are read now, so a tween that replaces another carries on from wherever the old
    // one had brought the object. This must come before the zero-length case, which needs the end
    // values too.
    setup(r);
    // Written as a negation so that NaN, like zero and negative times, jumps straight to the end.
    if (!(seconds > 0)) {
        apply(object, r, 1);
        // The replaced tween may have been a scale tween, so its sprites are released before the
        // finish calls, which may start tweens of their own.
        store.refreshFrozen();
        runFinish(options);
        return TweenHandleMaker::finished(&world);
    }
    r.duration = seconds;
    r.id = store.nextId++;
    r.finish = std::move(options);
    store.running.push_back(std::move(r));
    store.refreshFrozen();
    // refreshFrozen() leaves `running` alone, so the last element is still the new tween.
    return TweenHandleMaker::running(&world, store.running.back().id);
}

// The colour a colour or alpha tween starts from; false, with one error line saying which
// tween found nothing to `act` on, when the object has nothing coloured.
bool readStartColor(const SceneObject& object, Color& out, const char* tween, const char* act) {
    // On failure `out` keeps its value and the caller goes on: the tween still runs its time and
    // makes its finish calls, though no colour is written.
    if (Tween::readColor(object, out)) return true;
    log::error(std::string(tween) + " tween on \"" + object.name() +
               "\": the object has no UI widget, sprite or renderer to " + act);
    return false;
}

}  // namespace

TweenHandle Tween::position(SceneObject& object, Vec3 target, float seconds, TweenOptions options) {
    return start(object, TweenKind::Position, seconds, std::move(options), [&](Running& t) {
        t.fromV = object.localPosition();
        t.toV = target;
    });
}

TweenHandle Tween::scale(SceneObject& object, Vec3 target, float seconds, TweenOptions options) {
    return start(object, TweenKind::Scale, seconds, std::move(options), [&](Running& t) {
        t.fromV = object.localScale();
        t.toV = target;
    });
}

TweenHandle Tween::rotationZ(SceneObject& object, float degrees, float seconds,
                             TweenOptions options) {
    return start(object, TweenKind::Rotation, seconds, std::move(options), [&](Running& t) {
        Vec3 e = object.localEulerAngles();
        t.aboutZ = true;
        t.fromV = e;
        // With the object at z 350 and a target of 10, the stored turn is 20: halfway the angle is
        // 360 and at the end 370, the same direction as 10.
        t.toV = {0, 0, shorterTurn(e.z, degrees)};
    });
}

TweenHandle Tween::rotation(SceneObject& object, Vec3 eulerDegrees, float seconds,
                            TweenOptions options) {
    return start(object, TweenKind::Rotation, seconds, std::move(options), [&](Running& t) {
        t.fromQ = object.localRotation();
        // Blending as quaternions takes the shorter way round, so angles a full turn apart mean
        // the same target.
        t.toQ = Quat::euler(eulerDegrees);
    });
}

TweenHandle Tween::color(SceneObject& object, Color target, float seconds, TweenOptions options) {
    return start(object, TweenKind::Color, seconds, std::move(options), [&](Running& t) {
        if (!readStartColor(object, t.fromC, "Colour", "colour")) t.fromC = target;
        t.toC = target;
    });
}

TweenHandle Tween::alpha(SceneObject& object, float target, float seconds, TweenOptions options) {
    return start(object, TweenKind::Alpha, seconds, std::move(options), [&](Running& t) {
        (void)readStartColor(object, t.fromC, "Alpha", "fade");
        // Only the alpha of fromC and toC is used by apply().
        t.toC = t.fromC;
        t.toC.a = target;
    });
}

// The object stays as the last step left it, and the finish calls are not made.
void Tween::halt(SceneObject& object, TweenKind kind) {
    TweenStore* store = object.world().service<TweenStore>();
    if (!store) return;
    if (Running* r = store->find(object, kind)) {
        store->remove(r->id);
        store->refreshFrozen();
    }
}

bool Tween::running(const SceneObject& object, TweenKind kind) {
    TweenStore* store = object.world().service<TweenStore>();
    Running* r = store ? store->find(object, kind) : nullptr;
    return r && r->target.get();
}

std::size_t Tween::runningCount(const World& world) {
    TweenStore* store = world.service<TweenStore>();
    if (!store) return 0;
    return static_cast<std::size_t>(std::count_if(store->running.begin(), store->running.end(),
                                                  [](const Running& r) { return r.target.get(); }));
}

void Tween::advance(World& world) {
    TweenStore* store = world.service<TweenStore>();
    if (!store) return;
    float realDt = world.time().realDelta();
    float gameDt = world.time().delta();
    // Ids are copied first because finish calls may change `running` during the loop. A tween
    // started by one of them is not in this list and takes its first step in the next advance().
    std::vector<std::uint64_t> ids;
    ids.reserve(store->running.size());
    for (const Running& r : store->running) ids.push_back(r.id);
    // Finish calls may start, replace or halt tweens, so each id is looked up again.
    for (std::uint64_t id : ids) {
        Running* r = store->find(id);
        if (!r) continue;
        SceneObject* object = r->target.get();
        if (!object) {
            store->remove(id);
            continue;
        }
        r->elapsed += r->clock == TweenClock::Real ? realDt : gameDt;
        // The small margin absorbs rounding in the summed frame times. Progress is linear: 0.25 s
        // into a 1 s tween t is 0.25, and at 1.1 s it is exactly 1, never beyond.
        bool done = r->elapsed >= r->duration - 1e-6f;
        apply(*object, *r, done ? 1.0f : r->elapsed / r->duration);
        if (!done) continue;
        // The finish calls are moved out and the entry removed before they run, since they may
        // change `running` and leave r dangling. They also see this tween as no longer running.
        TweenOptions finish = std::move(r->finish);
        store->remove(id);
        runFinish(finish);
    }
    // Running this each frame also brings in sprites added below a scaling object since the last
    // step.
    store->refreshFrozen();
}

}  // namespace lk
