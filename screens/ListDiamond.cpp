/*
 * Drives one diamond of the turn-limit row from placement to removal. Init resets the object and
 * gives it a limit, then each landing passes the move count to OnPlayerLanded, which starts either
 * the blink or the fall. Both effects are routines on this component, and each new state first
 * stops the running ones, so two effects never fight over the picture or the position. The factor
 * label is refreshed apart from that, on enable, at level start and whenever the active skin
 * changes.
 */
#include "screens/ListDiamond.h"

#include "config/variables/ConfigMapping.h"
#include "engine/base/Random.h"
#include "engine/base/RecyclingPool.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animations/ForceAnimation.h"
#include "gameplay/GameManager.h"
#include "screens/DiamondMultiplier.h"
#include "screens/Skin.h"

#include <cmath>
#include <string>

using Kestro::Skyrondel::UI::Diamonds::ListDiamond;

ENGINE_REFLECT(ListDiamond, "Kestro.Skyrondel.UI.Diamonds.ListDiamond", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
constexpr float Pi = 3.1415927f;
constexpr float FallSeconds = 1;
constexpr float FallGravity = -15;
} // namespace

void ListDiamond::LookUpParts() {
    image = GetComponent<Engine::Image>();
    body = GetComponent<Engine::Rigidbody2D>();
    // The search includes inactive children, because RefreshFactor hides the label's object at
    // factor 1.
    multiplier = GetGameObject()->GetComponentInChildren<Engine::Text>(true);
}

void ListDiamond::Awake() {
    LookUpParts();
    Listen(GameManager::OnLevelStart, ENGINE_BIND(this, ListDiamond, LevelStart));
    // Skin::Activate runs the skin's operation on the config mapping before it raises this event,
    // so the refresh reads the mapping after that change.
    Listen(Skins::Skin::OnActiveChanged, [self = Engine::Ref<ListDiamond>(this)](std::shared_ptr<Skins::Skin>) {
        if (self) self->RefreshFactor();
    });
}

void ListDiamond::OnEnable() { RefreshFactor(); }

void ListDiamond::RefreshFactor() {
    auto* label = multiplier.Get();
    if (!label) return;
    auto* streak = DiamondMultiplier::Instance();
    const int factor = streak ? streak->Factor()
                              : Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance()->MinMultiplier();
    label->GetGameObject()->SetActive(factor != 1);
    if (factor != 1) label->SetText(std::to_string(factor));
}

void ListDiamond::LevelStart() {
    RefreshFactor();
    StopAllRoutines();
}

void ListDiamond::Init(std::int32_t limit, Engine::Vector3 localPosition, Engine::Transform& parent) {
    StopAllRoutines();
    // Looked up again here so that Init does not depend on Awake having run.
    LookUpParts();
    // White also restores full alpha, which an interrupted blink may have left as low as 0.7.
    if (auto* picture = image.Get()) picture->SetColor(Engine::Color::White());
    turnLimit = limit;
    GetTransform().SetParent(&parent, false);
    GetTransform().SetLocalPosition(localPosition);
    GetTransform().SetLocalScale({1, 1, 1});
    if (auto* physics = body.Get()) physics->SetBodyType(Engine::RigidbodyType2D::Static);
    if (auto* picture = image.Get()) picture->SetEnabled(true);
    isActive = true;
}

void ListDiamond::OnPlayerLanded(std::int32_t moves) {
    if (!IsActiveAndEnabled() || !isActive || GetTransform().SiblingIndex() == KeptSiblingIndex) return;
    // With a limit of 5, the landing that brings moves to 4 starts the blink and the one that
    // brings it to 5 starts the fall.
    if (moves + 1 == turnLimit) StartBlink();
    else if (moves == turnLimit) StartRemove();
}

void ListDiamond::StartBlink() {
    StopAllRoutines();
    StartRoutine(Blink(this));
}

Engine::Routine ListDiamond::Blink(Engine::Ref<ListDiamond> self) {
    float runtime = 0;
    while (self) {
        co_yield Engine::WaitForEndOfFrame{};
        if (!self) co_return;
        runtime += Engine::Time::DeltaTime();
        if (auto* picture = self->Image()) {
            Engine::Color color = picture->Color();
            // The sine is mapped to 0..1 and scaled by 0.3, so alpha swings between 1 and 0.7 once
            // a second: 0.85 at the start, 0.7 after 0.25 s, 1 after 0.75 s.
            color.a = 1 - BlinkIntensity * (std::sin(2 * Pi * BlinkFrequency * runtime) + 1) / 2;
            picture->SetColor(color);
        }
    }
}

void ListDiamond::StartRemove() {
    if (auto* manager = GameManager::Instance(); manager && manager->HasWon()) return;
    // Cleared before the fall starts, so further landings and the multiplier celebration skip this
    // diamond while it is still visible.
    isActive = false;
    StopAllRoutines();
    StartRoutine(Fall(this));
}

Engine::Routine ListDiamond::Fall(Engine::Ref<ListDiamond> self) {
    const float sideways = Engine::Random::Looks().Range(1.5f, 3.0f);
    // The lower bound is the sideways force, so the throw rises at 45 degrees or steeper.
    const float up = Engine::Random::Looks().Range(sideways, 4.0f);
    auto fall = Engine::RecyclingPool::MakeShared<Utility::Animations::ForceAnimation>();
    fall->SetStartForce({sideways, up});
    fall->SetAcceleration({0, FallGravity});
    fall->SetAnimationTime(FallSeconds);
    co_yield fall->Animate(&self->GetTransform());
    // The diamond can be destroyed during the fall, hence the second check of the reference.
    if (self) self->GetGameObject()->SetActive(false);
}

} // namespace Kestro::Skyrondel::UI::Diamonds
