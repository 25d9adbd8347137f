/*
 * Shakes the main camera by recording small moves and later applying their negatives. StartNew
 * announces the request, builds the shake and hands it to the host, which steps MoveNext until it
 * returns false. The list of moves is the record of how far the camera is displaced, so the normal
 * end, Reset and the destructor all finish through UndoRemaining. The cached camera reference is
 * shared by all shakes.
 */
#include "gameplay/effects/Screenshake.h"

#include "engine/base/Random.h"
#include "engine/base/StaticReset.h"
#include "engine/math/VectorTurn.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Kestro::Skyrondel::Effects {

Engine::Event<const Screenshake::Request&> Screenshake::OnRequested;

namespace {
Engine::Ref<Engine::Camera>& CachedCam() {
    static Engine::Ref<Engine::Camera> cam;
    return cam;
}

// Taken on first use, and again once a scene change has destroyed it.
Engine::Ref<Engine::Camera>& Cam() {
    Engine::Ref<Engine::Camera>& cam = CachedCam();
    if (!cam) cam = Engine::Camera::Main();
    return cam;
}

[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    Screenshake::OnRequested.Clear();
    Cam().Reset();
});
} // namespace

Screenshake::Screenshake(Engine::Vector2 direction, float spread, float severity, float time)
    : preferedDirection((-direction).Normalized()), spread(spread), severity(severity), time(time),
      current(Engine::WaitForEndOfFrame{}) {}

// A routine dropped mid-shake ends here. No camera lookup: this may run while a scene is
// torn down.
Screenshake::~Screenshake() {
    // Past this check Cam() finds a live reference, so the moves below do no lookup either.
    if (!CachedCam()) return;
    UndoRemaining();
}

std::shared_ptr<Screenshake> Screenshake::StartNew(Engine::Vector2 direction, float spread, float severity, float time,
                                                   Engine::Behaviour& host) {
    OnRequested.Raise(Request{direction, spread, severity, time});
    auto shake = std::make_shared<Screenshake>(direction, spread, severity, time);
    host.StartRoutine(std::static_pointer_cast<Engine::IRoutine>(shake));
    return shake;
}

void Screenshake::MoveCamera(Engine::Vector2 offset) {
    if (auto* camera = Cam().Get()) camera->GetTransform().Translate({offset.x, offset.y, 0}, Engine::Space::Self);
}

bool Screenshake::MoveNext() {
    const float delta = Engine::Time::DeltaTime();
    runtime += delta;
    if (runtime < time / 2) {
        // The direction is normalized, so severity alone sets the speed: severity 2 over a 0.02
        // second frame moves 0.04 units.
        const Engine::Vector2 move = Engine::Turned(preferedDirection, Engine::Random::Looks().Range(-spread, spread)) * severity * delta;
        moves.push_back(move);
        MoveCamera(move);
        return true;
    }
    if (runtime < time) {
        if (!revertmoves) revertmoves = 0;
        // Undoes one stored move per frame, oldest first. The two halves can differ in frame
        // count; moves left over fall to UndoRemaining.
        if (*revertmoves < moves.size()) MoveCamera(-moves[(*revertmoves)++]);
        return true;
    }
    UndoRemaining();
    return false;
}

void Screenshake::UndoRemaining() {
    for (std::size_t i = revertmoves.value_or(0); i < moves.size(); ++i) MoveCamera(-moves[i]);
    // Marks every move as undone, so the destructor of a finished shake moves nothing.
    revertmoves = moves.size();
}

void Screenshake::Reset() {
    // Has to come before the clear, which discards the record of the displacement.
    UndoRemaining();
    runtime = 0;
    moves.clear();
    revertmoves.reset();
}

} // namespace Kestro::Skyrondel::Effects
