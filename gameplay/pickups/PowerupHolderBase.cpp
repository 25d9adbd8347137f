/*
 * Runs a pickup from its making to its removal. Awake caches its components and ties it to the
 * signals that end a level, all of which lead to OnEnd and the shrinking routine. Being taken goes
 * through OnGain, which pays diamonds and then destroys the object at once. The level's powerup
 * records are the reference for RecreateMissing, which compares their uids with those on the field
 * and has the factory make what is absent.
 */
#include "gameplay/pickups/PowerupHolderBase.h"

#include "config/playerdata/WrappingInt.h"
#include "config/levels/LevelData.h"
#include "config/levels/PowerUpData.h"
#include "config/playerdata/User.h"
#include "config/variables/ConfigMapping.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/RecyclingPool.h"
#include "engine/base/ResettableStatic.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "framework/logging/Log.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/elements/ElementStartAnimator.h"
#include "gameplay/elements/Shadow.h"
#include "gameplay/levels/ElementFactory.h"
#include "gameplay/powerups/Powerup.h"
#include "screens/BackToMainDialog.h"
#include "screens/Diamond.h"
#include "screens/DiamondFactory.h"
#include "screens/DiamondMultiplier.h"
#include "screens/GameOverScreen.h"

#include <algorithm>
#include <string>

using Kestro::Skyrondel::Powerups::PowerupHolderBase;

ENGINE_REFLECT(PowerupHolderBase, "Kestro.Skyrondel.Powerups.PowerupHolderBase", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Elements::BaseElement>()
        .Property("TypeId", &PowerupHolderBase::TypeId, &PowerupHolderBase::SetTypeId)
        .Property("Uid", &PowerupHolderBase::Uid, &PowerupHolderBase::SetUid);
}

