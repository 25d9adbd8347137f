/*
 * Moves a transform between two points read in one coordinate space, local or world. The setters
 * choose how CurrentEndPoint finds the goal, Start records where the target stands, and Update
 * measures the way from there on each step, so Start must run before Update. Absolute kinds
 * compute the place afresh from the progress, while the offset kind adds small steps to wherever
 * the target is now.
 */
#include "framework/animations/MovementAnimation.h"

#include "engine/base/Exceptions.h"
#include "engine/time/Time.h"

#include <cmath>
#include <string>

namespace Kestro::Skyrondel::Utility::Animations {
namespace {
constexpr float Pi = 3.1415927f;
}

void MovementAnimation::SetTargetTransform(Engine::Transform* transform) {
    targetTransform = transform;
    absolute = true;
    targetType = EndPointEnum::TrackTransform;
}

void MovementAnimation::SetEndPoint(Engine::Vector3 point) {
    endPoint = point;
    absolute = true;
    targetType = EndPointEnum::MoveToPoint;
}

void MovementAnimation::SetOffset(Engine::Vector3 perSecond) {
    offset = perSecond;
    absolute = false;
    targetType = EndPointEnum::Offset;
}

// Start, a followed transform and WritePosition go by the same flag, so changing it during a run
// would mix local and world coordinates.
Engine::Vector3 MovementAnimation::ReadPosition(const Engine::Transform& transform) const {
    return useLocalSpace ? transform.LocalPosition() : transform.Position();
}

void MovementAnimation::WritePosition(Engine::Transform& transform, Engine::Vector3 position) const {
    if (useLocalSpace) transform.SetLocalPosition(position);
    else transform.SetPosition(position);
}

Engine::Vector3 MovementAnimation::CurrentEndPoint() const {
    switch (targetType) {
    // Update subtracts startPoint again, which leaves the plain offset as its diff.
    case EndPointEnum::Offset: return startPoint + offset;
    case EndPointEnum::MoveToPoint: return endPoint;
    case EndPointEnum::TrackTransform: {
        Engine::Transform* followed = targetTransform.Get();
        if (!followed) throw Engine::NullReferenceException("The followed transform does not exist.");
        return ReadPosition(*followed);
    }
    }
    throw Engine::Exception();
}

void MovementAnimation::Start() { startPoint = ReadPosition(TargetOrThrow()); }

void MovementAnimation::Update() {
    Engine::Vector3 diff = CurrentEndPoint() - startPoint;
    float progress = Progress();
    // Also NaN (a zero time on a frame without time): placing there would write NaN.
    if (!std::isfinite(progress)) return;
    Engine::Transform& target = TargetOrThrow();
    if (!absolute) {
        // An offset of 3 per second over a frame of 0.02 seconds moves the target by 0.06. The
        // progress does not scale this step.
        Engine::Vector3 step = diff * Engine::Time::DeltaTime();
        target.Translate(step, useLocalSpace ? Engine::Space::Self : Engine::Space::World);
        return;
    }
    Engine::Vector3 arc;
    // The arc is diff turned by 90 degrees in the xy plane, times a sine. With diff (4, 0, 0),
    // curveCount 1 and curveScale 0.5, progress 0.5 adds (0, 2, 0). A whole curveCount brings the
    // sine back to about 0 at progress 1, and a count of 0 gives no arc.
    if (curveScale != 0)
        arc = Engine::Vector3(-diff.y, diff.x, diff.z) * (std::sin(progress * (curveCount * Pi)) * curveScale);
    WritePosition(target, startPoint + diff * progress + arc);
}

void MovementAnimation::End() {
    // The last step need not land on progress 1, so the end point is read once more and written
    // directly.
    if (absolute) WritePosition(TargetOrThrow(), CurrentEndPoint());
}

} // namespace Kestro::Skyrondel::Utility::Animations
