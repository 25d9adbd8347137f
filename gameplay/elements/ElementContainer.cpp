/*
 * Keeps the list of active elements and moves the field they live on. Elements enter and leave the
 * list through their own activation and disabling events. Turn ends, second chances and give-ups
 * start routines that animate the field or an element; these hold refs, since objects can go
 * during a wait. Whatever moves the field, Update notices the change against lastPos and reports
 * it, so listeners can follow the field without knowing the cause. A drop needs canMove and a
 * distance, and OnLevelDecided sets both.
 */
#include "gameplay/elements/ElementContainer.h"

#include "config/levels/LevelData.h"
#include "core/extensions/GraphicExtension.h"
#include "core/math/VectorUtility.h"
#include "engine/base/Random.h"
#include "engine/base/RecyclingPool.h"
#include "engine/base/StaticReset.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/animations/ForceAnimation.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/levels/LevelGenerator.h"
#include "gameplay/player/Player.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"

#include <algorithm>

using Kestro::Skyrondel::Elements::ElementContainer;

ENGINE_REFLECT(ElementContainer, "Kestro.Skyrondel.Elements.ElementContainer", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<ElementContainer>>();
}

namespace Kestro::Skyrondel::Elements {

Engine::Event<Engine::Vector3> ElementContainer::OnAfterMove;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] { ElementContainer::OnAfterMove.Clear(); });

using Extensions::BehaviourAnimationExtension;
using Extensions::GraphicExtension;
using PlayerManagement::Player;
using UI::Popups::BackToMainDialog;
using UI::Popups::GameOverScreen;
using Utility::Animations::ForceAnimation;
using Utility::Animations::MovementAnimation;
using Utility::Math::VectorUtility;

// Much longer than the removal needs: two fades of 0.25 s end after about 0.5 s, and
// RemoveElementRoutine then stops the fall.
constexpr float FallAwayTime = 8;
constexpr float FallAwaySideways = 15;
constexpr Engine::Vector2 FallAwayLift{0, 4};
constexpr Engine::Vector2 FallAwayGravity{0, -40};
constexpr float FallAwayFade = 0.25f;
constexpr float BallLift = 0.01f;

void SetMainBallCollider(bool enabled) {
    auto* ball = Player::Instance();
    if (!ball) return;
    if (auto* collider = ball->GetComponent<Engine::Collider2D>()) collider->SetEnabled(enabled);
}

// The main ball comes back a little above where it rests, with its collider.
void ReturnMainBall() {
    auto* ball = Player::Instance();
    if (!ball) return;
    auto& transform = ball->GetTransform();
    transform.SetPosition(transform.Position() + transform.Up() * BallLift);
    SetMainBallCollider(true);
}

std::shared_ptr<MovementAnimation> LinearMoveTo(Engine::Vector3 end, float time) {
    auto tween = Engine::RecyclingPool::MakeShared<MovementAnimation>();
    tween->SetEndPoint(end);
    tween->SetAnimationTime(time);
    return tween;
}

// Weighted brightness; the weights add up to 1, so white stays 1, and pure yellow (1, 1, 0) gives
// 0.886.
float Grey(Engine::Color color) { return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b; }
} // namespace

void ElementContainer::Awake() {
    SingletonBehaviour::Awake();
    canDrop = false;
    lastPos = GetTransform().Position();
    TurnManager::Register(ENGINE_BIND(this, ElementContainer, OnTurnEnd), TurnManager::Require::Landed |
                                                                           TurnManager::Require::MoveElements |
                                                                           TurnManager::Require::Destruction |
                                                                           TurnManager::Require::NoWin);
    Listen(Player::OnPlayerLaunched, [this] { canDrop = true; });
    Listen(Element::OnActivate, ENGINE_BIND(this, ElementContainer, Add));
    Listen(Element::OnElementDestroyed, ENGINE_BIND(this, ElementContainer, Remove));
    Listen(GameOverScreen::OnSecondChance, ENGINE_BIND(this, ElementContainer, OnSecondChance));
    Listen(GameOverScreen::OnGiveUp, ENGINE_BIND(this, ElementContainer, RemoveAllElements));
    Listen(BackToMainDialog::OnReturnToMain, ENGINE_BIND(this, ElementContainer, RemoveAllElements));
    Listen(GameManager::OnLevelStart, ENGINE_BIND(this, ElementContainer, OnLevelStart));
    Listen(GameManager::OnLevelDecided, ENGINE_BIND(this, ElementContainer, OnLevelDecided));
    Listen(GameManager::OnEndlessStart, ENGINE_BIND(this, ElementContainer, OnEndlessStart));
}

