#pragma once
// A tween made of child tweens that run side by side on the collection's own target. The
// children's routines are made at the start and take exactly one step per collection
// update (their own waits are not honoured), so they start one frame after the
// collection. At the end the children are run to their ends within that frame.
#include "engine/base/Generator.h"
#include "engine/time/Time.h"
#include "framework/animations/AnimationData.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Kestro::Skyrondel::Utility::Animations {

template <class T>
class AnimationCollection : public AnimationDataOf<T> {
public:
    // Passes of End after which children still running are aborted.
    static constexpr int MaximumEndPasses = 10000;

    // The child tweens, made as the sequence is walked (in Start).
    virtual Engine::Generator<std::shared_ptr<AnimationData>> GetAnimations() = 0;

    void Start() override {
        children.clear();
        for (const std::shared_ptr<AnimationData>& child : GetAnimations())
            children.push_back({child, child->Animate(this->TTarget())});
    }

    // One step of every child, in order; ended ones are removed after the walk. True when
    // any child ended or its clock moved.
    bool StepChildren() {
        bool advanced = false;
        std::erase_if(children, [&](const Child& child) {
            float before = child.tween->Runtime();
            bool more = child.routine->MoveNext();
            advanced = advanced || !more || child.tween->Runtime() != before;
            return !more;
        });
        return advanced;
    }

    void Update() override { StepChildren(); }

    // Runs the children to their ends. A frame without time would never get them there:
    // after a pass in which none advanced (or after many passes) the rest are aborted and
    // stepped once more, which runs their last Update and End.
    void End() override {
        for (int pass = 0; !children.empty(); ++pass) {
            if (StepChildren() && pass < MaximumEndPasses) continue;
            for (const Child& child : children) child.tween->Abort();
            StepChildren();
            break;
        }
        children.clear();
    }

    bool CanContinue() const override { return AnimationDataOf<T>::CanContinue() && !children.empty(); }

    std::size_t RunningChildCount() const { return children.size(); }

private:
    struct Child {
        std::shared_ptr<AnimationData> tween;
        std::shared_ptr<Engine::IRoutine> routine;
    };
    std::vector<Child> children;
};

} // namespace Kestro::Skyrondel::Utility::Animations
