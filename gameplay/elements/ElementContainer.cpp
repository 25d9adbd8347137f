#include "gameplay/elements/ElementContainer.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/elements/Element.h"

using Kestro::Skyrondel::Elements::ElementContainer;

ENGINE_REFLECT(ElementContainer, "Kestro.Skyrondel.Elements.ElementContainer", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<ElementContainer>>();
}

namespace Kestro::Skyrondel::Elements {

void ElementContainer::Awake() { SingletonBehaviour::Awake(); }

void ElementContainer::Clear() {
    elements.clear();
    // Deactivating or destroying a child may change the list of children: walk a copy.
    std::vector<Engine::Ref<Engine::GameObject>> children;
    for (const auto& child : GetGameObject()->Children()) children.emplace_back(child.get());
    for (const auto& child : children) {
        if (!child) continue;
        if (auto* element = child->GetComponent<Element>()) element->Deactivate();
        else Engine::Object::Destroy(child.Get());
    }
}

} // namespace Kestro::Skyrondel::Elements
