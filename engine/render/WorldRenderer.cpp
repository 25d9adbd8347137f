#include "engine/render/WorldRenderer.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

ENGINE_REFLECT(Engine::WorldRenderer, "Engine.WorldRenderer", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>()
        .Field("sortingLayer", &Engine::WorldRenderer::sortingLayer)
        .Field("sortingOrder", &Engine::WorldRenderer::sortingOrder);
}
