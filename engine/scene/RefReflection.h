#pragma once
// Lets reflection read and write Ref<T> fields: a field of Ref<Paddle> has the value type
// Paddle and takes an engine object reference box; an object that is not a T fails with
// InvalidCastException. Include it where a type with Ref fields registers them.
#include "engine/reflection/BoxTraits.h"
#include "engine/scene/Ref.h"

namespace Engine {

template <class T>
struct HandleTarget<Ref<T>> {
    using type = T;
};

template <class T>
struct BoxTraits<Ref<T>> {
    static Box ToBox(const Ref<T>& ref) {
        T* target = ref.Get();
        if (!target) return Box();
        Object* object;
        if constexpr (std::is_base_of_v<Object, T>) object = const_cast<Object*>(static_cast<const Object*>(target));
        else object = dynamic_cast<Object*>(target);
        return Box::EngineObject(object->shared_from_this());
    }
    static Ref<T> FromBox(const Box& box) {
        if (box.IsNull()) return {};
        Object* object = nullptr;
        if (box.GetKind() == Box::Kind::EngineObject) object = box.Get<std::shared_ptr<Object>>().get();
        else if (box.GetKind() == Box::Kind::Object) {
            const ObjectValue& value = box.Get<ObjectValue>();
            object = value.type->AsEngineObject(value.pointer.get());
        }
        if (object) {
            if (T* typed = dynamic_cast<T*>(object)) return Ref<T>(typed);
        }
        ThrowInvalidCast(box, TypeOf<T>());
    }
};

} // namespace Engine
