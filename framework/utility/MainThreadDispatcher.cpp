#include "framework/utility/MainThreadDispatcher.h"

#include "framework/utility/HiddenPersistentInstance.h"
#include "engine/base/ResettableStatic.h"

namespace Kestro::Skyrondel::Utility {
namespace {
Engine::Ref<MainThreadDispatcher>& Slot() {
    static Engine::ResettableStatic<Engine::Ref<MainThreadDispatcher>> instance;
    return *instance;
}

// Clears an event when it goes out of scope, so a throwing handler cannot keep it filled.
struct ClearOnExit {
    Engine::Event<>& event;
    ~ClearOnExit() { event.Clear(); }
};
} // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() { return HiddenPersistentInstance(Slot(), "MainThreadDispatcher"); }

void MainThreadDispatcher::Update() {
    {
        ClearOnExit clear{once};
        once.Raise();
    }
    onUpdate.Raise();
}

} // namespace Kestro::Skyrondel::Utility
