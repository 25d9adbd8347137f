/*
 * Destroys only the component, not its object, once the base Start has run.
 */
#include "framework/debugging/DebugLoader.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

ENGINE_REFLECT(DebugLoader, "DebugLoader", Engine::ModuleNames::Framework) { type.Base<Engine::Behaviour>(); }

void DebugLoader::Start() {
    Behaviour::Start();
    Destroy(this);
}
