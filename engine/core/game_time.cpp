// Frame clocks and the physics step budget.
#include "engine/core/game_time.h"

#include <algorithm>
#include <cmath>

namespace lk {

int GameTime::beginFrame(double realDelta) {
    double real = std::clamp(realDelta, 0.0, kMaxFrameDelta);
    double game = real * timeScale_;
    ++frameCount_;
    realTime_ += real;
    gameTime_ += game;
    realDelta_ = static_cast<float>(real);
    delta_ = static_cast<float>(game);

    physicsBacklog_ += game;
    int steps = static_cast<int>(std::floor((physicsBacklog_ + kDueSlack) / kFixedStep));
    if (steps > kMaxStepsPerFrame) {
        // A long frame drops the physics it cannot catch up on rather than spiralling.
        steps = kMaxStepsPerFrame;
        physicsBacklog_ = 0;
    } else {
        physicsBacklog_ = std::max(0.0, physicsBacklog_ - steps * kFixedStep);
    }
    return steps;
}

}  // namespace lk
