/*
 * Dresses a skeleton graphic in the skin that matches the active catalogue skin and runs its
 * entrance and idle animations as a timed routine. Awake finds the graphic and subscribes to skin
 * changes, then Start applies the skin already active. The tables `skins` and `animations`
 * translate catalogue names and roles into the skeleton's own names. The handle `animationRoutine`
 * doubles as the started flag: it stays set after the routine has run out, until StopAnimation
 * resets it.
 */
#include "screens/character/SkinSkeletonAnimationHelper.h"

#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "screens/Skin.h"
#include "screens/notifications/SkinBuyNotification.h"
#include "screens/notifications/SkinUnlockNotification.h"

using Kestro::Skyrondel::SkinSkeletonAnimationHelper;

ENGINE_REFLECT(SkinSkeletonAnimationHelper, "Kestro.Skyrondel.SkinSkeletonAnimationHelper", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("animationDelay", &SkinSkeletonAnimationHelper::animationDelay)
        .Field("activeOnCreation", &SkinSkeletonAnimationHelper::activeOnCreation)
        .Field("skins", &SkinSkeletonAnimationHelper::skins)
        .Field("animations", &SkinSkeletonAnimationHelper::animations);
}

namespace Kestro::Skyrondel {

using UI::Notifications::SkinBuyNotification;
using UI::Notifications::SkinUnlockNotification;
using UI::Skins::Skin;

void SkinSkeletonAnimationHelper::Awake() {
    Behaviour::Awake();
    if (auto* graphic = GetComponent<Platform::ISkeletonGraphic>()) {
        // The Ref field holds a Component, so the interface pointer is cast across here and
        // Skeleton() casts it back.
        skeletonAnimation = dynamic_cast<Engine::Component*>(graphic);
        graphic->Initialize(false);
    }
    GetGameObject()->SetActive(activeOnCreation);
    Listen(Skin::OnActiveChanged, ENGINE_BIND(this, SkinSkeletonAnimationHelper, CopySkin));
}

void SkinSkeletonAnimationHelper::Start() { CopySkin(Skin::Active()); }

Platform::ISkeletonGraphic* SkinSkeletonAnimationHelper::Skeleton() const {
    return dynamic_cast<Platform::ISkeletonGraphic*>(skeletonAnimation.Get());
}

void SkinSkeletonAnimationHelper::CopySkin(std::shared_ptr<Skin> skin) {
    auto* table = skins.Get();
    auto* skeleton = Skeleton();
    if (!skin || !table || !skeleton) return;
    const auto name = table->Find(skin->Name());
    if (!name || name->empty()) return;
    skeleton->SetSkin(*name);
}

void SkinSkeletonAnimationHelper::StartAnimation() {
    // Activation comes before the check, so a call that throws still leaves the object active.
    GetGameObject()->SetActive(true);
    if (animationRoutine) throw Engine::InvalidOperationException(AlreadyStartedMessage);
    // The delay is drawn once per start and handed to the routine by value.
    animationRoutine = StartRoutine(PlayAnimationsLooped(this, animationDelay.GetRandom(Engine::Random::Looks())));
}

void SkinSkeletonAnimationHelper::StopAnimation() {
    if (!animationRoutine) {
        Engine::Console::Report(Engine::ConsoleSeverity::Info, NotStartedMessage, this);
        return;
    }
    // The routine is stopped before "end" plays; otherwise its pending "stay" could replace the
    // exit.
    StopRoutine(*animationRoutine);
    animationRoutine.reset();
    Play("end", false);
}

void SkinSkeletonAnimationHelper::Play(const std::string& role, bool loop) {
    auto* skeleton = Skeleton();
    auto* table = animations.Get();
    if (!skeleton || !table) return;
    // The role is a key of the animations table, and a role without an entry plays nothing.
    if (const auto name = table->Find(role)) skeleton->SetAnimation(0, *name, loop);
}

Engine::Routine SkinSkeletonAnimationHelper::PlayAnimationsLooped(Engine::Ref<SkinSkeletonAnimationHelper> self, float delay) {
    co_yield Engine::WaitForSeconds{delay};
    // The object may be gone after a wait, so the reference is tested again after each one.
    if (!self) co_return;
    const auto* unlock = SkinUnlockNotification::Instance();
    const auto* buy = SkinBuyNotification::Instance();
    const bool bannerShows = (unlock && unlock->WillDisplayNotification()) || (buy && buy->WillDisplayNotification());
    // A due notification forces the upright scale and skips the random draw; otherwise a draw of 0
    // gives 1 and any other draw flips the figure vertically.
    if (auto* skeleton = self->Skeleton()) skeleton->SetScaleY(bannerShows || Engine::Random::Looks().Range(0, 2) == 0 ? 1.0f : -1.0f);
    self->Play("start", false);
    // Gives the entrance time to play before the looping "stay" replaces it.
    co_yield Engine::WaitForSeconds{EntranceSeconds};
    if (self) self->Play("stay", true);
}

} // namespace Kestro::Skyrondel
