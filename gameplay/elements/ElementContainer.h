#pragma once
// The play field: its list of active elements. Clearing it sends the elements under it back
// to their pool and destroys every other child.
#include "framework/singletons/SingletonBehaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Kestro::Skyrondel::Elements {

class Element;

class ElementContainer : public Utility::Singletons::SingletonBehaviour<ElementContainer> {
public:
    void Awake() override;

    const std::vector<Engine::Ref<Element>>& Elements() const { return elements; }
    // Empties the list, then deactivates each child carrying an element and destroys the
    // other children (at the end of the frame).
    void Clear();

private:
    std::vector<Engine::Ref<Element>> elements;
};

} // namespace Kestro::Skyrondel::Elements
