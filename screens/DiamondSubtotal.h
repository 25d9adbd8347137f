#pragma once
// The win screen's pile of diamonds won at the end of a level, with its count: landed
// diamonds wait in it, inactive, where they landed, until the pour sends them one after
// another to the counter. A video can multiply the pile (see DuplicateDiamondsButton).
#include "engine/base/Generator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Kestro::Skyrondel::UI::Diamonds {

class Diamond;

class DiamondSubtotal : public Utility::Singletons::SingletonBehaviour<DiamondSubtotal> {
public:
    static constexpr float WiggleSeconds = 0.1f;

    // The count label's text; "{0}" stands for the count (scene setting).
    std::string textTemplate = "{0}";

    void Awake() override;

    // Keeps a landed diamond under the pile, inactive, where it landed, and wiggles the pile.
    void Add(Diamond& diamond);
    // Its first occurrence; nothing for a diamond that is not in the pile.
    void Remove(Diamond& diamond);
    std::size_t Count() const { return diamonds.size(); }
    Engine::Text* Label() const { return text.Get(); }

    // Nothing until first advanced; then pays (pile size) x (m - 1) diamonds into the wallet
    // at once, logs that number and yields as many inactive copies of the first diamond,
    // beside it under the pile and not in it.
    Engine::Generator<Engine::GameObject*> Multiply(std::int32_t m);

    // Pours the pile into the counter, faster as it goes: clamp(1 / k, 0.05, 0.2) s of game
    // time before the k-th diamond. Ends as soon as the pile is empty, not waiting for the
    // last flight.
    static Engine::Routine MoveToTotal(Engine::Ref<DiamondSubtotal> self);

private:
    static Engine::Routine Wiggle(Engine::Ref<DiamondSubtotal> self);
    void ShowCount();

    std::vector<Engine::Ref<Diamond>> diamonds;
    Engine::Ref<Engine::Text> text;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
