// The chain reaction's routines, both hosted by the holding ball: the sparks that flicker
// around it while the powerup lasts, and the waves of destruction a hit sets off.
#include "core/extensions/AudioExtension.h"
#include "core/math/VectorUtility.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "framework/logging/Log.h"
#include "framework/resourcemanagement/CachedResource.h"
#include "gameplay/effects/LightningEffect.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/PlayerPauseManager.h"
#include "gameplay/powerups/Chainreaction.h"
#include "gameplay/powerups/ChainreactionSpread.h"

#include <fmt/format.h>

#include <string>

namespace Kestro::Skyrondel::Powerups {

namespace {
using PlayerManagement::BasePlayer;
using Utility::Math::VectorUtility;

// Rolled once per frame, so the rate follows the frame rate: at 60 frames a second about 4 sparks
// appear each second.
constexpr float SPARK_CHANCE = 0.07f;
constexpr float SPARK_WAVE_SEVERITY = 0.2f;
constexpr int SPARK_WAVE_COUNT = 1;
constexpr float SPARK_LIFETIME = 0.4f;
constexpr float SPARK_WIDTH = 0.03f;
constexpr float DELAY_FACTOR = 0.8f;
constexpr int X_AXIS = 0;

// Draws one short bolt between two random points inside the ball. Half the rect's width, scaled to
// world units, serves as the radius, so both ends stay within the ball's circle. Without a rect or
// a template no spark is made.
void MakeSpark(BasePlayer& ball) {
    const Engine::RectTransform* rect = ball.GetGameObject()->GetRectTransform();
    Engine::Template* lightning = ChainreactionSpread::LightningTemplate();
    if (!rect || !lightning) return;
    const Engine::Vector3 centre = VectorUtility::GetRectPosition(*rect, Utility::Math::Point::Center, Engine::Space::World);
    const float radius = VectorUtility::ScaleLocalToWorld(rect->GetRect().width / 2, X_AXIS);
    const Engine::Vector2 a = Engine::Random::Looks().InsideUnitCircle() * radius, b = Engine::Random::Looks().InsideUnitCircle() * radius;
    auto* spark = Engine::Instantiate(*lightning)->GetComponent<Utility::LightningEffect>();
    if (!spark) return;
    spark->Draw(centre + Engine::Vector3(a), centre + Engine::Vector3(b), SPARK_WAVE_SEVERITY, SPARK_WAVE_COUNT, SPARK_LIFETIME,
                true);
    spark->Track(ball);
    spark->SetLineWidth(SPARK_WIDTH);
}

// What a reaction took gives itself back however its routine ends: also when the ball that
// hosts it goes mid-reaction, which would otherwise leave the balls frozen and the field
// locked for good.
struct ReactionHold {
    // Shared ownership keeps the powerup alive until the destructor has cleared its running flag,
    // even if it is removed from the ball while waves are still under way.
    std::shared_ptr<Chainreaction> reaction;
    explicit ReactionHold(std::shared_ptr<Chainreaction> held) : reaction(std::move(held)) {
        reaction->SetIsRunningReaction(true);
        PlayerManagement::PlayerPauseManager::PauseAll();
        Elements::Element::SetCanMove(false);
    }
    ~ReactionHold() {
        PlayerManagement::PlayerPauseManager::UnpauseAll();
        Elements::Element::SetCanMove(true);
        reaction->SetIsRunningReaction(false);
    }
    ReactionHold(const ReactionHold&) = delete;
    ReactionHold& operator=(const ReactionHold&) = delete;
};
} // namespace

// Tries for a spark once per frame until the powerup is gone, its duration has run out or the ball
// no longer exists. It takes a weak pointer because a routine that owned the powerup would keep it
// alive.
Engine::Routine Chainreaction::Sparks(std::weak_ptr<Chainreaction> self, Engine::Ref<BasePlayer> ball) {
    while (true) {
        {
            // Locked inside its own block so that the strong reference is dropped before the
            // yield; held across it, the powerup would stay alive between frames.
            const auto held = self.lock();
            if (!held || held->Duration() <= 0 || !ball) co_return;
        }
        if (Engine::Random::Looks().Value() <= SPARK_CHANCE) MakeSpark(*ball);
        co_yield Engine::WaitForEndOfFrame{};
    }
}

void Chainreaction::StartReaction(Elements::Element& element, BasePlayer& ball) {
    ball.StartRoutine(Reaction(std::static_pointer_cast<Chainreaction>(shared_from_this()), &element, &ball));
}

// The parameters are taken by value because the routine outlives the call that starts it, and
// references to the caller's locals would dangle after the first wait.
Engine::Routine Chainreaction::Reaction(std::shared_ptr<Chainreaction> self, Engine::Ref<Elements::Element> element,
                                        Engine::Ref<BasePlayer> ball) {
    // Both tests must come before the hold is made. A second reaction with its own hold would, on
    // ending, release the balls and the field while the first was still running.
    if (!element || self->IsRunningReaction()) co_return;
    const ReactionHold hold(self);
    ChainreactionSpread::Targets targets{element};
    float delay = ANIMATION_DELAY;
    while (!targets.empty() && ball) {
        Utility::Logging::Log::WriteVerbose(fmt::format("destroy {} elements", targets.size()), std::string("powerups"),
                                            ball.Get());
        // The wave is hit before the next one is sought, because the search leaves out elements
        // already destroyed in play. Starting the other way round could find the same elements
        // again. An entry may have vanished since it was collected, so each is tested.
        for (const auto& target : targets)
            if (target) target->StartDestroyChainreaction(*ball);
        co_yield Engine::WaitForSeconds{delay};
        if (!ball) co_return;
        // The waits run 0.25, 0.2, 0.16 and so on. Their sum stays below 0.25 / (1 - 0.8) = 1.25
        // seconds, so even a long chain holds the balls only briefly.
        delay *= DELAY_FACTOR;
        // The wave just hit supplies the starting points for the next. An empty result plays no
        // sound and ends the loop, which lets the hold go.
        targets = ChainreactionSpread::From(targets, *ball);
        if (auto* audio = ball->Audio(); audio && !targets.empty()) Engine::AudioExtension::Play(audio, self->LightningSound());
    }
}

Engine::AudioClip* Chainreaction::LightningSound() {
    // One cached clip serves every chain reaction. It is copied into lightningSound on first need,
    // so a clip set beforehand takes precedence.
    static Utility::ResourceManagement::CachedResource<Engine::AudioClip> builtIn("Sounds/lightning");
    if (!lightningSound) lightningSound = builtIn.Resource();
    return lightningSound.Get();
}

} // namespace Kestro::Skyrondel::Powerups
