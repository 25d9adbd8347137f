#pragma once
// One flying diamond: it spins once per second of game time and flies on a single sideways
// arc to the counter's glyph or into the win subtotal. The payer has already raised the
// wallet; a landing on the counter only raises the shown count, so the counter catches up
// one landing at a time.
#include "engine/audio/AudioClip.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace Engine {
class Image;
class Transform;
} // namespace Engine

namespace Kestro::Skyrondel::Utility::Tasks {
class Task;
}

namespace Kestro::Skyrondel::UI::Diamonds {

class Diamond : public Engine::Behaviour {
public:
    // Flights near a side of the screen bend less, so they stay on it.
    static constexpr float EdgeLine = 2.4f;
    static constexpr float MaxArc = 0.3f;
    static constexpr float FlightSeconds = 0.7f;
    static constexpr float ScaleInSeconds = 0.35f;

    Engine::Ref<Engine::AudioClip> starStart;
    Engine::Ref<Engine::AudioClip> starCollect;

    Engine::Image* Image() const { return image.Get(); }

    void Awake() override;
    void Update() override;

    // Ends once the diamond has landed on the counter and raised the shown count by 1.
    // Without a counter in the scene it lands where it is, after its delay.
    std::shared_ptr<Utility::Tasks::Task> MoveToCounter(float delay, bool scaleUp);
    // Ends once the subtotal has taken the diamond; without a subtotal it goes to the counter.
    std::shared_ptr<Utility::Tasks::Task> MoveToSubtotal(float delay);
    void PlaySound();

    // Horizontal distance from world x to the edge line on its side (x = 0 counts as right).
    static float GetMinEdgeDistance(float worldX);

private:
    static Engine::Routine Flight(Engine::Ref<Diamond> self, Engine::Ref<Engine::Transform> target, float delay);
    static Engine::Routine ToCounter(Engine::Ref<Diamond> self, float delay, bool scaleUp);
    static Engine::Routine ToSubtotal(Engine::Ref<Diamond> self, float delay);
    void LandOnCounter();
    void Play(Engine::AudioClip* clip);
    void LockWorldScale();

    Engine::Ref<Engine::Image> image;
    double scaleInEnd = 0; // real time at which a scale-in started by MoveToCounter is over
};

} // namespace Kestro::Skyrondel::UI::Diamonds
