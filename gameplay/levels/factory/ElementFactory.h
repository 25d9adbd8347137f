#pragma once
// Makes elements from their shape templates under the play field, and configures every
// element, new or reused, from its record: colour, diamond, number, self-rotation, place,
// movement and pop-in.
#include "config/levels/ElementData.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "framework/factorypattern/FactoryBase.h"
#include "framework/objectpooling/IObjectPoolFactory.h"
#include "gameplay/elements/Element.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Kestro::Skyrondel::Elements::Factory {

class ElementFactory
    : public Utility::FactoryPattern::FactoryBase<ElementFactory, SkyRondelEditor::Serialization::ElementData, Element>,
      public Utility::ObjectPooling::IObjectPoolFactory<Element, SkyRondelEditor::Serialization::ElementData> {
public:
    using ElementData = SkyRondelEditor::Serialization::ElementData;
    using Handle = Engine::Ref<Element>;

    static constexpr const char* UnsupportedMovement = "Error during deserialization generated MovementData";
    // Elements stand this far in front of the field.
    static constexpr float ElementZ = -30;

    // Configures the element from the record. A movement that is neither linear nor an orbit
    // fails with UnsupportedMovement.
    void Setup(Handle& element, ElementData& data) override;

    Engine::Ref<Engine::Transform> elementContainer;
    // Indexed by shape id.
    std::vector<Engine::Ref<Engine::Template>> elementTemplates;

protected:
    // A shape id outside the templates fails with ArgumentOutOfRangeException.
    Handle CreateInternal(ElementData& data) override;

private:
    static void SetupMovement(Element& element, const ElementData& data);
    static void SetupScale(Element& element, const ElementData& data);
};

} // namespace Kestro::Skyrondel::Elements::Factory