namespace Kestro::Skyrondel::Powerups {

using UI::Diamonds::DiamondFactory;
using UI::Diamonds::DiamondMultiplier;
using UI::Popups::BackToMainDialog;
using UI::Popups::GameOverScreen;
using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

namespace {
// Once for the whole run, at the first pickup.
bool& SecondChanceSubscribed() {
    static Engine::ResettableStatic<bool> subscribed(false);
    return *subscribed;
}

// The separator depends on the text so far, so none leads or trails: 3, 7, 9 gives "3, 7, 9" and
// an empty list gives an empty string.
std::string Joined(const std::vector<std::int32_t>& ids) {
    std::string text;
    for (std::int32_t id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
    return text;
}
} // namespace

// The uid is what RecreateMissing later matches against the level's records, so a pickup that
// carries another uid counts as missing there.
void PowerupHolderBase::Init(SkyRondelEditor::Serialization::PowerUpData& data) {
    uid = data.Uid();
    typeId = data.TypeId;
}

void PowerupHolderBase::Awake() {
    BaseElement::Awake();
    Engine::GameObject& object = *GetGameObject();
    audio = object.GetComponent<Engine::AudioSource>();
    collider = object.GetComponent<Engine::Collider2D>();
    image = object.GetComponent<Engine::Image>();
    if (auto* animator = object.GetComponent<Elements::ElementStartAnimator>()) animator->Prepare(*this, {1, 1, 1});
    // Kept in a member because OnDestroy must subtract this same delegate from OnWin. It holds a
    // Ref and tests it, so a call that comes after the pickup is gone does nothing.
    winListener = Extensions::Delegate([self = Engine::Ref<PowerupHolderBase>(this)] {
        if (self) self->OnEnd();
    });
    GameManager::OnWin = GameManager::OnWin + winListener;
    Listen(GameOverScreen::OnGiveUp, [this] { OnEnd(); });
    Listen(BackToMainDialog::OnReturnToMain, [this] { OnEnd(); });
    // std::exchange sets the flag and returns its old value, so the first pickup alone subscribes;
    // one subscription per pickup would run RecreateMissing several times for one second chance.
    // The handler captures nothing, so it does not depend on the pickup that added it.
    if (!std::exchange(SecondChanceSubscribed(), true))
        GameOverScreen::OnSecondChance.Add([] { RecreateMissing(); });
}

void PowerupHolderBase::OnDestroy() {
    BaseElement::OnDestroy();
    GameManager::OnWin = GameManager::OnWin - winListener;
}

void PowerupHolderBase::OnGain() {
    // Comes first because the diamonds start at the pickup's position, which is read from its
    // transform.
    PayDiamonds();
    if (IsDestroyed()) return;
    // Collider and image go off before Destroy, so the pickup can't be touched or seen again
    // however long the removal takes. The shadow is a game object of its own and is destroyed
    // separately.
    if (collider) collider->SetEnabled(false);
    if (image) image->SetEnabled(false);
    if (auto* shadow = Shadow()) Engine::Object::Destroy(shadow->GetGameObject());
    Engine::Object::Destroy(GetGameObject());
}

void PowerupHolderBase::PayDiamonds() {
    const auto powerup = GetPowerup();
    if (!ConfigMapping::Instance()->BonusStarsPerPowerup() || !powerup || !powerup->isStatConsidered) return;
    auto* factory = DiamondFactory::Instance();
    if (!factory) return;
    const auto* multiplier = DiamondMultiplier::Instance();
    const int count = multiplier ? multiplier->Factor() : 1;
    // A multiplier factor of 3 asks for three diamonds with an interval of 0.2 seconds. The
    // callback captures nothing from the pickup, which is destroyed while diamonds may still be
    // coming.
    factory->GenerateDiamondsDelayed(GetTransform().Position(), count, DiamondInterval, [](UI::Diamonds::Diamond& diamond) {
        User::Current().SetDiamondCount(WrappingAdd(User::Current().DiamondCount(), 1));
        auto& mapping = *ConfigMapping::Instance();
        mapping.SetBonusStarsCollected(WrappingAdd(mapping.BonusStarsCollected(), 1));
        diamond.MoveToCounter(0, false);
    });
}

void PowerupHolderBase::OnEnd() {
    if (IsDestroyed() || !GetGameObject()) return;
    StartRoutine(ShrinkAway(this));
}

Engine::Routine PowerupHolderBase::ShrinkAway(Engine::Ref<PowerupHolderBase> self) {
    auto shrink = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
    shrink->SetTargetScale(Engine::Vector3::Zero());
    shrink->SetAnimationTime(EndTime);
    shrink->SetEasing(Easing::In);
    shrink->SetEasingType(EasingTypes::Quadratic);
    // The routine waits here for the half-second shrink. The pickup may be destroyed meanwhile,
    // hence the test of the Ref before the object is used again.
    co_yield Extensions::BehaviourAnimationExtension::RunAnimation(*self, shrink, &self->GetTransform());
    if (self) Engine::Object::Destroy(self->GetGameObject());
}

std::vector<PowerupHolderBase*> PowerupHolderBase::OnTheField() {
    auto* field = Elements::ElementContainer::Instance();
    if (!field) return {};
    std::vector<PowerupHolderBase*> pickups = field->GetComponentsInChildren<PowerupHolderBase>(true);
    // A pickup already marked as destroyed must not count as present, or its record would be
    // skipped when the missing ones are made.
    std::erase_if(pickups, [](const PowerupHolderBase* pickup) { return pickup->IsDestroyed(); });
    return pickups;
}

// With records 4, 5 and 6 and only 5 on the field, 4 and 6 are made and the result is 2. The list
// of present uids is not extended while making, so two missing records with the same uid are both
// made. A record for which the factory returns null is not counted.
std::size_t PowerupHolderBase::RecreateMissing() {
    const auto records = SkyRondelEditor::Serialization::LevelData::Current().Powerups;
    if (records.empty()) return 0;
    std::vector<std::int32_t> level, exist;
    for (const auto& record : records)
        if (record) level.push_back(record->Uid());
    for (const auto* pickup : OnTheField()) exist.push_back(pickup->Uid());
    Utility::Logging::Log::WriteDebug("level:" + Joined(level));
    Utility::Logging::Log::WriteDebug("exist:" + Joined(exist));
    auto* factory = Elements::ElementFactory::Instance();
    if (!factory) return 0;
    Engine::GameObject* first = nullptr;
    std::size_t made = 0;
    for (const auto& record : records) {
        if (!record || std::find(exist.begin(), exist.end(), record->Uid()) != exist.end()) continue;
        Engine::GameObject* pickup = factory->CreatePowerupOrSkip(*record);
        if (!pickup) continue;
        if (!first) first = pickup;
        ++made;
    }
    // The routine needs a behaviour to run on, so the first new pickup hosts it; it is started
    // once, not once per pickup.
    if (first)
        if (auto* host = first->GetComponent<PowerupHolderBase>())
            host->StartRoutine(Elements::ElementStartAnimator::StartAnimations());
    return made;
}

} // namespace Kestro::Skyrondel::Powerups
