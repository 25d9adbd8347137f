/*
 * Instantiates an element from the template of its shape and writes a record's values onto it.
 * CreateInternal makes the object and hands it to Setup, which the pool also calls directly for an
 * element it reuses, so Setup has to replace what an earlier record left behind. Setup ends with
 * the movement and then the scale, in that order, because the scale can depend on the movement.
 * Moving elements are also entered in the list shared through Element::Moving.
 */
#include "gameplay/levels/factory/ElementFactory.h"

#include "config/variables/ConfigMapping.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/DifficultyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/DestructibleHighlight.h"
#include "gameplay/elements/ElementBonusstarManager.h"
#include "gameplay/elements/ElementStartAnimator.h"
#include "gameplay/elements/Movement.h"
#include "gameplay/elements/Orbital.h"
#include "gameplay/elements/ParticleInitializer.h"
#include "screens/ui/ColorCopy.h"
#include "screens/ui/TextColorCorrection.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::Elements::Factory::ElementFactory;

ENGINE_REFLECT(ElementFactory, "Kestro.Skyrondel.Elements.Factory.ElementFactory", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<ElementFactory>>()
        .Field("elementContainer", &ElementFactory::elementContainer)
        .Field("elementTemplates", &ElementFactory::elementTemplates);
}

namespace Kestro::Skyrondel::Elements::Factory {

namespace {
using Mapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using SkyRondelEditor::Serialization::LinearMovementData;
using SkyRondelEditor::Serialization::RotationData;

float Sign(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }

// Drops the element's own entry and, in the same pass, entries whose element is gone.
void RemoveFromMoving(Element& element) {
    auto& moving = Element::Moving();
    moving.erase(std::remove_if(moving.begin(), moving.end(), [&element](const auto& entry) { return !entry || entry.Refers(&element); }),
                 moving.end());
}
} // namespace

ElementFactory::Handle ElementFactory::CreateInternal(ElementData& data) {
    // The range is tested before the template is looked up, so a bad id never indexes the vector;
    // an empty template entry fails the same way.
    if (data.ShapeId < 0 || static_cast<std::size_t>(data.ShapeId) >= elementTemplates.size() || !elementTemplates[data.ShapeId])
        throw Engine::ArgumentOutOfRangeException(fmt::format("No element template for shape {0}", data.ShapeId), "ShapeId");
    auto* made = Engine::Instantiate(*elementTemplates[data.ShapeId], elementContainer.Get());
    auto* element = made->GetComponent<Element>();
    if (!element) throw Engine::MissingComponentException(fmt::format("The template of shape {0} has no element", data.ShapeId));
    // Done once when the element is made; a reused element goes straight to Setup and skips it.
    if (auto* highlight = element->Highlight()) highlight->Initialize();
    Handle handle(element);
    Setup(handle, data);
    return handle;
}

void ElementFactory::Setup(Handle& handle, ElementData& data) {
    Element& element = *handle;
    element.Data = data;
    element.HasDiamond = data.hasDiamond;
    for (const auto& copy : element.ColorCopies()) {
        if (!copy) continue;
        copy->SetGroup(::ColorCopy::ColorGroup::Element);
        // Group and colour id are both set before ApplyColor, so the colour is applied from the
        // new record's values.
        copy->SetElementColorId(data.ColorId);
        copy->ApplyColor();
    }
    if (element.HasDiamond) element.SetBonusStarManager(element.GetGameObject()->AddComponent<ElementBonusstarManager>());
    else if (auto* correction = element.TextColorCorrection()) correction->UpdateTextColor();

    const int number = DifficultyManager::GetElementNumber(data.TrueNumber);
    // The configured reduction never takes the number below 1: 12 reduced by 3 gives 9, while 2
    // reduced by 3 gives 1.
    element.SetLevel(std::max(number - Mapping::Instance()->ElementNumberReduced(), 1));
    // The speed is scaled as whole turns without its sign, which is put back afterwards: -90
    // degrees goes in as 0.25 and comes out negative. A speed of 0 stays 0 whatever the difficulty
    // makes of it, because its sign is 0.
    element.RotationSpeed =
        DifficultyManager::GetSpeed(std::abs(data.SelfRotationSpeed) / 360) * 360 * Sign(data.SelfRotationSpeed);

    auto& transform = element.GetTransform();
    transform.SetLocalPosition({data.LocalPos().x, data.LocalPos().y, ElementZ});
    transform.SetLocalRotation(Engine::Quaternion::Euler(0, 0, data.Rotation));
    // Set after the element's own turn and in world space, so the number stays upright on a turned
    // element.
    if (auto* label = element.LevelDisplay()) label->GetTransform().SetRotation(Engine::Quaternion::Identity());
    for (auto* particles : element.GetComponentsInChildren<ParticleInitializer>(true))
        particles->Init(data.ColorId, data.Scale, particles->GetTransform().SiblingIndex());

    // Has to run before SetupScale, which reads the modifier set here.
    SetupMovement(element, data);
    SetupScale(element, data);
}

void ElementFactory::SetupMovement(Element& element, const ElementData& data) {
    // Taken out first in every case, so a reused element is not listed twice and one that no
    // longer moves is not listed at all.
    RemoveFromMoving(element);
    if (!data.Movement) {
        element.SetModifier(nullptr);
        return;
    }
    if (auto* linear = dynamic_cast<const LinearMovementData*>(data.Movement.get()))
        element.SetModifier(std::make_shared<Movement>(element, data, *linear));
    else if (auto* orbit = dynamic_cast<const RotationData*>(data.Movement.get()))
        element.SetModifier(std::make_shared<Orbital>(element, data, *orbit));
    else
        throw Engine::InvalidOperationException(UnsupportedMovement);
    // Reached only with a supported modifier in place, since the unsupported case has thrown by
    // now.
    Element::Moving().emplace_back(&element);
    element.Modifier()->Apply();
}

void ElementFactory::SetupScale(Element& element, const ElementData& data) {
    Engine::Vector3 target{data.Scale.x, data.Scale.y, 0};
    auto* manager = GameManager::Instance();
    auto* animator = element.StartAnimator();
    // Endless rows appear at full size at once: the animator is switched off and the record's
    // scale is used directly.
    if (manager && manager->IsEndlessMode()) {
        if (animator) animator->SetEnabled(false);
        element.GetTransform().SetLocalScale(target);
        return;
    }
    // A linear movement brings its own starting scale, which replaces the record's; orbiting and
    // still elements keep the record's scale.
    if (auto* movement = dynamic_cast<Movement*>(element.Modifier())) {
        const Engine::Vector2 initial = movement->InitialScale();
        target = {initial.x, initial.y, 0};
    }
    if (animator) animator->Prepare(element, target);
    else element.GetTransform().SetLocalScale(target);
}

} // namespace Kestro::Skyrondel::Elements::Factory
