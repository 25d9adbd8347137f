#pragma once
// The celebration of a completed win-streak step, as far as the multiplier needs it until the
// celebration itself is built: the factor label at the end of the streak's bar (the first
// text under the effect, inactive ones included) shows the factor it is given or the next
// one. The celebration itself shows nothing yet and ends at once.
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Engine {
class Text;
}

namespace Kestro::Skyrondel::UI::Diamonds {

class MultiplierEffect : public Engine::Behaviour {
public:
    void Awake() override;

    void SetMultiplierText(std::int32_t factor);
    // The label shows the factor after the current one; nothing to wait for yet.
    Engine::RoutineHandle ShowNewMultiplier();
    // Starts the celebration; an empty handle, since there is none yet.
    Engine::RoutineHandle Play();

private:
    Engine::Ref<Engine::Text> multiplierText;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
