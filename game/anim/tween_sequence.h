// A prepared tween that plays a list of other prepared tweens one after another.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/tweener.h"

namespace lk {

// The sequence never advances or finishes by itself: each tween of the list, once it has run
// to its end, calls `OnTweenFinished`, which starts the next one; after the last one the
// sequence runs its own `onFinished` and disables itself. Only one-shot tweens ever finish, so
// a looping entry holds the sequence there.
class TweenSequence : public Tweener {
public:
    static constexpr const char* kTypeName = "TweenSequence";
    static void describe(TypeBuilder<TweenSequence>& type);

    // Played in order; an empty entry stops the sequence when it is reached.
    std::vector<Ref<Tweener>> tweeners;
    int currentTweenIndex = 0;

    // The finish call is attached on creation only, so a tween added later plays when its
    // turn comes but never moves the sequence on.
    void addTweener(Tweener* tweener);
    void resetTweeners();
    void OnTweenFinished();

    // Finds or adds a sequence on `go`, gives it `duration` and enables it, which starts it.
    static TweenSequence* Begin(SceneObject& go, float duration);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float, bool) override {}
    void advanceTween(float) override {}
};

}  // namespace lk
