#pragma once
// The grow-in of an element or a pickup when its level starts: from nothing to its size
// with a small bounce and a knock. Building a level queues the animators; the level change
// runs the queue, elements by their relative number (smallest first), pickups as if theirs
// were 2, and waits until the last grow-in has been started.
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Kestro::Skyrondel::Elements {

class Element;

class ElementStartAnimator : public Engine::Behaviour {
public:
    // Shrinks the element to nothing and queues it; in endless mode elements appear at once
    // and nothing is queued.
    void Prepare(Element& element, Engine::Vector3 targetScale);
    // The same for a pickup, this animator's own object, which grows to the whole target.
    void Prepare(Engine::Component& pickup, Engine::Vector3 targetScale);

    static constexpr float PickupPriority = 2;
    static constexpr float Interval = 0.02f;
    static constexpr float GrowTime = 0.5f;
    static constexpr float BounceTime = 0.15f;
    static constexpr float BounceSeverity = 0.2f;

    // Starts the queued grow-ins one by one, 0.02 s of real time apart, taking each out of
    // the queue as it starts. An empty queue ends at once; animators destroyed or started by
    // another run meanwhile are skipped.
    static Engine::Routine StartAnimations();
    static std::size_t QueuedCount();

    // Starts this animator's grow-in.
    virtual void Run();

    float Priority() const { return priority; }
    Engine::Vector3 TargetScale() const { return targetScale; }

    void OnDestroy() override;

private:
    void Enqueue();
    // Whether the animator was still queued; it is not any more.
    static bool TakeFromQueue(const ElementStartAnimator* animator);

    Engine::Ref<Element> element;
    float priority = 0;
    Engine::Vector3 targetScale{1, 1, 1};
};

} // namespace Kestro::Skyrondel::Elements
