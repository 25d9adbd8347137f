#pragma once
// Position, rotation and scale of a GameObject, local to its parent and in the world, and
// the hierarchy as seen from the transform (the GameObject owns the children). The
// local-to-world matrix is cached: a change marks this transform and its descendants
// dirty, and the next read recomputes only what is dirty. ChangeCount grows each time the
// world pose may have changed (a local change here or in an ancestor, a new parent), so a
// reader that keeps the last count it saw knows when to read the pose again.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Space.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

class Transform : public Component {
public:
    virtual Vector3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale as the product of the local scales up the chain.
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    const Matrix4x4& LocalToWorldMatrix() const;
    // An axis scaled by 0 maps to 0.
    const Matrix4x4& WorldToLocalMatrix() const;
    std::uint64_t ChangeCount() const { return changeCount; }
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

    // The world pose of this transform and its descendants must be recomputed; the
    // hierarchy calls it when the parent changes.
    void MarkWorldChanged();

protected:
    // For transforms whose local position depends on more than the stored one.
    void MarkLocalChanged() { MarkWorldChanged(); }

private:
    void Recompute() const;

    mutable Matrix4x4 localToWorld;
    mutable Matrix4x4 worldToLocal;
    mutable bool dirty = true;
    std::uint64_t changeCount = 0;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
};

} // namespace Engine
