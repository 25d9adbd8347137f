/*
 * Walks a list of mixed elements through one coroutine. MoveNext creates the Walk on the first
 * step or after a Reset and resumes it; Walk runs routines, actions and waits in list order, and
 * Current passes on what it last yielded. Condition waits are split off by IsConditionWait and
 * polled by KeepWaiting, so they hold the walk with plain one-frame yields.
 */
#include "framework/animations/AnimationSeries.h"

namespace Kestro::Skyrondel::Utility::Animations {
namespace {

const Engine::YieldValue nothing;

// Whether a condition wait still holds the series; false for waits the host keeps.
bool IsConditionWait(const Engine::YieldValue& wait) {
    return std::holds_alternative<Engine::WaitUntil>(wait) || std::holds_alternative<Engine::WaitWhile>(wait) ||
           std::holds_alternative<std::shared_ptr<Engine::CustomYieldInstruction>>(wait);
}

// Call only after IsConditionWait: for any other alternative std::get throws
// std::bad_variant_access. A null custom wait counts as over.
bool KeepWaiting(const Engine::YieldValue& wait) {
    if (auto* until = std::get_if<Engine::WaitUntil>(&wait)) return !until->predicate();
    if (auto* whileWait = std::get_if<Engine::WaitWhile>(&wait)) return whileWait->predicate();
    auto& custom = std::get<std::shared_ptr<Engine::CustomYieldInstruction>>(wait);
    return custom && custom->KeepWaiting();
}

} // namespace

AnimationSeries::AnimationIterator::AnimationIterator(std::function<void()> work)
    : action([work = std::move(work)] { return InvokeAction(work); }) {}

AnimationSeries::AnimationIterator::AnimationIterator(Engine::YieldValue instruction)
    : action([instruction = std::move(instruction)] { return GetYield(instruction); }) {}

bool AnimationSeries::AnimationIterator::MoveNext() {
    yield = action();
    return false;
}

Engine::YieldValue AnimationSeries::AnimationIterator::InvokeAction(const std::function<void()>& work) {
    work();
    return nullptr;
}

Engine::Routine AnimationSeries::Walk() {
    for (const Element& element : subAnimations) {
        if (auto* routine = std::get_if<std::shared_ptr<Engine::IRoutine>>(&element)) {
            while (*routine && (*routine)->MoveNext()) co_yield (*routine)->Current();
        } else if (auto* action = std::get_if<std::function<void()>>(&element)) {
            // An empty function is skipped but still costs the one-frame wait below.
            if (*action) (*action)();
            co_yield nullptr;
        } else {
            const auto& wait = std::get<Engine::YieldValue>(element);
            if (!IsConditionWait(wait)) co_yield wait;
            else
                while (KeepWaiting(wait)) co_yield nullptr;
        }
    }
}

bool AnimationSeries::MoveNext() {
    if (!iterator || restart) {
        restart = false;
        // Replacing the iterator destroys the old coroutine, which must not happen while it is
        // executing, so Reset only sets the flag.
        iterator = std::make_unique<Engine::Routine>(Walk());
    }
    return iterator->MoveNext();
}

const Engine::YieldValue& AnimationSeries::Current() const { return iterator ? iterator->Current() : nothing; }

} // namespace Kestro::Skyrondel::Utility::Animations
