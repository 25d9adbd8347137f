#pragma once
// The grow-in of an element when its level starts. Building a level queues the animators;
// the level change runs the queue, smallest relative number first, and waits until the
// last grow-in has been started.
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

    // Starts the queued grow-ins one by one, 0.02 s of real time apart, then empties the
    // queue. An empty queue ends at once; animators destroyed meanwhile are skipped.
    static Engine::Routine StartAnimations();
    static std::size_t QueuedCount();

    // Starts this animator's grow-in.
    virtual void Run();

    void OnDestroy() override;

private:
    Engine::Ref<Element> element;
    float priority = 0;
    Engine::Vector3 targetScale{1, 1, 1};
};

} // namespace Kestro::Skyrondel::Elements
