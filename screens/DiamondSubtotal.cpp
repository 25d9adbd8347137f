#include "screens/DiamondSubtotal.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "screens/Diamond.h"
#include "screens/DiamondFactory.h"

#include <algorithm>

using Kestro::Skyrondel::UI::Diamonds::DiamondSubtotal;

ENGINE_REFLECT(DiamondSubtotal, "Kestro.Skyrondel.UI.Diamonds.DiamondSubtotal", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<DiamondSubtotal>>();
}

namespace Kestro::Skyrondel::UI::Diamonds {

void DiamondSubtotal::Add(Diamond& diamond) {
    diamonds.emplace_back(&diamond);
    diamond.GetTransform().SetParent(&GetTransform(), true);
    diamond.GetGameObject()->SetActive(false);
}

void DiamondSubtotal::Remove(Diamond& diamond) {
    auto found = std::find_if(diamonds.begin(), diamonds.end(), [&](const auto& held) { return held.Get() == &diamond; });
    if (found != diamonds.end()) diamonds.erase(found);
}

Engine::Routine DiamondSubtotal::MoveToTotal(Engine::Ref<DiamondSubtotal> self) {
    for (int poured = 1; self && !self->diamonds.empty(); ++poured) {
        co_yield Engine::WaitForSeconds{std::clamp(1.0f / static_cast<float>(poured), 0.05f, 0.2f)};
        if (!self || self->diamonds.empty()) co_return;
        Diamond* next = self->diamonds.front().Get();
        if (!next) {
            self->diamonds.erase(self->diamonds.begin());
            continue;
        }
        // Out from under the dialog, which hides once the pour is over, cutting off flights.
        if (auto* factory = DiamondFactory::Instance()) next->GetTransform().SetParent(&factory->GetTransform(), true);
        next->GetGameObject()->SetActive(true);
        next->MoveToCounter(0, true);
    }
}

} // namespace Kestro::Skyrondel::UI::Diamonds
