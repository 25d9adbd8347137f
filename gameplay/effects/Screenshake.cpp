#include "gameplay/effects/Screenshake.h"

#include "engine/base/StaticReset.h"

namespace Kestro::Skyrondel::Effects {

Engine::Event<const Screenshake::Request&> Screenshake::OnRequested;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] { Screenshake::OnRequested.Clear(); });
} // namespace

void Screenshake::StartNew(Engine::Vector2 direction, float spread, float severity, float time, Engine::Behaviour&) {
    OnRequested.Raise(Request{direction, spread, severity, time});
}

} // namespace Kestro::Skyrondel::Effects