void ElementContainer::OnDestroy() { TurnManager::Unregister(ENGINE_BIND(this, ElementContainer, OnTurnEnd)); }

void ElementContainer::Update() {
    if (Element::CanMove()) levelTime += Engine::Time::DeltaTime();
    ReportMove();
}

void ElementContainer::ReportMove() {
    const Engine::Vector3 position = GetTransform().Position();
    if (position == lastPos) return;
    const Engine::Vector3 moved = position - lastPos;
    // Stored before the event, so a move made by a listener is measured from here and reported by
    // a later Update.
    lastPos = position;
    OnAfterMove.Raise(moved);
}

void ElementContainer::Add(Element& element) { elements.emplace_back(&element); }

// Drops every entry for this element and, in the same pass, entries whose element no longer
// exists. Finding nothing is normal: Clear and StartRemoving take the entries out before the
// element is disabled.
void ElementContainer::Remove(Element& element) {
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [&element](const auto& entry) { return !entry || entry.Refers(&element); }),
                   elements.end());
}

void ElementContainer::Clear() {
    // Emptied first, so the Remove calls set off by the deactivations below have nothing left to
    // search.
    elements.clear();
    // Deactivating or destroying a child may change the list of children: walk a copy.
    std::vector<Engine::Ref<Engine::GameObject>> children;
    for (const auto& child : GetGameObject()->Children()) children.emplace_back(child.get());
    for (const auto& child : children) {
        if (!child) continue;
        if (auto* element = child->GetComponent<Element>()) element->Deactivate();
        else Engine::Object::Destroy(child.Get());
    }
}

void ElementContainer::OnLevelDecided(const SkyRondelEditor::Serialization::LevelData& level) {
    canMove = true;
    levelTime = 0;
    // The level's distance is in the field's own units; the scale turns it into world units, in
    // which the field is moved. A distance of 120 at a scale of 0.01 drops the field by 1.2.
    dropDistance = GetTransform().LossyScale().y * level.DropDistance;
    if (auto* generator = LevelGenerator::Instance()) generator->CreateLevel(level);
}

void ElementContainer::OnLevelStart() {
    levelTime = 0;
    GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    // Read after the reset, so the jump back to the start is not reported as a move.
    lastPos = GetTransform().Position();
    canMove = true;
}

void ElementContainer::OnTurnEnd() { StartRoutine(MoveAnimation(this, {0, -dropDistance, 0}, DropTime)); }

void ElementContainer::RemoveAllElements() {
    // A snapshot, last activated first; each entry leaves the list as its fall-away starts,
    // also one whose element no longer exists.
    const auto snapshot = elements;
    // StartRemoving erases from elements, which would invalidate iterators into that list.
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) StartRemoving(*entry);
}

void ElementContainer::StartRemoving(Engine::Ref<Element> element) {
    // Equal refs: a gone element's entry matches every gone entry, which all go with it.
    elements.erase(std::remove(elements.begin(), elements.end(), element), elements.end());
    StartRoutine(RemoveElementRoutine(this, element));
}

void ElementContainer::OnEndlessStart() {
    dropDistance = 1;
    RemoveAllElements();
}

void ElementContainer::OnSecondChance() {
    auto* manager = GameManager::Instance();
    StartRoutine(manager && manager->IsEndlessMode() ? EndlessPushUp(this) : LevelPushBack(this));
}

Engine::Routine ElementContainer::MoveAnimation(Engine::Ref<ElementContainer> self, Engine::Vector3 movement, float time) {
    // Checked before the lock is taken, so leaving here has nothing to give back.
    if (!self || !self->canMove) co_return;
    // The lock goes back however the routine ends.
    Element::SetCanMove(false);
    struct Release {
        ~Release() { Element::SetCanMove(true); }
    } release;
    auto& transform = self->GetTransform();
    co_yield BehaviourAnimationExtension::RunAnimation(*self, LinearMoveTo(transform.Position() + movement, time),
                                                       static_cast<Engine::Component*>(&transform));
}

// Goes to a fixed place, not by an offset, so it undoes however many drops came before: after
// three drops of 1.2 the field climbs 3.6. The ball is locked as well as the elements, and one
// guard releases both.
Engine::Routine ElementContainer::MoveAnimation(Engine::Ref<ElementContainer> self, float time) {
    if (!self || !self->canMove) co_return;
    Player::SetCanMove(false);
    Element::SetCanMove(false);
    struct Release {
        ~Release() {
            Player::SetCanMove(true);
            Element::SetCanMove(true);
        }
    } release;
    auto& transform = self->GetTransform();
    const float z = transform.Position().z;
    co_yield BehaviourAnimationExtension::RunAnimation(*self, LinearMoveTo(Engine::Vector3::Zero(), time),
                                                       static_cast<Engine::Component*>(&transform));
    // The target was the world origin on all three axes, so the depth is put back: a field that
    // started at (0, -3, 5) ends at (0, 0, 5).
    if (self) self->GetTransform().SetPosition({0, 0, z});
}

