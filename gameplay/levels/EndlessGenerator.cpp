/*
 * Feeds endless play with rows of elements. The endless start enables the generator and makes a
 * first row; after that, turn ends that pass the checks in OnTurnEnd add a row and sometimes a
 * pickup. Both routines wait for the end of the frame before building anything. A normal level
 * start disables the generator, which makes it ignore turn ends until endless play begins again.
 */
#include "gameplay/levels/EndlessGenerator.h"

#include "config/levels/PowerUpData.h"
#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/levels/ElementFactory.h"
#include "gameplay/levels/factory/ElementPool.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerups/NoMove.h"

#include <algorithm>

using Kestro::Skyrondel::Elements::EndlessGenerator;

ENGINE_REFLECT(EndlessGenerator, "Kestro.Skyrondel.Elements.EndlessGenerator", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<EndlessGenerator>>();
}

namespace Kestro::Skyrondel::Elements {

namespace {
using Mapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using PlayerManagement::Player;

constexpr int FirstRowSlots = 5;
constexpr float FirstRowOffset = 0;
// A landing's row comes in above the one the field is about to drop.
constexpr float LandingRowOffset = 50;
constexpr int PowerupTries = 49;

// True while the ball holds NoMove and the field still has elements. An emptied field gets its new
// row even during the freeze.
bool FrozenWithElementsLeft() {
    auto* ball = Player::Instance();
    const auto* field = ElementContainer::Instance();
    const bool frozen = ball && ball->PowerupManager().HasPowerup<Powerups::NoMove>();
    return frozen && field && !field->Elements().empty();
}
} // namespace

void EndlessGenerator::Awake() {
    SingletonBehaviour::Awake();
    // May be null: ShapeCount then answers 0 and CreatePowerup does nothing.
    factory = GetComponent<ElementFactory>();
    Listen(GameManager::OnLevelStart, ENGINE_BIND(this, EndlessGenerator, OnLevelStart));
    Listen(GameManager::OnEndlessStart, ENGINE_BIND(this, EndlessGenerator, StartEndless));
    TurnManager::Register(ENGINE_BIND(this, EndlessGenerator, OnTurnEnd), TurnManager::Require::Landed);
}

void EndlessGenerator::OnDestroy() {
    // Takes the same object and method as the registration in Awake, so that the two match.
    TurnManager::Unregister(ENGINE_BIND(this, EndlessGenerator, OnTurnEnd));
}

void EndlessGenerator::OnLevelStart() { SetEnabled(false); }

void EndlessGenerator::StartEndless() {
    SetEnabled(true);
    StartRoutine(EndlessStartRoutine(this));
}

void EndlessGenerator::OnTurnEnd() {
    const auto* field = ElementContainer::Instance();
    // Being disabled matters here: the registration outlives a normal level start, and this test
    // is what keeps rows out of normal levels.
    if (!IsActiveAndEnabled() || !field || !field->CanDrop() || FrozenWithElementsLeft()) return;
    StartRoutine(LandingRoutine(this));
}

// The reference is a by-value parameter, so it lives in the routine's own frame across the wait
// and can be tested afterwards, when the generator may already be gone.
Engine::Routine EndlessGenerator::EndlessStartRoutine(Engine::Ref<EndlessGenerator> self) {
    co_yield Engine::WaitForEndOfFrame{};
    if (!self) co_return;
    self->CreateRandomElements(FirstRowSlots, FirstRowOffset);
    GiveTheBallBack();
}

Engine::Routine EndlessGenerator::LandingRoutine(Engine::Ref<EndlessGenerator> self) {
    auto& mapping = *Mapping::Instance();
    // The turn is counted before the wait, so it counts even if the generator is destroyed
    // meanwhile, and whatever reads the counter while the row is planned sees the new value.
    mapping.SetTurnsInEndlessmodeFinished(WrappingAdd(mapping.TurnsInEndlessmodeFinished(), 1));
    co_yield Engine::WaitForEndOfFrame{};
    if (!self) co_return;
    // The areas of the new row are handed on so that a pickup is not placed on top of it.
    const auto areas = self->CreateRandomElements(self->GetElementCountRange().GetRandom(true), LandingRowOffset);
    if (Engine::Random::Range(0.0f, 1.0f) < POWERUP_CHANCE) self->CreatePowerup(areas);
}

// The field's fall-away at the endless start takes the ball's collider and aim, and nothing
// else in endless play would give them back.
void EndlessGenerator::GiveTheBallBack() {
    auto* ball = Player::Instance();
    if (!ball) return;
    if (auto* collider = ball->GetComponent<Engine::Collider2D>()) collider->SetEnabled(true);
    Player::SetCanMove(true);
}

// Builds the planned row and returns the areas it fills. Empty slots are passed over, so the
// result can be shorter than the plan.
std::vector<EndlessGenerator::Area> EndlessGenerator::CreateRandomElements(int count, float yOffset) {
    std::vector<Area> areas;
    for (const auto& slot : PlanRow(count, yOffset)) {
        if (!slot) continue;
        // A copy, because the diamond flag is kept on the slot and has to be written into the
        // record before the pool receives it.
        auto record = slot->ElementData;
        record.hasDiamond = slot->HasDiamond;
        Factory::ElementPool::Instance().GetElement(record);
        areas.push_back(slot->Area);
    }
    return areas;
}

// Looks for a free place by trial: random spots are drawn and the first that clears both the new
// row and the areas already occupied is used.
void EndlessGenerator::CreatePowerup(const std::vector<Area>& elements) {
    if (!factory || factory->Powerups().empty()) return;
    SkyRondelEditor::Serialization::PowerUpData record;
    record.TypeId = Engine::Random::Range(0, static_cast<int>(factory->Powerups().size()));
    const auto taken = Occupied();
    // The pickup stands 10 below the drawn spot: both must be free.
    Area spot({0, 0}, POWERUP_SIZE.x), standing = spot;
    // Captures both areas by reference, so each call tests the centres set in the current attempt.
    const auto free = [&spot, &standing](const std::vector<Area>& areas) {
        return std::none_of(areas.begin(), areas.end(),
                            [&](const Area& area) { return spot.Overlaps(area) || standing.Overlaps(area); });
    };
    // After 49 spots without a free one the pickup is dropped for this turn, which bounds the work
    // on a crowded field.
    for (int attempt = 0; attempt < PowerupTries; ++attempt) {
        spot.SetCenter(RandomBandSpot(LandingRowOffset));
        standing.SetCenter(spot.Center() + Engine::Vector2(0, ElementFactory::ElementOffsetY));
        if (!free(elements) || !free(taken)) continue;
        // The record takes the drawn spot, not the standing one, because the factory applies the
        // offset itself: a spot at y 60 is tested at 60 and 50, and the pickup stands at 50.
        record.LocalPos = spot.Center();
        factory->CreatePowerup(record);
        return;
    }
}

int EndlessGenerator::ShapeCount() const { return factory ? static_cast<int>(factory->Shapes().size()) : 0; }

} // namespace Kestro::Skyrondel::Elements
