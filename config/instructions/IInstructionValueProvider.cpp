/*
 * Registers IInstructionValueProvider for reflection as an interface in the game module, under its
 * dotted name and without describing its methods.
 */
#include "config/instructions/IInstructionValueProvider.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

ENGINE_REFLECT(Kestro::Skyrondel::Utility::ConfigInstructions::IInstructionValueProvider,
               "Kestro.Skyrondel.Utility.ConfigInstructions.IInstructionValueProvider", Engine::ModuleNames::Game) {
    type.Interface();
}
