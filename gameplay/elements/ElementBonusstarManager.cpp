/*
 * Makes an element look golden while it carries a diamond and pays the reward when it is
 * destroyed. Awake finds the element on the same object, recolours its parts and hangs the sparkle
 * effect under it; what must be undone later is kept in refs. MoveDiamond announces the payout,
 * starts the flights and credits the diamonds. Game over removes this component alone, and
 * OnDestroy then takes the effect away and gives the highlight its usual colour group back.
 */
#include "gameplay/elements/ElementBonusstarManager.h"

#include "config/playerdata/WrappingInt.h"
#include "config/playerdata/User.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/RecyclingPool.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animations/ColorFadeAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "framework/resourcemanagement/CachedResource.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/DestructibleHighlight.h"
#include "gameplay/elements/Element.h"
#include "screens/Diamond.h"
#include "screens/DiamondFactory.h"
#include "screens/DiamondMultiplier.h"
#include "screens/ui/ColorCopy.h"
#include "screens/ui/TextColorCorrection.h"

using Kestro::Skyrondel::Elements::ElementBonusstarManager;

ENGINE_REFLECT(ElementBonusstarManager, "Kestro.Skyrondel.Elements.ElementBonusstarManager", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Elements {

Engine::Event<Element&> ElementBonusstarManager::OnDiamondElementDestroyed;

namespace {
// The constant exists for its initialiser, which registers the clearing of the event's listeners
// at a static reset.
[[maybe_unused]] const bool registered =
    Engine::StaticReset::Register([] { ElementBonusstarManager::OnDiamondElementDestroyed.Clear(); });

Utility::ResourceManagement::CachedResource<Engine::Template>& EffectTemplate() {
    static Utility::ResourceManagement::CachedResource<Engine::Template> effect(ElementBonusstarManager::EffectPath, true);
    return effect;
}

using Mapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using UI::Diamonds::DiamondFactory;
using UI::Diamonds::DiamondMultiplier;

int CurrentFactor() {
    auto* multiplier = DiamondMultiplier::Instance();
    return multiplier ? multiplier->Factor() : 1;
}
} // namespace

void ElementBonusstarManager::Awake() {
    element = GetComponent<Element>();
    // Without an element nothing is set up, not even the game-over listener, and OnDestroy finds
    // both refs empty.
    if (!element) return;
    if (auto* image = element->Image()) {
        auto fade = Engine::RecyclingPool::MakeShared<Utility::Animations::ColorFadeAnimation>();
        fade->SetAnimationTime(1);
        fade->SetColors({Element::GOLD_COLOR, Element::YELLOW_COLOR});
        fade->SetLoop(true);
        Extensions::BehaviourAnimationExtension::RunAnimation(*this, fade, image);
    }
    if (auto* correction = element->TextColorCorrection()) {
        if (auto* text = correction->Text()) text->SetColor(Engine::Color::White());
        correction->SetEnabled(false);
    }
    if (auto* label = element->LevelDisplay()) label->SetColor(Engine::Color::White());
    if (auto* highlight = element->Highlight()) {
        colorCopy = highlight->GetComponent<::ColorCopy>();
        if (colorCopy) {
            colorCopy->SetGroup(::ColorCopy::ColorGroup::Gold);
            colorCopy->ApplyColor();
        }
    }
    if (auto* effect = EffectTemplate().Resource()) particleEffect = Engine::Instantiate(*effect, &element->GetTransform());
    Listen(GameManager::OnGameOver, ENGINE_BIND(this, ElementBonusstarManager, OnGameOver));
}

void ElementBonusstarManager::MoveDiamond() {
    if (element) OnDiamondElementDestroyed.Raise(*element);
    // The factor is read again on each pass. With a factor of 3 the flights start after 0, 0.2 and
    // 0.4 s and both counts go up by 3; a factor of 0 pays nothing.
    for (int i = 0; i < CurrentFactor(); ++i) {
        if (auto* factory = DiamondFactory::Instance()) {
            if (auto* diamond = factory->GenerateDiamond(GetTransform().Position()))
                diamond->MoveToCounter(static_cast<float>(i) / 5, false);
        }
        // Credited outside the factory check, so the player is paid even when no diamond can be
        // shown.
        auto& mapping = *Mapping::Instance();
        mapping.SetBonusStarsCollected(WrappingAdd(mapping.BonusStarsCollected(), 1));
        User::Current().SetDiamondCount(WrappingAdd(User::Current().DiamondCount(), 1));
    }
}

void ElementBonusstarManager::OnGameOver() { Engine::Object::Destroy(this); }

void ElementBonusstarManager::OnDestroy() {
    // The effect is a child of the element, not of this component, so it would stay on the element
    // if it were not destroyed here.
    if (particleEffect) Engine::Object::Destroy(particleEffect.Get());
    if (colorCopy) {
        colorCopy->SetGroup(::ColorCopy::ColorGroup::Element);
        colorCopy->ApplyColor();
    }
}

} // namespace Kestro::Skyrondel::Elements
