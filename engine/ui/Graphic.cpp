#include "engine/ui/Graphic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

// Registered once here, so every graphic's colour can be set from a scene description.
ENGINE_REFLECT(Engine::Graphic, "Engine.Graphic", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>().Property("color", &Engine::Graphic::Color, &Engine::Graphic::SetColor);
}
