/*
 * Stores keys sorted by time and evaluates the curve they describe. Both ways of replacing the
 * keys end in SortKeys, because Evaluate takes the first and last keys as the ends and searches
 * the rest by halving. Evaluate first folds the time into the keyed range through WrapTime, then
 * blends the two keys around it.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Equal tangents at both ends make the cubic a straight line: from (0, 0) to (2, 4) the slope
    // is 2, and time 1 gives 2.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> value) {
    keys = std::move(value);
    SortKeys();
}

void AnimationCurve::AssignKeys(std::span<const Keyframe> value) {
    // The span must not view this curve's own keys, since assign overwrites the vector it would be
    // reading.
    keys.assign(value.begin(), value.end());
    SortKeys();
}

void AnimationCurve::SortKeys() {
    // Keys with equal times keep their given order, which decides the values on each side of a
    // jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Needs at least one key, which Evaluate has checked.
float AnimationCurve::WrapTime(float time) const {
    const float first = keys.front().time;
    const float last = keys.back().time;
    const float length = last - first;
    const bool before = time < first;
    if ((!before && time <= last) || length <= 0) return time;
    const WrapMode mode = before ? preWrapMode : postWrapMode;
    if (mode == WrapMode::Loop) {
        // fmod keeps the sign of its first operand, hence the correction. With keys from 1 to 3,
        // time 6 maps to 2; time 0 gives -1, then 1, and also maps to 2.
        float offset = std::fmod(time - first, length);
        if (offset < 0) offset += length;
        return first + offset;
    }
    if (mode == WrapMode::PingPong) {
        // One round trip is twice the length, and its second half runs backwards: with keys from 1
        // to 3, time 4 has offset 3, mirrored to 1, and maps to 2.
        float offset = std::fmod(std::fabs(time - first), 2 * length);
        return first + (offset <= length ? offset : 2 * length - offset);
    }
    return time; // clamped below by the end keys
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // A time that is not a number reads as the start, so nothing downstream sees one.
    if (keys.size() == 1 || std::isnan(time)) return keys.front().value;
    time = WrapTime(time);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly after the time, so of several inner keys at exactly this time
    // the last one starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so the formula scales them by
    // the span.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

} // namespace Engine
