/*
 * Hands out elements from one list per shape, and both ways of getting one, reuse and creation,
 * end in activation. An element becomes free again just by turning inactive; nothing has to be
 * returned.
 */
#include "gameplay/levels/factory/ElementPool.h"

#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"

namespace Kestro::Skyrondel::Elements::Factory {

ElementPool& ElementPool::Instance() {
    static Engine::ResettableStatic<ElementPool> pool;
    return *pool;
}

bool ElementPool::IsAvailable(const Handle& element) { return element && !element->IsActive(); }

const std::vector<ElementPool::Handle>& ElementPool::Shape(int shapeId) { return elementPool[shapeId]; }

ElementPool::Handle ElementPool::CreateElement(ElementData& data) {
    Handle made = FactoryProvidedObjectPool::CreateElement(data);
    elementPool[data.ShapeId].push_back(made);
    return made;
}

ElementPool::Handle ElementPool::GetElement(ElementData& data) {
    // An unknown shape gets an empty list here, so the search fails and an element is created.
    auto& shape = elementPool[data.ShapeId];
    Handle element;
    if (SearchCollection(shape, element)) {
        auto* factory = Factory();
        if (!factory) throw Engine::NullReferenceException("No element factory to set the element up");
        // Setup comes before Activate, so a reused element takes on its new record while still
        // inactive.
        factory->Setup(element, data);
    } else {
        element = CreateElement(data);
    }
    element->Activate();
    return element;
}

} // namespace Kestro::Skyrondel::Elements::Factory
