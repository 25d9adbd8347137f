#include "framework/coroutines/CoroutineHelper.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace {

Engine::Generator<float> WalkForTime01(float time) {
    float runtime = 0;
    while (runtime < time) {
        runtime += Engine::Time::DeltaTime();
        co_yield std::clamp(runtime / time, 0.0f, 1.0f);
    }
}

} // namespace

Kestro::Skyrondel::Utility::Extensions::LazySequence<float> CoroutineHelper::ForTime01(float time) {
    return Kestro::Skyrondel::Utility::Extensions::LazySequence<float>([time] { return WalkForTime01(time); });
}
