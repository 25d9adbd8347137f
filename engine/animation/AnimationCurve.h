#pragma once
// A keyframed curve from time to value: cubic Hermite segments between keys, shaped by each
// key's tangents (an infinite tangent holds the earlier key's value up to the next key).
// Before the first and after the last key the wrap modes decide: clamp to the end value,
// loop, or ping-pong. Keys are kept sorted by time.
#include <span>
#include <vector>

namespace Engine {

enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    // A straight line between two keys; a flat line over a span.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys; the key's value with one; the first key's value for a time that is
    // not a number.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys; }
    void SetKeys(std::vector<Keyframe> value);
    // Keeps the storage, so replacing keys of the same count allocates nothing.
    void AssignKeys(std::span<const Keyframe> value);
    int Length() const { return static_cast<int>(keys.size()); }

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

private:
    float WrapTime(float time) const;
    void SortKeys();

    std::vector<Keyframe> keys;
};

} // namespace Engine
