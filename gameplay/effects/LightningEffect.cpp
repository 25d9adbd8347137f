/*
 * Bends a straight segment into a random zigzag, shows it through a line renderer, and fades and
 * removes it. Draw stores the unshaken shape in points, hands it to the renderer, starts the fade
 * and schedules the removal. From then on Update redraws the line each frame as points plus fresh
 * jitter, and moves points along with the tracked ball. The renderer is looked up in Awake, so a
 * Draw before that fills points but shows nothing. The fade and the removal run on separate
 * timers, and both check that their target still exists when they resume.
 */
#include "gameplay/effects/LightningEffect.h"

#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/tasks/BehaviourExtension.h"
#include "gameplay/player/BasePlayer.h"

using Kestro::Skyrondel::Utility::LightningEffect;

ENGINE_REFLECT(LightningEffect, "Kestro.Skyrondel.Utility.LightningEffect", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Utility {

void LightningEffect::Awake() {
    Behaviour::Awake();
    lineRenderer = GetComponent<Engine::LineRenderer>();
}

std::vector<Engine::Vector3> LightningEffect::GetCurvePoints(Engine::Vector3 from, Engine::Vector3 to, float waveSeverity,
                                                             int waveCount) {
    const Engine::Vector3 along = to - from;
    // A quarter turn in the XY plane: a segment along (4, 0, 0) gives (0, 1, 0). Normalising makes
    // waveSeverity a plain distance that doesn't grow with the segment's length.
    const Engine::Vector3 sideways = (Engine::Quaternion::Euler(0, 0, 90) * along).Normalized();
    std::vector<Engine::Vector3> curve{from};
    // With waveCount 0 or less the loop is skipped and the curve is the straight line from, to.
    for (int i = 1; i <= waveCount; ++i) {
        // Dividing by waveCount + 1 keeps the kinks off both ends: three kinks sit at 0.25, 0.5
        // and 0.75.
        const float fraction = static_cast<float>(i) / static_cast<float>(waveCount + 1);
        curve.push_back(from + along * fraction + sideways * Engine::Random::Looks().Range(-waveSeverity, waveSeverity));
    }
    curve.push_back(to);
    return curve;
}

void LightningEffect::Draw(Engine::Vector3 from, Engine::Vector3 to, float waveSeverity, int waveCount, bool destroyGo) {
    // Passing FADE_TIME as the lifetime makes the removal fall due as the fade runs out.
    Draw(from, to, waveSeverity, waveCount, FADE_TIME, destroyGo);
}

void LightningEffect::Draw(Engine::Vector3 from, Engine::Vector3 to, float waveSeverity, int waveCount, float fadeTime,
                           bool destroyGo) {
    points = GetCurvePoints(from, to, waveSeverity, waveCount);
    if (auto* line = lineRenderer.Get()) line->SetPositions(points);
    StartFadeOut(FADE_TIME);
    // The callback holds a Ref because the effect may be destroyed during the wait, for instance
    // along with its object.
    Tasks::BehaviourExtension::InvokeDelayed(*this, [self = Engine::Ref<LightningEffect>(this), destroyGo] {
        if (!self) return;
        if (destroyGo) {
            Engine::Object::Destroy(self->GetGameObject());
            return;
        }
        // The object itself stays here. The renderer is reached through self, so it is destroyed
        // before the effect.
        Engine::Object::Destroy(self->lineRenderer.Get());
        Engine::Object::Destroy(self.Get());
    }, fadeTime);
}

void LightningEffect::Track(PlayerManagement::BasePlayer& ball) { player = &ball; }

float LightningEffect::LineWidth() const { return lineRenderer ? lineRenderer->Style().widthMultiplier : 0; }

void LightningEffect::SetLineWidth(float value) {
    if (auto* line = lineRenderer.Get()) line->Style().widthMultiplier = value;
}

void LightningEffect::StartFadeOut(float fadeTime) { StartRoutine(FadeOut(this, fadeTime)); }

// Both ends of the line take the start colour read once at the beginning, with alpha falling from
// 1 whatever it was before: halfway through the time it is 0.5. A fadeTime of 0 or less never
// enters the loop, so there is no division by zero.
Engine::Routine LightningEffect::FadeOut(Engine::Ref<LightningEffect> self, float fadeTime) {
    if (!self || !self->lineRenderer) co_return;
    const Engine::Color start = self->lineRenderer->Style().StartColor();
    float elapsed = 0;
    while (elapsed < fadeTime) {
        elapsed += Engine::Time::DeltaTime();
        // Looked up again after every wait, because the effect or its renderer may have been
        // removed between frames.
        auto* line = self ? self->lineRenderer.Get() : nullptr;
        if (!line) co_return;
        const Engine::Color faded{start.r, start.g, start.b, 1 - elapsed / fadeTime};
        line->Style().SetStartColor(faded);
        line->Style().SetEndColor(faded);
        co_yield Engine::WaitForEndOfFrame{};
    }
}

void LightningEffect::Translate(Engine::Vector3 offset) {
    for (auto& point : points) point = point + offset;
}

void LightningEffect::Update() {
    if (auto* line = lineRenderer.Get()) {
        // The two counts can differ, since points is empty until Draw and the renderer's positions
        // can be changed through Line(), so the shorter one sets the limit.
        for (std::size_t i = 0; i < points.size() && i < line->Positions().size(); ++i) {
            const Engine::Vector2 jitter = Engine::Random::Looks().InsideUnitCircle() * MOVEMENT_SEVERITY;
            // The jitter is added to the stored point and not to the last drawn position, so a
            // point never strays more than MOVEMENT_SEVERITY from its place.
            line->SetPosition(static_cast<int>(i), points[i] + Engine::Vector3(jitter.x, jitter.y, 0));
        }
    }
    if (auto* ball = player.Get())
        if (auto* body = ball->Rigidbody()) {
            // Velocity times the frame time is this frame's travel. It shifts points after the
            // line was drawn, so it shows from the next Update on.
            const Engine::Vector2 velocity = body->Velocity() * Engine::Time::DeltaTime();
            Translate({velocity.x, velocity.y, 0});
        }
}

} // namespace Kestro::Skyrondel::Utility
