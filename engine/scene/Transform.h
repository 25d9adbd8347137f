#pragma once
// Position, rotation and scale of a GameObject, local to its parent and in the world, and
// the hierarchy as seen from the transform (the GameObject owns the children).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Space.h"

#include <cstddef>
#include <string_view>

namespace Engine {

class Transform : public Component {
public:
    virtual Vector3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 value) { localPosition = value; }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value) { localRotation = value; }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value) { localScale = value; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale as the product of the local scales up the chain.
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    // A local vector in world space, scale included (a point's offset, not a position).
    Vector3 TransformVector(Vector3 local) const { return TransformPoint(local) - TransformPoint(Vector3::Zero()); }
    // Self moves along the object's own axes (its rotation, not its scale).
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    // Euler degrees about the object's own axes (Self) or the world's.
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);

    Transform* Parent() const;
    // With worldPositionStays the world position, rotation and scale are kept; otherwise
    // the local values are. A null parent makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    std::size_t ChildCount() const;
    // Throws IndexOutOfRangeException outside [0, ChildCount).
    Transform* GetChild(std::size_t index) const;
    // A direct child by name, or a descendant by a path "a/b"; null when none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
};

} // namespace Engine
