#pragma once
// One of the five win numbers under the streak's progress bar. The labels number the wins of
// the current step block (1 to 5, 6 to 10, ... up to 16 to 20), and swap to the next block,
// one after another, once a step is completed.
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <array>
#include <cstdint>

namespace Engine {
class Text;
}

namespace Kestro::Skyrondel::UI::Diamonds {

class LevelNumber : public Engine::Behaviour {
public:
    static constexpr std::size_t Count = 5;
    static constexpr float SwapHalfSeconds = 0.5f;

    // The label's number within a block of five.
    std::int32_t add = 1;

    // The labels by their place under their parent.
    static const std::array<Engine::Ref<LevelNumber>, Count>& Numbers();
    // Renumbers the labels from the last to the first, spread over `time` seconds.
    static Engine::Routine ExchangeNumbers(float time);

    // add + 5 x (the streak's factor within 1..4) - 5.
    std::int32_t Number() const;

    void Awake() override;
    void OnEnable() override;

private:
    static Engine::Routine Swap(Engine::Ref<LevelNumber> self);
    void ShowNumber();

    Engine::Ref<Engine::Text> text;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
