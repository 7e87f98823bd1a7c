// Chaining prepared tweens through their finish lists.
#include "game/anim/tween_sequence.h"

#include "engine/core/name.h"

namespace lk {

void TweenSequence::describe(TypeBuilder<TweenSequence>& type) {
    type.base<Tweener>()
        .field("tweeners", &TweenSequence::tweeners)
        .field("currentTweenIndex", &TweenSequence::currentTweenIndex)
        .method("OnTweenFinished", &TweenSequence::OnTweenFinished)
        .method("resetTweeners", &TweenSequence::resetTweeners);
}

TweenSequence* TweenSequence::Begin(SceneObject& go, float duration) {
    return Tweener::begin<TweenSequence>(go, duration);
}

void TweenSequence::addTweener(Tweener* tweener) {
    tweeners.emplace_back(tweener);
}

void TweenSequence::resetTweeners() {
    for (const Ref<Tweener>& ref : tweeners) {
        if (Tweener* tween = ref.get()) tween->reset();
    }
}

void TweenSequence::onCreate() {
    static const Name kFinished("OnTweenFinished");
    for (const Ref<Tweener>& ref : tweeners) {
        Tweener* tween = ref.get();
        if (!tween) continue;
        // A copied sequence finds the call already there, copied along with its tweens; a
        // second one would move it on twice per tween.
        bool attached = false;
        for (const EventCall& call : tween->onFinished.calls()) {
            attached = attached || (call.target.get() == this && call.method == kFinished);
        }
        if (!attached) tween->onFinished.add(ComponentRef(this), kFinished);
        tween->setEnabled(false);
    }
}

void TweenSequence::onEnable() {
    Tweener::onEnable();
    // Enabling always starts the first tween, so the count starts there too: a sequence that
    // finished (or was stopped half-way) plays again from its beginning, none skipped.
    currentTweenIndex = 0;
    if (tweeners.empty()) return;
    if (Tweener* first = tweeners.front().get()) first->setEnabled(true);
}

void TweenSequence::onDisable() {
    for (const Ref<Tweener>& ref : tweeners) {
        if (Tweener* tween = ref.get()) tween->setEnabled(false);
    }
}

void TweenSequence::OnTweenFinished() {
    ++currentTweenIndex;
    if (currentTweenIndex > static_cast<int>(tweeners.size()) - 1) {
        onFinished.invoke();
        setEnabled(false);
        return;
    }
    // Only scene data could have set the index below the list; enabling sets it back to 0.
    if (currentTweenIndex < 0) return;
    if (Tweener* next = tweeners[static_cast<std::size_t>(currentTweenIndex)].get()) {
        next->setEnabled(true);
    }
}

}  // namespace lk
