// Evaluation of keyframe curves.
#include "engine/anim/curve.h"

#include <algorithm>

namespace lk {

// Sorts the keys by time once at construction, which both evaluators rely on to find a segment by
// binary search. The smooth path clamps outside the key range and blends the two keys around the
// time with a cubic; the step path returns the value of the last key reached. A Step curve goes to
// the step path from either entry point.
Curve::Curve(std::vector<Keyframe> keys, Mode mode) : keys_(std::move(keys)), mode_(mode) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::constant(float value) {
    return Curve({{0, value, 0, 0}});
}

Curve Curve::step(std::vector<Keyframe> keys) {
    return Curve(std::move(keys), Mode::Step);
}

namespace {

// The first key whose time is after `time`; keys before it have been reached.
std::vector<Keyframe>::const_iterator after(const std::vector<Keyframe>& keys, float time) {
    // Among keys with equal times the last one wins: with keys at 0, 1, 1 and 2, time 1 yields the
    // key at 2, so the one before it is the second key at 1.
    return std::upper_bound(keys.begin(), keys.end(), time,
                            [](float t, const Keyframe& k) { return t < k.time; });
}

}  // namespace

float Curve::evaluateStep(float time) const {
    if (keys_.empty()) return 0;
    auto next = after(keys_, time);
    // No key has been reached yet, and std::prev of begin would be undefined.
    if (next == keys_.begin()) return keys_.front().value;
    return std::prev(next)->value;
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (mode_ == Mode::Step) return evaluateStep(time);
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two clamps above leave a time strictly inside the range, so `next` is neither begin nor
    // end and both neighbours exist.
    auto next = after(keys_, time);
    const Keyframe& a = *std::prev(next);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Flat keys (0 s, 0) and (2 s, 10) at 0.5 s give s = 0.25 and h01 = 0.15625, so the result is
    // 1.5625 where a straight line would give 2.5.
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // Cubic Hermite basis; tangents are per second, so they scale with the segment's length.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace lk
