/*
 * Describes three float structs to the reflection system by member pointer, and one enum by its
 * named values. The registrations stand at namespace scope, so no function here calls them.
 */
#include "engine/math/MathReflection.h"

#include "engine/math/Rect.h"
#include "engine/scene/Space.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

// The quoted names are separate from the C++ ones: renaming a member leaves its quoted key as it
// was.
ENGINE_REFLECT(Engine::Vector2, "Engine.Vector2", Engine::ModuleNames::Engine) {
    type.Struct().Field("x", &Engine::Vector2::x).Field("y", &Engine::Vector2::y);
}

ENGINE_REFLECT(Engine::Vector3, "Engine.Vector3", Engine::ModuleNames::Engine) {
    type.Struct().Field("x", &Engine::Vector3::x).Field("y", &Engine::Vector3::y).Field("z", &Engine::Vector3::z);
}

ENGINE_REFLECT(Engine::Rect, "Engine.Rect", Engine::ModuleNames::Engine) {
    type.Struct()
        .Field("x", &Engine::Rect::x)
        .Field("y", &Engine::Rect::y)
        .Field("width", &Engine::Rect::width)
        .Field("height", &Engine::Rect::height);
}

ENGINE_REFLECT(Engine::Space, "Engine.Space", Engine::ModuleNames::Engine) {
    type.Value("World", Engine::Space::World).Value("Self", Engine::Space::Self);
}

namespace Engine {
// Has no work of its own; the call is there for its link dependency.
bool MathTypesRegistered() { return true; }
} // namespace Engine
