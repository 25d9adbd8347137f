// The drawing value types that scene descriptions give: a colour as {"r": 1, "g": 1,
// "b": 1, "a": 1} (a missing channel stays 1), an 8-bit colour as {"r": 255, "g": 0,
// "b": 0, "a": 255} and a text anchor by name.
#include "engine/render/Color.h"
#include "engine/render/Color32.h"
#include "engine/render/TextAnchor.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

ENGINE_REFLECT(Engine::Color, "Engine.Color", Engine::ModuleNames::Engine) {
    type.Struct()
        .Field("r", &Engine::Color::r)
        .Field("g", &Engine::Color::g)
        .Field("b", &Engine::Color::b)
        .Field("a", &Engine::Color::a);
}

ENGINE_REFLECT(Engine::Color32, "Engine.Color32", Engine::ModuleNames::Engine) {
    type.Struct()
        .Field("r", &Engine::Color32::r)
        .Field("g", &Engine::Color32::g)
        .Field("b", &Engine::Color32::b)
        .Field("a", &Engine::Color32::a);
}

ENGINE_REFLECT(Engine::TextAnchor, "Engine.TextAnchor", Engine::ModuleNames::Engine) {
    using Engine::TextAnchor;
    type.Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
}
