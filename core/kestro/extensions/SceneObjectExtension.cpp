/*
 * Writes one layer to an object and its descendants, parent before children; a null or destroyed
 * object ends only its own branch.
 */
#include "core/kestro/extensions/SceneObjectExtension.h"

#include "core/extensions/ObjectExtension.h"

namespace Kestro::Extensions {

void SceneObjectExtension::SetLayerRecursively(Engine::GameObject* object, int newLayer) {
    if (Engine::ObjectExtension::IsNullOrDestroyed(object)) return;
    object->SetLayer(newLayer);
    for (std::size_t i = 0; i < object->ChildCount(); ++i) SetLayerRecursively(object->GetChild(i), newLayer);
}

} // namespace Kestro::Extensions
