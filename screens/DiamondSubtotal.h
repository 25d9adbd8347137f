#pragma once
// The pile of diamonds won at the end of a level, as far as the flights and the win need it
// until the win screen's pile is built: landed diamonds wait in it, inactive, until the
// pour sends them one after another to the counter. It shows no count yet.
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <vector>

namespace Kestro::Skyrondel::UI::Diamonds {

class Diamond;

class DiamondSubtotal : public Utility::Singletons::SingletonBehaviour<DiamondSubtotal> {
public:
    // Keeps a landed diamond under the pile, inactive, where it landed.
    void Add(Diamond& diamond);
    // Its first occurrence; nothing for a diamond that is not in the pile.
    void Remove(Diamond& diamond);
    std::size_t Count() const { return diamonds.size(); }

    // Pours the pile into the counter, faster as it goes: clamp(1 / k, 0.05, 0.2) s of game
    // time before the k-th diamond. Ends as soon as the pile is empty, not waiting for the
    // last flight.
    static Engine::Routine MoveToTotal(Engine::Ref<DiamondSubtotal> self);

private:
    std::vector<Engine::Ref<Diamond>> diamonds;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
