#pragma once
// The base of a manager that is a plain object: made with its parameterless constructor on
// the first read of Instance and kept for the rest of the run. A class with a private
// constructor grants access with `friend class Singleton<ClassName>;`.
#include "engine/base/ResettableStatic.h"

#include <memory>

namespace Kestro::Skyrondel::Utility::Singletons {

template <class TSelf>
class Singleton {
public:
    static TSelf& Instance() {
        auto& slot = Slot();
        if (!slot) slot.reset(new TSelf());
        return *slot;
    }
    // Whether Instance has made the object, without making it.
    static bool Exists() { return Slot() != nullptr; }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<TSelf>& Slot() {
        // Tests start each from no instance; the game never resets it.
        static Engine::ResettableStatic<std::unique_ptr<TSelf>> instance;
        return *instance;
    }
};

} // namespace Kestro::Skyrondel::Utility::Singletons
