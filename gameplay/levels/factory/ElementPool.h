#pragma once
// Keeps the elements of each shape for reuse across levels: a record gets the first
// inactive element of its shape, configured afresh, or a new one when none is free. The
// lists only grow.
#include "config/levels/ElementData.h"
#include "framework/objectpooling/FactoryProvidedObjectPool.h"
#include "gameplay/elements/Element.h"
#include "gameplay/levels/factory/ElementFactory.h"

#include <map>
#include <vector>

namespace Kestro::Skyrondel::Elements::Factory {

class ElementPool : public Utility::ObjectPooling::FactoryProvidedObjectPool<ElementFactory, SkyRondelEditor::Serialization::ElementData, Element> {
public:
    using ElementData = SkyRondelEditor::Serialization::ElementData;
    using Handle = Engine::Ref<Element>;

    // The process's pool, made at first use.
    static ElementPool& Instance();

    // The element exists and is not in play.
    bool IsAvailable(const Handle& element) override;
    // A new element from the factory, kept in its shape's list.
    Handle CreateElement(ElementData& data) override;
    // An active, configured element for the record.
    Handle GetElement(ElementData& data) override;

    // Every element of the shape ever made.
    const std::vector<Handle>& Shape(int shapeId);

private:
    std::map<int, std::vector<Handle>> elementPool;
};

} // namespace Kestro::Skyrondel::Elements::Factory
