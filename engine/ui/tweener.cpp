// The prepared tweens' progress, styles and finish lists.
#include "engine/ui/tweener.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/tween.h"

namespace lk {

// Moves a prepared tween's progress by the frame's time and turns it into a shown value.
// advanceAll picks the clock and calls advanceTween, which applies the style and hands the factor
// to the concrete type's onUpdate, where from and to are blended into the object. The enabled flag
// is the play switch: play sets it, a finished one-shot clears it, and rewindIfAtEnd lets a
// finished tween run again.
void Tweener::describe(TypeBuilder<Tweener>& type) {
    type.base<Component>()
        .field("duration", &Tweener::duration)
        .field("style", &Tweener::style,
               {{"Once", Style::Once}, {"Loop", Style::Loop}, {"PingPong", Style::PingPong}})
        .field("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .field("onFinished", &Tweener::onFinished)
        .method("play", &Tweener::play)
        .method("PlayForward", &Tweener::PlayForward)
        .method("PlayReverse", &Tweener::PlayReverse)
        .method("reset", &Tweener::reset);
}

void Tweener::play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    // An enabled tween gets no onEnable, so it is rewound here; a disabled one is rewound by
    // onEnable. Part of the way through, only the direction changes and the progress carries on
    // from where it stands.
    if (enabled()) {
        rewindIfAtEnd();
    } else {
        setEnabled(true);
    }
}

void Tweener::reset() {
    // The direction stays: a backward one-shot tween reset to 0 stands at its end, so enabling it
    // next starts it from 1.
    factor_ = 0;
    onUpdate(0, false);
}

void Tweener::onEnable() {
    rewindIfAtEnd();
}

void Tweener::rewindIfAtEnd() {
    if (style != Style::Once) return;
    if (direction_ > 0 && factor_ >= 1) factor_ = 0;
    if (direction_ < 0 && factor_ <= 0) factor_ = 1;
}

void Tweener::advanceTween(float seconds) {
    // With duration 2, a 0.5 s step adds 0.25, or takes it off when playing backward; a duration
    // of 0 or less covers a whole pass in one step.
    factor_ += duration > 0 ? direction_ * seconds / duration : direction_;
    switch (style) {
        case Style::Once:
            if (direction_ > 0 ? factor_ < 1 : factor_ > 0) break;
            factor_ = direction_ > 0 ? 1.0f : 0.0f;
            onUpdate(factor_, true);
            // Disabled before the finish list runs, so a delegate may start it again.
            setEnabled(false);
            {
                // The calls run from a copy, so the list being run outlives a call that changes
                // onFinished or destroys this tween.
                EventList calls = onFinished;
                calls.invoke();
            }
            return;
        case Style::Loop:
            factor_ -= std::floor(factor_);
            break;
        case Style::PingPong:
            // A long frame could overshoot by more than one pass; fold it back into 0..1.
            factor_ = std::fmod(factor_, 2.0f);
            // fmod keeps the sign: a backward step from 0.1 to -0.2 becomes 1.8 here, then 0.2
            // below with the direction turned forward.
            if (factor_ < 0) factor_ += 2;
            if (factor_ > 1) {
                factor_ = 2 - factor_;
                direction_ = -direction_;
            }
            break;
    }
    onUpdate(factor_, false);
}

void Tweener::advanceAll(World& world) {
    const TypeInfo& type = TypeRegistry::of<Tweener>();
    float realDt = world.time().realDelta();
    float gameDt = world.time().delta();
    world.forEachActiveComponentOf({&type}, [&](Component& c) {
        auto& tween = static_cast<Tweener&>(c);
        // A tween disabled by an earlier one's finish list this step waits.
        if (!tween.isActiveAndEnabled()) return;
        tween.advanceTween(tween.ignoreTimeScale ? realDt : gameDt);
    });
}

template <class Self, class Value>
void ValueTweener<Self, Value>::describe(TypeBuilder<Self>& type) {
    Value Self::*fromField = &ValueTweener::from;
    Value Self::*toField = &ValueTweener::to;
    type.template base<Tweener>().field("from", fromField).field("to", toField);
}

template <class Self, class Value>
Self* ValueTweener<Self, Value>::add(SceneObject& object, Value start, Value end, float duration) {
    Self* tween = addPrepared<Self>(object, duration);
    if (tween) {
        tween->from = start;
        tween->to = end;
    }
    return tween;
}

// The template's bodies live in this file, so a further value tween needs its own line here to
// link.
template class ValueTweener<TweenPosition, Vec3>;
template class ValueTweener<TweenScale, Vec3>;
template class ValueTweener<TweenRotation, Vec3>;
template class ValueTweener<TweenAlpha, float>;
template class ValueTweener<TweenColor, Color>;

void TweenPosition::onUpdate(float factor, bool) {
    object().setLocalPosition(lerp(from, to, factor));
}

void TweenScale::onUpdate(float factor, bool) {
    object().setLocalScale(lerp(from, to, factor));
}

void TweenRotation::onUpdate(float factor, bool) {
    object().setLocalEulerAngles(lerp(from, to, factor));
}

void TweenAlpha::onUpdate(float factor, bool) {
    Color c;
    if (!Tween::readColor(object(), c)) return;
    c.a = lerp(from, to, factor);
    Tween::writeColor(object(), c);
}

void TweenColor::onUpdate(float factor, bool) {
    Tween::writeColor(object(), Color::lerp(from, to, factor));
}

}  // namespace lk
