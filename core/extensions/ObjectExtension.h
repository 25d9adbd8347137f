#pragma once
// The liveness tests of engine objects, the only ones the program uses: a reference is
// usable exactly when Exists holds. Declared in the engine's namespace so callers reach it
// without a namespace of their own.
#include "engine/base/Object.h"
#include "engine/scene/Ref.h"

namespace Engine {

struct ObjectExtension {
    // Null, or an object the engine has destroyed.
    static bool IsNullOrDestroyed(const Object* object) { return object == nullptr || !Exists(object); }
    static bool Exists(const Object* object) { return object != nullptr && !object->IsDestroyed(); }
    template <class T>
    static bool IsNullOrDestroyed(const Ref<T>& ref) {
        return ref.IsNullOrDestroyed();
    }
    template <class T>
    static bool Exists(const Ref<T>& ref) {
        return ref.Exists();
    }
};

} // namespace Engine
