#pragma once
// Holds the walk until more than the given time has passed on its stopwatch, which runs on
// the engine's real-time clock from the node's first Invoke and is never reset.
#include "framework/tasks/sequencing/interfaces/SequenceNodes.h"
#include "framework/timing/Stopwatch.h"

#include <cstdint>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

class WaitForSecondsNode : public Interfaces::IInvokeNode,
                           public Interfaces::IContinueNode,
                           public Interfaces::IWaitingNode {
public:
    // The seconds in whole milliseconds, halves to even. NaN is an ArgumentException;
    // beyond the 64-bit range (infinities included) the wait clamps to its end.
    explicit WaitForSecondsNode(float seconds);

    void Invoke() override { timer.Start(); }
    bool CanContinue() override { return timer.ElapsedMilliseconds() > ms; }
    std::int64_t Milliseconds() const { return ms; }
    std::string ToString() const override { return "WaitForSecondsNode: " + std::to_string(ms); }

protected:
    void ReleaseOwn() override { timer.Stop(); }

private:
    std::int64_t ms;
    Timing::Stopwatch timer;
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
