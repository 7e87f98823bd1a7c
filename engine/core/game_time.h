// The clocks of one world: game time (scaled, stops at time scale 0) and real time.
#pragma once

namespace lk {

class GameTime {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrameDelta = 0.1;
    static constexpr int kMaxStepsPerFrame = 5;
    // Due times are compared with this slack, so 0.5 s at 1/60 s frames is due on frame 30.
    static constexpr double kDueSlack = 1e-6;

    // Starts a frame that lasted `realDelta` seconds; returns the physics steps it owes.
    int beginFrame(double realDelta);

    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    // The game-time delta of this frame, or the fixed step inside a physics step.
    float delta() const { return inFixedStep_ ? static_cast<float>(kFixedStep) : delta_; }
    float realDelta() const { return realDelta_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    long long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    void setInFixedStep(bool in) { inFixedStep_ = in; }

    bool gameTimeReached(double due) const { return gameTime_ >= due - kDueSlack; }
    bool realTimeReached(double due) const { return realTime_ >= due - kDueSlack; }

private:
    double gameTime_ = 0;
    double realTime_ = 0;
    double physicsBacklog_ = 0;
    float delta_ = 0;
    float realDelta_ = 0;
    float timeScale_ = 1;
    long long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace lk
