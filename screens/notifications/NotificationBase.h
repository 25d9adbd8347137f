#pragma once
// The base of the slide-in banners, T being the concrete banner: a scene singleton whose
// object is active when the scene loads, runs its creation and first-frame steps and hides
// one frame later until it is displayed. Display slides it in by an offset in its own width
// and height, plays its sound, runs AfterOpen, waits until CanClose holds and slides it back
// out; a disabled banner goes back to where it was made. A tap only blocks clicks briefly.
#include "engine/audio/AudioClip.h"
#include "engine/base/RecyclingPool.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "framework/animations/RectTransformMoveAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "framework/singletons/SingletonBehaviour.h"
#include "framework/tasks/BehaviourExtension.h"
#include "screens/character/SkinSkeletonAnimationHelper.h"
#include "screens/ui/Clickblocker.h"
#include "services/audio/SfxManager.h"

#include <functional>
#include <memory>

namespace Kestro::Skyrondel::UI::Notifications {

template <class T>
class NotificationBase : public Utility::Singletons::SingletonBehaviour<T>, public Engine::IPointerClickHandler {
public:
    static constexpr float SlideSeconds = 0.5f;

    // The sound of the slide-in; set in the scene.
    Engine::Ref<Engine::AudioClip> appearSfx;

    bool IsDisplayed() const { return isDisplayed; }
    Engine::Text* Text() const { return text.Get(); }
    // The skin character among the banner's descendants; null when it has none.
    SkinSkeletonAnimationHelper* Animation() const { return animation.Get(); }

    void Awake() override {
        Utility::Singletons::SingletonBehaviour<T>::Awake();
        text = this->template GetComponentInChildren<Engine::Text>(true);
        animation = this->template GetComponentInChildren<SkinSkeletonAnimationHelper>(true);
        startPos = this->GetGameObject()->GetRectTransform()->AnchoredPosition();
    }

    void Start() override {
        Engine::Ref<NotificationBase> self(this);
        Utility::Tasks::BehaviourExtension::InvokeDelayed(*this, [self] {
            if (self) self->GetGameObject()->SetActive(false);
        }, 1);
    }

    void OnDisable() override { this->GetGameObject()->GetRectTransform()->SetAnchoredPosition(startPos); }

    // Shows the banner and slides it in; whether it is displayed already is not asked.
    Engine::RoutineHandle Display(Engine::Vector2 movement) {
        this->GetGameObject()->SetActive(true);
        return this->StartRoutine(Movement(this, movement));
    }

    // Shows the banner, then slides it in once the condition holds.
    Engine::RoutineHandle DisplayDelayed(Engine::Vector2 movement, std::function<bool()> condition) {
        this->GetGameObject()->SetActive(true);
        return this->StartRoutine(MoveWhen(this, movement, std::move(condition)));
    }

    void OnPointerClick(Engine::UiEventData&) override {
        if (auto* blocker = Clickblocker::Instance()) blocker->BlockClicks();
    }

protected:
    virtual bool CanClose() = 0;
    // Runs once the banner is in; the base waits one frame.
    virtual Engine::Routine AfterOpen() { co_yield nullptr; }

private:
    static Engine::Routine MoveWhen(Engine::Ref<NotificationBase> self, Engine::Vector2 movement,
                                    std::function<bool()> condition) {
        while (!condition()) co_yield nullptr;
        if (self) co_yield Movement(self, movement);
    }

    static Engine::Routine Movement(Engine::Ref<NotificationBase> self, Engine::Vector2 offset) {
        self->isDisplayed = true;
        if (auto* sfx = SfxManager::Instance()) sfx->Play(self->appearSfx.Get());
        co_yield self->Slide(offset, Easing::Out);
        if (!self) co_return;
        co_yield self->AfterOpen();
        if (!self) co_return;
        while (self && !self->CanClose()) co_yield nullptr;
        if (!self) co_return;
        co_yield self->Slide(Engine::Vector2(-offset.x, -offset.y), Easing::In);
        if (!self) co_return;
        self->isDisplayed = false;
        self->GetGameObject()->SetActive(false);
    }

    // A move by fractions of the banner's own world size, eased with the Back curve.
    Engine::RoutineHandle Slide(Engine::Vector2 offset, ::Easing direction) {
        auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::RectTransformMoveAnimation>();
        tween->SetXOffset(offset.x);
        tween->SetYOffset(offset.y);
        tween->SetAnimationTime(SlideSeconds);
        tween->SetEasing(direction);
        tween->SetEasingType(EasingTypes::Back);
        return Extensions::BehaviourAnimationExtension::RunAnimation(*this, tween, this->GetGameObject()->GetRectTransform());
    }

    Engine::Ref<Engine::Text> text;
    Engine::Ref<SkinSkeletonAnimationHelper> animation;
    // Where the banner was made, kept relative to its anchors: world positions are not
    // laid out yet when the scene's objects are created.
    Engine::Vector2 startPos;
    bool isDisplayed = false;
};

} // namespace Kestro::Skyrondel::UI::Notifications
