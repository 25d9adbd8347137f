#pragma once
// A weak reference to an engine object: reads as null once the engine has destroyed the
// object. Anything kept across frames holds a Ref, never a raw pointer. T may be an
// interface that an engine object implements.
#include "engine/base/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) {
        Assign(other.Get());
    }

    // The object while it exists, else null.
    T* Get() const {
        return pointer && !owner.expired() && !object->IsDestroyed() ? pointer : nullptr;
    }
    bool Exists() const { return Get() != nullptr; }
    bool IsNullOrDestroyed() const { return Get() == nullptr; }
    explicit operator bool() const { return Exists(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = Ref(); }

    // Whether this names that object, destroyed or not.
    bool Refers(const T* target) const { return pointer == target; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    void Assign(T* target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) object = static_cast<const Object*>(target);
        else object = dynamic_cast<const Object*>(target);
        if (!object) return;
        owner = object->weak_from_this();
        pointer = target;
    }

    std::weak_ptr<const Object> owner;
    const Object* object = nullptr;
    T* pointer = nullptr;
};

} // namespace Engine
