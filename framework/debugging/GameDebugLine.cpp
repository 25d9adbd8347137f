/*
 * Creates a temporary object for each timed line and lets a routine on it end its life. DrawLine
 * makes the object and its component, then Init adds the renderer and starts RemoveAfter.
 */
#include "framework/debugging/GameDebugLine.h"

#include "engine/math/VectorText.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

#include <array>

ENGINE_REFLECT(Kestro::Skyrondel::Utility::Debugging::GameDebugLine, "Kestro.Skyrondel.Utility.Debugging.GameDebugLine",
               Engine::ModuleNames::Framework) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Utility::Debugging {
namespace {

// Even a time of 0 or less waits for the end of the frame, so the line still exists while that
// frame is drawn.
Engine::Routine RemoveAfter(Engine::Ref<GameDebugLine> line, float time) {
    if (time <= 0) co_yield Engine::WaitForEndOfFrame{};
    else co_yield Engine::WaitForSeconds{time};
    // Destroys the whole object, not just the component, so the line renderer goes with it.
    Engine::Object::Destroy(line->GetGameObject());
}

} // namespace

void GameDebugLine::DrawRay(Engine::Vector3, Engine::Vector3) {}
void GameDebugLine::DrawRay(Engine::Vector3, Engine::Vector3, Engine::Color) {}
void GameDebugLine::DrawRay(Engine::Vector3, Engine::Vector3, Engine::Color, float) {}
void GameDebugLine::DrawLine(Engine::Vector3, Engine::Vector3) {}
void GameDebugLine::DrawLine(Engine::Vector3, Engine::Vector3, Engine::Color) {}

// The returned pointer is good only until the display time is up; callers must not keep it longer.
GameDebugLine* GameDebugLine::DrawLine(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color, float time) {
    auto* object = Engine::GameObject::Create("DebugLine " + Engine::ToText(from) + " - " + Engine::ToText(to));
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    auto* line = object->AddComponent<GameDebugLine>();
    line->Init(from, to, time, color);
    return line;
}

void GameDebugLine::Init(Engine::Vector3 from, Engine::Vector3 to, float time, Engine::Color color) {
    auto* renderer = GetGameObject()->AddComponent<Engine::LineRenderer>();
    renderer->Style().widthMultiplier = 0.1f;
    // A single colour key and a single alpha key of 1 give the same opaque colour along the whole
    // line; the alpha of color plays no part.
    renderer->Style().colorGradient.SetKeys({Engine::GradientColorKey(color, 0)}, {Engine::GradientAlphaKey(1, 0)});
    const std::array<Engine::Vector3, 2> positions{from, to};
    renderer->SetPositions(positions);
    StartRoutine(RemoveAfter(this, time));
}

} // namespace Kestro::Skyrondel::Utility::Debugging