Engine::Routine ElementContainer::LevelPushBack(Engine::Ref<ElementContainer> self) {
    SetMainBallCollider(false);
    // Lets a physics step pass with the ball's collider off before the field starts to move.
    co_yield Engine::WaitForFixedUpdate{};
    if (!self) co_return;
    co_yield MoveAnimation(self, PushBackTime);
    // Update reports the steps of the move themselves; this extra event of zero length comes once
    // the push-back has ended.
    OnAfterMove.Raise(Engine::Vector3::Zero());
    ReturnMainBall();
}

Engine::Routine ElementContainer::EndlessPushUp(Engine::Ref<ElementContainer> self) {
    SetMainBallCollider(false);
    co_yield Engine::WaitForFixedUpdate{};
    if (!self) co_return;
    auto* rect = dynamic_cast<Engine::RectTransform*>(&self->GetTransform());
    // The field rises by its own world height, so a field 10 units high at y -4 ends at 6. Without
    // a RectTransform the height is 0 and it stays where it is.
    const float height = rect ? VectorUtility::GetWorldRect(*rect).height : 0;
    auto tween = Engine::RecyclingPool::MakeShared<MovementAnimation>();
    tween->SetOffset({0, height, 0});
    tween->SetAnimationTime(PushBackTime);
    co_yield BehaviourAnimationExtension::RunAnimation(*self, tween, static_cast<Engine::Component*>(&self->GetTransform()));
    if (!self) co_return;
    auto* parent = dynamic_cast<Engine::RectTransform*>(self->GetTransform().Parent());
    if (parent) {
        const float top = VectorUtility::GetRectPosition(*parent, Utility::Math::Point::Top, Engine::Space::World).y;
        // Deactivate leads back to Remove, which edits the list, so the loop walks a copy. An
        // element goes when its position lies above the parent's top edge; one exactly on the edge
        // stays.
        const auto snapshot = self->elements;
        for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry)
            if (*entry && (*entry)->GetTransform().Position().y > top) (*entry)->Deactivate();
    }
    OnAfterMove.Raise(Engine::Vector3::Zero());
    ReturnMainBall();
}

Engine::Routine ElementContainer::RemoveElementRoutine(Engine::Ref<ElementContainer> self, Engine::Ref<Element> element) {
    SetMainBallCollider(false);
    Player::SetCanMove(false);
    if (!self || !element) co_return;
    // Disabling counts the element out and raises OnElementDestroyed. The collider is a component
    // of its own and stays hittable until it is switched off as well.
    element->SetEnabled(false);
    if (auto* collider = element->Collider()) collider->SetEnabled(false);
    auto fall = Engine::RecyclingPool::MakeShared<ForceAnimation>();
    fall->SetAnimationTime(FallAwayTime);
    // The sideways start is drawn anew for each element. Upwards, a start of 4 against a pull of
    // 40 lasts 0.1 s, so the element hops a little before it drops.
    fall->SetStartForce({Engine::Random::Looks().Range(-FallAwaySideways, FallAwaySideways), FallAwayLift.y});
    fall->SetAcceleration(FallAwayGravity);
    // Run on the field, not on the element, so that the field can stop it below once the element
    // is deactivated.
    const auto falling = BehaviourAnimationExtension::RunAnimation(*self, fall, static_cast<Engine::Component*>(&element->GetTransform()));
    // Fades first to an opaque grey of the same brightness, then to that grey with alpha 0.
    // Without an image there is nothing to wait for and the element is deactivated at once.
    if (auto* image = element->Image()) {
        const float g = Grey(image->Color());
        co_yield GraphicExtension::Fade(*image, Engine::Color(g, g, g, 1), FallAwayFade);
        if (!element || !element->Image()) co_return;
        co_yield GraphicExtension::Fade(*element->Image(), Engine::Color(g, g, g, 0), FallAwayFade);
    }
    if (element) element->Deactivate();
    // The pool may hand the element out again at once: it must not go on falling.
    if (self) self->StopRoutine(falling);
}

} // namespace Kestro::Skyrondel::Elements
