/*
 * Fades a glow in and out by steering its alpha towards a target. Initialize decides whether this
 * highlight listens to game events; those events then call SetAlpha to work out the target or
 * StartFadeOut to drop it to zero, and Update moves the glow there frame by frame. One flag shared
 * by all highlights can switch the whole feature off.
 */
#include "gameplay/elements/DestructibleHighlight.h"

#include "core/math/MathUtility.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/DifficultyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/Player.h"
#include "screens/GameOverScreen.h"

using Kestro::Skyrondel::Elements::DestructibleHighlight;

ENGINE_REFLECT(DestructibleHighlight, "Kestro.Skyrondel.Elements.DestructibleHighlight", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Elements {

namespace {
bool& ActiveForRun() {
    static Engine::ResettableStatic<bool> active(true);
    return *active;
}
using PlayerManagement::Player;
using UI::Popups::GameOverScreen;
} // namespace

bool DestructibleHighlight::IsActiveForRun() { return ActiveForRun(); }

void DestructibleHighlight::Awake() {
    element = GetComponentInParent<Element>();
    glow = GetComponent<Engine::SpriteRenderer>();
}

void DestructibleHighlight::Initialize() {
    auto& active = ActiveForRun();
    // The flag is tested again on each call while it is true, so here it can go from on to off but
    // not back: difficulty 19 keeps it on, 20 turns it off, and a later 5 changes nothing.
    if (active) active = DifficultyManager::Difficulty() < MaxDifficulty;
    auto* manager = GameManager::Instance();
    if (active && !(manager && manager->IsEndlessMode())) {
        Subscribe();
        SetAlpha();
        return;
    }
    targetAlpha = 0;
    Unsubscribe();
}

// Asked again for every new target, because the shared flag may have gone off after this highlight
// subscribed.
bool DestructibleHighlight::ShowsInThisMode() const {
    auto* manager = GameManager::Instance();
    return ActiveForRun() && !(manager && manager->IsEndlessMode());
}

void DestructibleHighlight::SetAlpha() { targetAlpha = ShowsInThisMode() && IsDestructible() ? 1.0f : 0.0f; }

bool DestructibleHighlight::IsDestructible() const {
    if (!element) return false;
    auto* ball = Player::Instance();
    // Uses the same comparison as Element::OnCollisionEnter2D, so the glow agrees with what a hit
    // would do: ball 5 destroys element 5 but not element 6. Change both together.
    return ball && ball->Level() >= element->Level();
}

void DestructibleHighlight::OnEnable() {
    SetAlpha();
    // Jumps straight to the target, so a reused element does not start with the glow left from its
    // last use.
    SetGlowAlpha(targetAlpha);
}

void DestructibleHighlight::Update() {
    if (!glow) return;
    // At 2 per second a full fade takes half a second; a 0.02 second frame changes alpha by at
    // most 0.04.
    const float alpha = Utility::Math::MathUtility::MoveTowards(glow->Color().a, targetAlpha, FadeSpeed * Engine::Time::DeltaTime());
    SetGlowAlpha(alpha);
}

void DestructibleHighlight::SetGlowAlpha(float alpha) {
    if (!glow) return;
    auto color = glow->Color();
    color.a = alpha;
    glow->SetColor(color);
}

void DestructibleHighlight::OnDestroy() { Unsubscribe(); }

void DestructibleHighlight::Subscribe() {
    // Initialize may run more than once on the same object; without this guard each event would be
    // bound twice.
    if (subscribed) return;
    subscribed = true;
    TurnManager::Register(ENGINE_BIND(this, DestructibleHighlight, SetAlpha), TurnManager::Require::Landed);
    GameManager::OnLevelStart.Add(ENGINE_BIND(this, DestructibleHighlight, SetAlpha));
    GameOverScreen::OnSecondChance.Add(ENGINE_BIND(this, DestructibleHighlight, SetAlpha));
    Player::OnPlayerLaunched.Add(ENGINE_BIND(this, DestructibleHighlight, StartFadeOut));
}

// Has to mirror Subscribe binding for binding. It also runs for highlights that never subscribed.
void DestructibleHighlight::Unsubscribe() {
    TurnManager::Unregister(ENGINE_BIND(this, DestructibleHighlight, SetAlpha));
    GameManager::OnLevelStart.Remove(ENGINE_BIND(this, DestructibleHighlight, SetAlpha));
    GameOverScreen::OnSecondChance.Remove(ENGINE_BIND(this, DestructibleHighlight, SetAlpha));
    Player::OnPlayerLaunched.Remove(ENGINE_BIND(this, DestructibleHighlight, StartFadeOut));
    subscribed = false;
}

} // namespace Kestro::Skyrondel::Elements
