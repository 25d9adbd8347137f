/*
 * Makes elements and pickups pop into view one after another. Prepare shrinks its target to
 * nothing, notes the size to reach and puts the animator in a queue shared by all instances;
 * StartAnimations then works through the queue by priority and lets each animator grow its object.
 * Whatever is to appear in one ordered run must be prepared before StartAnimations sorts, as later
 * entries wait for another run.
 */
#include "gameplay/elements/ElementStartAnimator.h"

#include "engine/base/RecyclingPool.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameManager.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "gameplay/elements/Element.h"
#include "services/audio/SfxManager.h"

#include <algorithm>

using Kestro::Skyrondel::Elements::ElementStartAnimator;

ENGINE_REFLECT(ElementStartAnimator, "Kestro.Skyrondel.Elements.ElementStartAnimator", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Elements {

namespace {
std::vector<Engine::Ref<ElementStartAnimator>>& Queue() {
    static Engine::ResettableStatic<std::vector<Engine::Ref<ElementStartAnimator>>> animators;
    return *animators;
}
} // namespace

namespace {
bool InEndlessMode() {
    auto* manager = GameManager::Instance();
    return manager && manager->IsEndlessMode();
}
} // namespace

void ElementStartAnimator::Prepare(Element& target, Engine::Vector3 scale) {
    // In endless mode nothing is shrunk or queued, and the given scale is not applied: the target
    // keeps the one it has.
    if (InEndlessMode()) return;
    element = &target;
    priority = target.Data.RelativeNumber;
    targetScale = {scale.x, scale.y, 1};
    target.GetTransform().SetLocalScale({0, 0, 1});
    Enqueue();
}

void ElementStartAnimator::Prepare(Engine::Component& pickup, Engine::Vector3 scale) {
    if (InEndlessMode()) return;
    // Forgets an element from an earlier use, so for a pickup Run passes null to the sound call.
    element = nullptr;
    priority = PickupPriority;
    targetScale = scale;
    pickup.GetTransform().SetLocalScale({0, 0, 1});
    Enqueue();
}

// A level built again before its pop-in ran must not grow an element in twice.
void ElementStartAnimator::Enqueue() {
    // An animator that is already waiting keeps its place, but Run will use the scale that Prepare
    // has just written.
    auto& queue = Queue();
    if (std::none_of(queue.begin(), queue.end(), [this](const auto& entry) { return entry.Refers(this); })) queue.emplace_back(this);
}

Engine::Routine ElementStartAnimator::StartAnimations() {
    auto ordered = Queue();
    // Lower priorities come first and equal ones keep their queue order, so 3, 1, 3 starts with
    // the 1 and then takes the 3s as queued. An entry whose animator is gone counts as 0 and is
    // skipped below.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        const float left = a ? a->priority : 0, right = b ? b->priority : 0;
        return left < right;
    });
    // A run takes out only what it starts: a level change that overlaps this one may have
    // queued more since, or started some of these already.
    for (const auto& animator : ordered) {
        if (!animator || !TakeFromQueue(animator.Get())) continue;
        animator->Run();
        // Real time, so the pace holds even when game time is slowed or stopped.
        co_yield Engine::WaitForSecondsRealtime{Interval};
    }
}

bool ElementStartAnimator::TakeFromQueue(const ElementStartAnimator* animator) {
    auto& queue = Queue();
    auto found = std::find_if(queue.begin(), queue.end(), [animator](const auto& entry) { return entry.Refers(animator); });
    if (found == queue.end()) return false;
    queue.erase(found);
    return true;
}

std::size_t ElementStartAnimator::QueuedCount() { return Queue().size(); }

void ElementStartAnimator::Run() {
    auto grow = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
    grow->SetAnimationTime(GrowTime);
    grow->SetEasing(::Easing::In);
    grow->SetEasingType(::EasingTypes::Sine);
    grow->SetTargetScale(targetScale);
    grow->SetBounceCount(1);
    grow->SetBounceSeverity(BounceSeverity);
    grow->SetBounceTime(BounceTime);
    // The ref is captured by value, so the callback does not reach back into the animator.
    grow->SetOnAfterStartCallback([owner = element] {
        if (auto* sfx = SfxManager::Instance()) sfx->PlayCollisionSound(owner.Get());
    });
    Extensions::BehaviourAnimationExtension::RunAnimation(*this, grow, GetGameObject());
}

void ElementStartAnimator::OnDestroy() {
    // A StartAnimations under way has its own copy of the list, where it skips an animator that no
    // longer exists.
    auto& queue = Queue();
    queue.erase(std::remove_if(queue.begin(), queue.end(), [this](const auto& entry) { return entry.Refers(this); }),
                queue.end());
}

} // namespace Kestro::Skyrondel::Elements
