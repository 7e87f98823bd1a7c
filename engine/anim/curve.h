// One animated value over time: keys joined by cubic Hermite segments, or held in steps.
#pragma once

#include <vector>

namespace lk {

struct Keyframe {
    float time = 0;  // Seconds from the start of the clip.
    float value = 0;
    // Slopes in value per second on each side of the key; flat (0) gives the ease-in-out shape.
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    enum class Mode { Smooth, Step };

    Curve() = default;
    // Keys in any order; they are kept sorted by time (equal times keep their order).
    explicit Curve(std::vector<Keyframe> keys, Mode mode = Mode::Smooth);

    // Flat-ended cubic from (t0, v0) to (t1, v1).
    static Curve easeInOut(float t0, float v0, float t1, float v1);
    static Curve constant(float value);
    // Held values for on/off flags: each key's value lasts until the next key.
    static Curve step(std::vector<Keyframe> keys);

    // Before the first key the first value, after the last key the last value; an empty
    // curve reads 0.
    float evaluate(float time) const;
    // As evaluate, but held between keys whatever the curve's mode.
    float evaluateStep(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    Mode mode() const { return mode_; }
    bool empty() const { return keys_.empty(); }
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
    Mode mode_ = Mode::Smooth;
};

}  // namespace lk
