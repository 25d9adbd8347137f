#pragma once
// Work of the layers above the engine that runs at a fixed place of the frame: polling the
// platform's shared HTTP client, stepping the framework's timers. The engine cannot call
// them, so each attaches itself to its slot. A slot has one owner: attaching a second one
// throws InvalidOperationException instead of silently replacing the first. An empty slot
// is skipped. Slots outlive the statics' reset: their owners attach and detach them.
namespace Engine {

class FrameService {
public:
    virtual void RunFrame() = 0;

protected:
    FrameService() = default;
    ~FrameService() = default;
};

enum class FrameSlot { HttpPolling, Timers };

namespace FrameServices {

void Attach(FrameSlot slot, FrameService& service);
// Nothing when another service (or none) holds the slot.
void Detach(FrameSlot slot, FrameService& service);
void Run(FrameSlot slot);

} // namespace FrameServices
} // namespace Engine
