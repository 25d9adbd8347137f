#pragma once
// The two ways a caller of a video request hears back: the result (failed, skipped,
// completed) and the load progress (waiting for a video, showing it, or giving up).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/ads/AdType.h"

#include <concepts>
#include <memory>

namespace Kestro::Skyrondel::Ads {

class IAdResultHandler {
public:
    virtual ~IAdResultHandler() = default;
    virtual void OnFail(AdType type) = 0;
    virtual void OnSkip(AdType type) = 0;
    virtual void OnComplete(AdType type) = 0;
};

class IAdLoadHandler {
public:
    virtual ~IAdLoadHandler() = default;
    virtual void OnInitialize() = 0;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed() = 0;
};

// A receiver kept while a request runs: a plain object is shared; a scene component is held
// by Ref, so one destroyed before the answer is skipped.
template <class I>
class AdReceiver {
public:
    AdReceiver() = default;
    AdReceiver(std::nullptr_t) {}
    template <std::derived_from<I> T>
    AdReceiver(std::shared_ptr<T> object) : shared(std::move(object)) {}
    template <class T>
        requires std::derived_from<T, I> && std::derived_from<T, Engine::Component>
    AdReceiver(T* component) : component(component), view(component) {}

    I* Get() const {
        if (shared) return shared.get();
        return component ? view : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    I* operator->() const { return Get(); }

private:
    std::shared_ptr<I> shared;
    Engine::Ref<Engine::Component> component;
    I* view = nullptr;
};

using AdResultReceiver = AdReceiver<IAdResultHandler>;
using AdLoadReceiver = AdReceiver<IAdLoadHandler>;

} // namespace Kestro::Skyrondel::Ads
