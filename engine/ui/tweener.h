// Prepared tween components: set in a scene or added by code with from and to values, they play
// while enabled (or when played) and run their finish list when a one-shot play ends.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace lk {

class World;

// The progress `factor` runs from 0 (the start value) to 1 (the end value) forward, or back
// from 1 to 0 when played backward. Enabling a one-shot tween that stands at the end of its
// direction plays it again from that direction's start; disabling it stops it where it is.
//
// A tween added by code with `addPrepared` (or a type's own `add`) starts disabled, so it waits
// until it is enabled or played; one set in a scene plays as soon as the scene's enabled flag
// lets it. Tweens advance in the frame's tween step.
class Tweener : public Component {
public:
    static constexpr const char* kTypeName = "Tweener";
    static void describe(TypeBuilder<Tweener>& type);

    enum class Style : int { Once, Loop, PingPong };

    // Seconds for one pass from start to end.
    float duration = 1;
    Style style = Style::Once;
    // True: real time, so the tween runs while the game is paused.
    bool ignoreTimeScale = true;
    // Run once each time a one-shot play reaches its end, after the tween has disabled itself.
    EventList onFinished;

    float factor() const { return factor_; }
    bool playsForward() const { return direction_ > 0; }

    // Sets the direction and enables the tween.
    void play(bool forward);
    void PlayForward() { play(true); }
    void PlayReverse() { play(false); }
    // Back to the start value (factor 0), shown at once; the enabled flag is left alone.
    void reset();
    // Shows the value at `factor` without changing the progress.
    void sample(float factor, bool finished) { onUpdate(factor, finished); }

    // Finds the T on `object` or adds one, gives it `duration`, sets it back to its start
    // forward and enables it, which starts it. Null if T cannot be added.
    template <class T>
    static T* begin(SceneObject& object, float duration) {
        T* tween = object.getComponent<T>();
        if (!tween) tween = object.addComponent<T>();
        if (!tween) return nullptr;
        tween->duration = duration;
        tween->factor_ = 0;
        tween->direction_ = 1;
        tween->setEnabled(true);
        return tween;
    }
    // Adds a T that waits, disabled, to be played.
    template <class T>
    static T* addPrepared(SceneObject& object, float duration) {
        T* tween = object.addComponent<T>();
        if (!tween) return nullptr;
        tween->duration = duration;
        tween->setEnabled(false);
        return tween;
    }

    // The frame's step for prepared tweens (run by the UI system).
    static void advanceAll(World& world);

protected:
    // Shows the value at `factor`; `finished` is true on the step a one-shot play ends.
    virtual void onUpdate(float factor, bool finished) = 0;
    // The base's advance of the progress by `seconds`; a tween that drives other tweens (a
    // sequence) overrides it with nothing and never advances or finishes on its own.
    virtual void advanceTween(float seconds);
    void onEnable() override;

private:
    // A one-shot tween at the end of its direction goes back to that direction's start.
    void rewindIfAtEnd();

    float factor_ = 0;
    float direction_ = 1;
};

// The part every prepared tween of one value shares: the start and end values, their
// scene-file fields "from" and "to", and `add`. `Self` is the concrete tween (it keeps its own
// kTypeName and shows the value in onUpdate); `rest` is the value both ends start at. Made for
// the five tweens below only, in tweener.cpp.
template <class Self, class Value>
class ValueTweener : public Tweener {
public:
    static void describe(TypeBuilder<Self>& type);
    // Adds a Self that waits, disabled, to be played from `start` to `end`.
    static Self* add(SceneObject& object, Value start, Value end, float duration);

    Value from, to;

protected:
    explicit ValueTweener(Value rest = Value{}) : from(rest), to(rest) {}
};

// Local position from `from` to `to`.
class TweenPosition : public ValueTweener<TweenPosition, Vec3> {
public:
    static constexpr const char* kTypeName = "TweenPosition";

protected:
    void onUpdate(float factor, bool finished) override;
};

// Local scale from `from` to `to`.
class TweenScale : public ValueTweener<TweenScale, Vec3> {
public:
    static constexpr const char* kTypeName = "TweenScale";
    TweenScale() : ValueTweener(Vec3{1, 1, 1}) {}

protected:
    void onUpdate(float factor, bool finished) override;
};

// Local turn between two sets of Euler angles (degrees), each angle moving as its numbers say.
class TweenRotation : public ValueTweener<TweenRotation, Vec3> {
public:
    static constexpr const char* kTypeName = "TweenRotation";

protected:
    void onUpdate(float factor, bool finished) override;
};

// The alpha of what colour tweens act on (UI widget, else sprite, else material colour).
class TweenAlpha : public ValueTweener<TweenAlpha, float> {
public:
    static constexpr const char* kTypeName = "TweenAlpha";
    TweenAlpha() : ValueTweener(1.0f) {}

protected:
    void onUpdate(float factor, bool finished) override;
};

class TweenColor : public ValueTweener<TweenColor, Color> {
public:
    static constexpr const char* kTypeName = "TweenColor";

protected:
    void onUpdate(float factor, bool finished) override;
};

}  // namespace lk
