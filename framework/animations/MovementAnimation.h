#pragma once
// Moves a transform: onto another transform (followed every step), to a fixed point, or by
// an offset per second of scaled time. The absolute kinds place the target at
// start + (end - start) * progress, optionally along a sideways arc, and end exactly on the
// end point; the offset kind moves by increments and has no end placing.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "framework/animations/AnimationData.h"

#include <cstdint>

namespace Kestro::Skyrondel::Utility::Animations {

class MovementAnimation : public AnimationDataOf<Engine::Transform> {
public:
    enum class EndPointEnum : std::int32_t { TrackTransform = 0, MoveToPoint = 1, Offset = 2 };

    // Each setter switches the kind; the last one set wins.
    Engine::Transform* TargetTransform() const { return targetTransform.Get(); }
    void SetTargetTransform(Engine::Transform* transform);
    Engine::Vector3 EndPoint() const { return endPoint; }
    void SetEndPoint(Engine::Vector3 point);
    Engine::Vector3 Offset() const { return offset; }
    void SetOffset(Engine::Vector3 perSecond);
    EndPointEnum Kind() const { return targetType; }

    float CurveScale() const { return curveScale; }
    void SetCurveScale(float value) { curveScale = value; }
    std::int32_t CurveCount() const { return curveCount; }
    void SetCurveCount(std::int32_t value) { curveCount = value; }
    bool UseLocalSpace() const { return useLocalSpace; }
    void SetUseLocalSpace(bool value) { useLocalSpace = value; }
    Engine::Vector3 StartPoint() const { return startPoint; }
    void SetStartPoint(Engine::Vector3 value) { startPoint = value; }

    // The end point now: a followed transform is read afresh. Throws NullReferenceException
    // when that transform is gone.
    Engine::Vector3 CurrentEndPoint() const;

    void Start() override;
    void Update() override;
    void End() override;

private:
    Engine::Vector3 ReadPosition(const Engine::Transform& transform) const;
    void WritePosition(Engine::Transform& transform, Engine::Vector3 position) const;

    EndPointEnum targetType = EndPointEnum::Offset;
    bool absolute = false;
    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Vector3 endPoint;
    Engine::Vector3 offset;
    float curveScale = 0;
    std::int32_t curveCount = 0;
    bool useLocalSpace = false;
    Engine::Vector3 startPoint;
};

} // namespace Kestro::Skyrondel::Utility::Animations
