#pragma once
// A routine made of routines, actions and waits run one after the other. A routine is
// stepped until it ends (the series yields what it yields) and the next element follows in
// the same step; an action runs and the series waits one frame; a condition wait (until,
// while, custom) is polled by the series itself from the step that reaches it; any other
// wait is handed to the host unchanged. Single use unless Reset.
#include "engine/routines/IRoutine.h"
#include "engine/routines/Routine.h"

#include <concepts>
#include <functional>
#include <list>
#include <memory>
#include <variant>

namespace Kestro::Skyrondel::Utility::Animations {

class AnimationSeries : public Engine::IRoutine {
public:
    using Element = std::variant<std::shared_ptr<Engine::IRoutine>, std::function<void()>, Engine::YieldValue>;

    // A step object over one action: its one step runs the action and ends at once.
    class AnimationIterator : public Engine::IRoutine {
    public:
        explicit AnimationIterator(std::function<void()> action);
        explicit AnimationIterator(Engine::YieldValue instruction);

        bool MoveNext() override;
        const Engine::YieldValue& Current() const override { return yield; }
        void Reset() override {}

        static Engine::YieldValue InvokeAction(const std::function<void()>& action);
        static Engine::YieldValue GetYield(Engine::YieldValue instruction) { return instruction; }

    private:
        std::function<Engine::YieldValue()> action;
        Engine::YieldValue yield;
    };

    template <class R>
        requires std::derived_from<R, Engine::IRoutine>
    void Add(std::shared_ptr<R> routine) {
        subAnimations.emplace_back(std::shared_ptr<Engine::IRoutine>(std::move(routine)));
    }
    void Add(Engine::Routine routine) { Add(Engine::ShareRoutine(std::move(routine))); }
    void Add(std::function<void()> action) { subAnimations.emplace_back(std::move(action)); }
    void Add(Engine::YieldValue instruction) { subAnimations.emplace_back(std::move(instruction)); }
    template <class W>
        requires std::derived_from<W, Engine::CustomYieldInstruction>
    void Add(std::shared_ptr<W> wait) {
        Add(Engine::YieldValue(std::shared_ptr<Engine::CustomYieldInstruction>(std::move(wait))));
    }

    // The elements, in the order they were added.
    std::list<Element>::const_iterator begin() const { return subAnimations.begin(); }
    std::list<Element>::const_iterator end() const { return subAnimations.end(); }

    bool MoveNext() override;
    const Engine::YieldValue& Current() const override;
    // The next step starts again from the first element. The walk in progress is dropped
    // only then, so an element may reset the series it runs in.
    void Reset() override { restart = true; }

private:
    Engine::Routine Walk();

    std::list<Element> subAnimations;
    std::unique_ptr<Engine::Routine> iterator;
    bool restart = false;
};

} // namespace Kestro::Skyrondel::Utility::Animations
