/*
 * Registers the file-name marker with reflection as a sealed attribute meant for classes, and
 * exposes FileName as a field so that the name can be read by reflection.
 */
#include "core/serialization/FilenameAttribute.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Serialization = Kestro::Skyrondel::Utility::Serialization;

ENGINE_REFLECT(Serialization::FilenameAttribute, "Kestro.Skyrondel.Utility.Serialization.FilenameAttribute",
               Engine::ModuleNames::Core) {
    type.Base<Engine::Attribute>()
        .Sealed()
        .ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::Class)
        .Field("FileName", &Serialization::FilenameAttribute::FileName);
}
